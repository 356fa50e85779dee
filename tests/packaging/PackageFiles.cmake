# The files the package consists of, relative to the install prefix. Both the
# installed tree and the .deb must hold exactly these.
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/MorvikIdentity.cmake)
set(MORVIK_PACKAGE_FILES
    bin/morvik
    share/applications/${MORVIK_APP_ID}.desktop
    share/doc/morvik/changelog.Debian.gz
    share/doc/morvik/copyright
    share/lintian/overrides/morvik
    share/man/de/man1/morvik.1.gz
    share/man/man1/morvik.1.gz
    share/metainfo/${MORVIK_APP_ID}.metainfo.xml
)
foreach(size IN LISTS MORVIK_ICON_SIZES)
    list(APPEND MORVIK_PACKAGE_FILES share/icons/hicolor/${size}x${size}/apps/morvik.png)
endforeach()
list(SORT MORVIK_PACKAGE_FILES)

function(expect_equal_lists what expected actual)
    if(NOT "${expected}" STREQUAL "${actual}")
        string(REPLACE ";" "\n  " expected "${expected}")
        string(REPLACE ";" "\n  " actual "${actual}")
        message(FATAL_ERROR "${what}\nexpected:\n  ${expected}\nfound:\n  ${actual}")
    endif()
endfunction()
