# Installs the build tree into a scratch root and checks what lands there:
# the file list, each icon's real size against its folder, and that the menu
# entry and the AppStream file point at the installed program, icon and entry.
# Arguments: BUILD_DIR, ROOT, PROJECT_VERSION.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/PackageFiles.cmake)

file(REMOVE_RECURSE ${ROOT})
set(ENV{DESTDIR} ${ROOT})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix /usr
                OUTPUT_QUIET RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${rc}")
endif()
set(prefix ${ROOT}/usr)

file(GLOB_RECURSE installed LIST_DIRECTORIES false RELATIVE ${prefix} ${prefix}/*)
list(SORT installed)
file(GLOB_RECURSE outside LIST_DIRECTORIES false RELATIVE ${ROOT} ${ROOT}/*)
list(FILTER outside EXCLUDE REGEX "^usr/")
expect_equal_lists("installed files" "${MORVIK_PACKAGE_FILES}" "${installed}")
expect_equal_lists("files outside the prefix" "" "${outside}")

execute_process(COMMAND test -x ${prefix}/bin/morvik RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "bin/morvik is not executable")
endif()

# Width and height sit big-endian at bytes 16 to 23 of a PNG (its IHDR chunk).
foreach(size IN LISTS MORVIK_ICON_SIZES)
    set(icon ${prefix}/share/icons/hicolor/${size}x${size}/apps/morvik.png)
    file(READ ${icon} signature LIMIT 8 HEX)
    file(READ ${icon} header OFFSET 16 LIMIT 8 HEX)
    string(SUBSTRING "${header}" 0 8 width)
    string(SUBSTRING "${header}" 8 8 height)
    math(EXPR width "0x${width}")
    math(EXPR height "0x${height}")
    if(NOT signature STREQUAL "89504e470d0a1a0a" OR NOT width EQUAL size OR NOT height EQUAL size)
        message(FATAL_ERROR "${size}x${size}/apps/morvik.png is not a ${size} x ${size} PNG "
                            "(signature ${signature}, ${width} x ${height})")
    endif()
endforeach()

file(STRINGS ${prefix}/share/applications/${MORVIK_APP_ID}.desktop entry)
foreach(line IN ITEMS "Exec=morvik" "Icon=morvik" "Type=Application" "Terminal=false"
                      "Categories=Utility;")
    if(NOT line IN_LIST entry)
        message(FATAL_ERROR "desktop entry lacks \"${line}\"")
    endif()
endforeach()

file(READ ${prefix}/share/metainfo/${MORVIK_APP_ID}.metainfo.xml metainfo)
foreach(needle IN ITEMS
        "<id>${MORVIK_APP_ID}</id>"
        "<launchable type=\"desktop-id\">${MORVIK_APP_ID}.desktop</launchable>"
        "<binary>morvik</binary>")
    string(FIND "${metainfo}" "${needle}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "metainfo lacks ${needle}")
    endif()
endforeach()
# The newest release comes first and carries the package's version without
# a zero revision: 3.10 for 3.10.0.
string(REGEX MATCH "<release version=\"([^\"]*)\"" release "${metainfo}")
set(release ${CMAKE_MATCH_1})
string(REGEX REPLACE "\\.0$" "" expected "${PROJECT_VERSION}")
if(NOT release STREQUAL expected)
    message(FATAL_ERROR "newest release in the metainfo is '${release}', "
                        "the package is ${PROJECT_VERSION}")
endif()
