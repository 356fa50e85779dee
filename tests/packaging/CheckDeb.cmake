# Builds the .deb with CPack into a scratch folder and reads it back with
# dpkg-deb: its files with owners and modes, its control fields, that its
# dependencies name every package that holds a library or plugin the program
# loads, Debian's copyright file, and a program built hardened. Then lintian
# judges it, pedantic and informational tags included: any tag fails.
# Arguments: BUILD_DIR, OUT, PROJECT_VERSION, SOURCE_DIR, RUNTIME_FILES (files
# of the build machine the program needs at run time).
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/PackageFiles.cmake)

function(run out)
    execute_process(COMMAND ${ARGN} OUTPUT_VARIABLE text ERROR_VARIABLE err
                    RESULT_VARIABLE rc OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "${ARGN} failed (${rc}):\n${text}\n${err}")
    endif()
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${OUT})
run(ignored ${CMAKE_CPACK_COMMAND} -G DEB --config ${BUILD_DIR}/CPackConfig.cmake -B ${OUT})
file(GLOB debs ${OUT}/*.deb)
list(LENGTH debs count)
if(NOT count EQUAL 1)
    message(FATAL_ERROR "expected one .deb in ${OUT}, found: ${debs}")
endif()

run(architecture dpkg --print-architecture)
get_filename_component(name ${debs} NAME)
# The package is version 1 of Debian's packaging of this upstream version.
set(version ${PROJECT_VERSION}-1)
if(NOT name STREQUAL "morvik_${version}_${architecture}.deb")
    message(FATAL_ERROR "package file is named ${name}")
endif()

run(listing dpkg-deb -c ${debs})
string(REPLACE "\n" ";" listing "${listing}")
set(files)
foreach(line IN LISTS listing)
    if(NOT line MATCHES "^([-dl][-rwxsStT]+) ([^ ]+) +[0-9]+ [-0-9]+ [:0-9]+ \\./(.*)$")
        message(FATAL_ERROR "unexpected line in the package listing: ${line}")
    endif()
    set(mode ${CMAKE_MATCH_1})
    set(owner ${CMAKE_MATCH_2})
    set(path ${CMAKE_MATCH_3})
    if(NOT owner STREQUAL "root/root")
        message(FATAL_ERROR "${path} belongs to ${owner}")
    endif()
    if(mode MATCHES "^d")
        continue()
    endif()
    if(NOT path MATCHES "^usr/")
        message(FATAL_ERROR "${path} lies outside /usr")
    endif()
    string(REGEX REPLACE "^usr/" "" path "${path}")
    list(APPEND files ${path})
    if(path STREQUAL "bin/morvik")
        set(expected_mode "-rwxr-xr-x")
    else()
        set(expected_mode "-rw-r--r--")
    endif()
    if(NOT mode STREQUAL expected_mode)
        message(FATAL_ERROR "${path} has mode ${mode}, not ${expected_mode}")
    endif()
endforeach()
list(SORT files)
expect_equal_lists("files in the package" "${MORVIK_PACKAGE_FILES}" "${files}")

foreach(field_value IN ITEMS "Package=morvik" "Version=${version}"
                             "Maintainer=Tervan-Software <morvik@tervan-software.de>"
                             "Section=utils" "Architecture=${architecture}")
    string(REPLACE "=" ";" field_value "${field_value}")
    list(GET field_value 0 field)
    list(GET field_value 1 expected)
    run(value dpkg-deb -f ${debs} ${field})
    if(NOT value STREQUAL expected)
        message(FATAL_ERROR "${field} is '${value}', expected '${expected}'")
    endif()
endforeach()

# Package names only: versions and alternatives dropped.
run(depends dpkg-deb -f ${debs} Depends)
string(REGEX REPLACE " *\\([^)]*\\)" "" names "${depends}")
string(REGEX REPLACE " *[,|] *" ";" names "${names}")

# The faces of tooltips and menus and Qt's German texts are loaded at run
# time, so no linker names them.
set(needed fonts-dejavu-core qt6-translations-l10n)
foreach(file IN LISTS RUNTIME_FILES)
    run(owner dpkg-query -S ${file})
    string(REGEX REPLACE "[:,].*" "" owner "${owner}")
    list(APPEND needed ${owner})
endforeach()
foreach(package IN LISTS needed)
    if(NOT package IN_LIST names)
        message(FATAL_ERROR "Depends lacks ${package}: ${depends}")
    endif()
endforeach()

set(tree ${OUT}/tree)
run(ignored dpkg-deb -x ${debs} ${tree})

# Debian's copyright file carries the repository's licence and the fonts'
# licence, word for word (its format indents them and marks blank lines with
# a dot).
file(READ ${tree}/usr/share/doc/morvik/copyright copyright)
function(expect_licence source name first_words)
    file(READ ${SOURCE_DIR}/${source} licence)
    string(FIND "${licence}" "${first_words}" start)
    string(SUBSTRING "${licence}" ${start} -1 terms)
    string(STRIP "${terms}" terms)
    string(REGEX REPLACE "\n\n" "\n.\n" terms "${terms}")
    string(REGEX REPLACE "\n" "\n " terms "${terms}")
    string(FIND "${copyright}" "License: ${name}\n ${terms}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "the copyright file does not carry ${source} as License: ${name}")
    endif()
endfunction()
expect_licence(LICENSE Expat "Permission is hereby granted")
expect_licence(assets/fonts/LICENSE bitstream-vera "Permission is hereby granted")
if(NOT copyright MATCHES "\nCopyright: 2026 Tervan-Software\n")
    message(FATAL_ERROR "the copyright file does not name 2026 Tervan-Software")
endif()

# Built hardened: stack canaries (__stack_chk_fail) and the C library's
# checked functions (__memcpy_chk and its kin), both imported by the program.
run(symbols readelf --dyn-syms -W ${tree}/usr/bin/morvik)
if(NOT symbols MATCHES " __stack_chk_fail(@|\n)")
    message(FATAL_ERROR "bin/morvik has no stack protector (__stack_chk_fail)")
endif()
string(REGEX MATCHALL " __[a-z0-9_]+_chk(@|\n)" checked "${symbols}")
list(FILTER checked EXCLUDE REGEX "__stack_chk")
if(NOT checked)
    message(FATAL_ERROR "bin/morvik calls none of the checked functions (_FORTIFY_SOURCE)")
endif()

# Pedantic and informational tags are shown too, and any of them fails;
# overrides the package carries are honoured.
find_program(LINTIAN lintian)
if(NOT LINTIAN)
    message(FATAL_ERROR "lintian is not installed (scripts/deps installs it)")
endif()
execute_process(COMMAND ${LINTIAN} --pedantic --info --tag-display-limit 0 ${debs}
                OUTPUT_VARIABLE report ERROR_VARIABLE lintian_err RESULT_VARIABLE rc)
string(REGEX MATCHALL "(^|\n)[EWIPX]: [^\n]*" findings "${report}")
if(findings)
    message(FATAL_ERROR "lintian:\n${report}")
endif()
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "lintian failed (${rc}):\n${report}\n${lintian_err}")
endif()
message(STATUS "lintian: ${report}")
