# The files an install consists of, relative to the install prefix: a plain
# `cmake --install` puts the licences as they are; the .deb has Debian's
# copyright file, changelog and lintian overrides instead.
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/MorvikIdentity.cmake)
set(common_files
    bin/morvik
    share/applications/${MORVIK_APP_ID}.desktop
    share/man/de/man1/morvik.1.gz
    share/man/man1/morvik.1.gz
    share/metainfo/${MORVIK_APP_ID}.metainfo.xml
)
foreach(size IN LISTS MORVIK_ICON_SIZES)
    list(APPEND common_files share/icons/hicolor/${size}x${size}/apps/morvik.png)
endforeach()
set(MORVIK_INSTALL_FILES ${common_files} share/doc/morvik/LICENSE share/doc/morvik/LICENSE.fonts)
set(MORVIK_PACKAGE_FILES ${common_files}
    share/doc/morvik/changelog.Debian.gz
    share/doc/morvik/copyright
    share/lintian/overrides/morvik
)
list(SORT MORVIK_INSTALL_FILES)
list(SORT MORVIK_PACKAGE_FILES)

function(expect_equal_lists what expected actual)
    if(NOT "${expected}" STREQUAL "${actual}")
        string(REPLACE ";" "\n  " expected "${expected}")
        string(REPLACE ";" "\n  " actual "${actual}")
        message(FATAL_ERROR "${what}\nexpected:\n  ${expected}\nfound:\n  ${actual}")
    endif()
endfunction()

# The files below a folder, relative to it, sorted.
function(files_below out folder)
    file(GLOB_RECURSE found LIST_DIRECTORIES false RELATIVE ${folder} ${folder}/*)
    list(SORT found)
    set(${out} "${found}" PARENT_SCOPE)
endfunction()
