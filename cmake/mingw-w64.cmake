# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (the posix
# thread model, which std::thread and Qt need). Used for the cross Qt, giflib,
# GoogleTest and the program itself. MORVIK_WINDOWS_PREFIX (a cache variable,
# or the environment the first time) names the folder scripts/windows-deps
# installed those libraries to; the host's own Qt tools (moc, rcc, uic) serve
# the cross Qt.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${triple}-g++-posix)
set(CMAKE_RC_COMPILER ${triple}-windres)

if(NOT MORVIK_WINDOWS_PREFIX AND DEFINED ENV{MORVIK_WINDOWS_PREFIX})
    set(MORVIK_WINDOWS_PREFIX $ENV{MORVIK_WINDOWS_PREFIX} CACHE PATH
        "Where scripts/windows-deps installed the cross-built libraries")
endif()
# Checks the compiler runs in a project of their own: they need the folder too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES MORVIK_WINDOWS_PREFIX)

set(CMAKE_FIND_ROOT_PATH /usr/${triple})
if(MORVIK_WINDOWS_PREFIX)
    list(APPEND CMAKE_FIND_ROOT_PATH ${MORVIK_WINDOWS_PREFIX})
    list(APPEND CMAKE_PREFIX_PATH ${MORVIK_WINDOWS_PREFIX})
    set(QT_HOST_PATH /usr)
    set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The program and its tests run under Wine here (scripts/with-wine).
find_program(MORVIK_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(MORVIK_WINE AND MORVIK_WINDOWS_PREFIX)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${MORVIK_WINE})
endif()
