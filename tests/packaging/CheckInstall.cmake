# Installs the build tree into a scratch root as a packager does (DESTDIR,
# prefix /usr) and checks what lands there: the file list, a stripped
# program, each icon's real size against its folder, that the menu entry and
# the AppStream file point at the installed program, icon and entry, and
# that the licences shipped are the repository's.
# Arguments: BUILD_DIR, ROOT, PROJECT_VERSION, SOURCE_DIR.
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

files_below(installed ${prefix})
files_below(outside ${ROOT})
list(FILTER outside EXCLUDE REGEX "^usr/")
expect_equal_lists("installed files" "${MORVIK_INSTALL_FILES}" "${installed}")
expect_equal_lists("files outside the prefix" "" "${outside}")

# The install manifest lists every installed file, so that removing what it
# names (the README's way to uninstall) leaves nothing behind.
file(STRINGS ${BUILD_DIR}/install_manifest.txt manifest)
# Its paths are those under the prefix, without DESTDIR.
list(TRANSFORM manifest REPLACE "^/usr/" "")
list(SORT manifest)
expect_equal_lists("files in install_manifest.txt" "${MORVIK_INSTALL_FILES}" "${manifest}")

execute_process(COMMAND test -x ${prefix}/bin/morvik RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "bin/morvik is not executable")
endif()

# No symbol table, no debug information and no compiler notes: what a
# distribution ships. The build under test is not a debug build.
find_program(READELF readelf REQUIRED)
execute_process(COMMAND ${READELF} -S -W ${prefix}/bin/morvik OUTPUT_VARIABLE sections
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "readelf cannot read bin/morvik")
endif()
foreach(section IN ITEMS .symtab .comment .debug_info .debug_line)
    string(FIND "${sections}" " ${section} " at)
    if(NOT at EQUAL -1)
        message(FATAL_ERROR "bin/morvik is not stripped: it has a ${section} section")
    endif()
endforeach()

# Full RELRO: the relocations are made read-only (GNU_RELRO) after all of
# them are bound at start (BIND_NOW), so none is left to patch later.
execute_process(COMMAND ${READELF} -d -l -W ${prefix}/bin/morvik OUTPUT_VARIABLE headers)
if(NOT headers MATCHES "GNU_RELRO")
    message(FATAL_ERROR "bin/morvik has no read-only relocation segment (GNU_RELRO)")
endif()
if(NOT headers MATCHES "\\(BIND_NOW\\)|\\(FLAGS_1\\)[^\n]* NOW")
    message(FATAL_ERROR "bin/morvik binds its symbols lazily (no BIND_NOW)")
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
foreach(needle IN ITEMS "<project_license>MIT</project_license>"
                        "<metadata_license>MIT</metadata_license>")
    string(FIND "${metainfo}" "${needle}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "metainfo lacks ${needle}")
    endif()
endforeach()
# Every screenshot is a full URL: the configured folder got filled in.
string(REGEX MATCHALL "<image[^>]*>[^<]*</image>" images "${metainfo}")
list(LENGTH images count)
if(count LESS 1)
    message(FATAL_ERROR "metainfo has no screenshots")
endif()
foreach(image IN LISTS images)
    if(NOT image MATCHES ">https://[^@<]+\\.png</image>$")
        message(FATAL_ERROR "screenshot is no https URL of a PNG: ${image}")
    endif()
endforeach()
# The newest release comes first and carries the package's version.
string(REGEX MATCH "<release version=\"([^\"]*)\"" release "${metainfo}")
set(release ${CMAKE_MATCH_1})
set(expected ${PROJECT_VERSION})
if(NOT release STREQUAL expected)
    message(FATAL_ERROR "newest release in the metainfo is '${release}', "
                        "the package is ${PROJECT_VERSION}")
endif()

# The licences are the repository's files as they are.
foreach(pair IN ITEMS "LICENSE;LICENSE" "assets/fonts/LICENSE;LICENSE.fonts")
    list(GET pair 0 source)
    list(GET pair 1 installed_name)
    file(SHA256 ${SOURCE_DIR}/${source} expected)
    file(SHA256 ${prefix}/share/doc/morvik/${installed_name} actual)
    if(NOT expected STREQUAL actual)
        message(FATAL_ERROR "share/doc/morvik/${installed_name} is not ${source}")
    endif()
endforeach()
