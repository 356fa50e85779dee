# `cmake --install` from the builds the README leads to, into a prefix of
# the user's own as the README's `--prefix ~/.local` does, and the removal
# by the install manifest with the README's own command:
#  - a folder configured but not built: the install fails with copying
#    nothing, and says to build first;
#  - the program alone built (what `make run` builds: its target `morvik`),
#    starting from a folder without the manual pages: the install puts every
#    file in place and lists each in the manifest. (The full build is
#    installed by packaging_install.)
# Arguments: BUILD_DIR (a full build), OUT (a scratch folder), SOURCE_DIR.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/PackageFiles.cmake)

file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})

function(run)
    execute_process(COMMAND ${ARGN} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "${ARGN} failed (${rc}):\n${out}\n${err}")
    endif()
endfunction()

# The README's removal command, with its build folder as given.
file(STRINGS ${SOURCE_DIR}/README.md removal REGEX "^    xargs .*install_manifest\\.txt$")
list(LENGTH removal count)
if(NOT count EQUAL 1)
    message(FATAL_ERROR "the README shows no single removal by install_manifest.txt: ${removal}")
endif()
string(STRIP "${removal}" removal)

# install <build folder> <prefix>: installs and checks the files and the
# manifest, then removes by the manifest and checks that no file is left.
function(install_and_remove build prefix)
    run(${CMAKE_COMMAND} --install ${build} --prefix ${prefix})
    files_below(installed ${prefix})
    expect_equal_lists("files installed from ${build}" "${MORVIK_INSTALL_FILES}" "${installed}")
    file(STRINGS ${build}/install_manifest.txt manifest)
    list(SORT manifest)
    set(expected ${MORVIK_INSTALL_FILES})
    list(TRANSFORM expected PREPEND ${prefix}/)
    expect_equal_lists("install_manifest.txt of ${build}" "${expected}" "${manifest}")

    string(REPLACE "build/install_manifest.txt" "${build}/install_manifest.txt" command "${removal}")
    run(sh -c "${command}")
    files_below(left ${prefix})
    expect_equal_lists("files left after \"${command}\"" "" "${left}")
endfunction()

# Configured as `make run` configures, nothing built yet.
set(run_build ${OUT}/run-build)
run(${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${run_build} -G Ninja -DBUILD_TESTING=OFF)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${run_build} --prefix ${OUT}/unbuilt
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(rc EQUAL 0)
    message(FATAL_ERROR "an install from an unbuilt folder succeeded:\n${out}")
endif()
if(NOT err MATCHES "Build it first")
    message(FATAL_ERROR "an install from an unbuilt folder failed without saying why:\n${err}")
endif()
files_below(copied ${OUT}/unbuilt)
expect_equal_lists("files an install from an unbuilt folder copied" "" "${copied}")

# The program alone, as `make run` builds it: this test's full build stands
# in for the compiled program (the same target), with the generated manual
# pages and changelog taken away first, as a build of the program alone left
# them before.
file(REMOVE ${BUILD_DIR}/packaging/man1/morvik.1.gz ${BUILD_DIR}/packaging/man-de/morvik.1.gz
            ${BUILD_DIR}/packaging/changelog.Debian.gz)
run(${CMAKE_COMMAND} --build ${BUILD_DIR} --target morvik)
install_and_remove(${BUILD_DIR} ${OUT}/program-alone)
