# The portable zip for Windows: Morvik.exe with the Qt libraries and plugin
# it loads, MinGW's runtime, Qt's German texts and the licences. `cmake
# --build build-windows --target zip` makes build-windows/Morvik-<version>-win64.zip.
set(zip_name Morvik-${PROJECT_VERSION}-win64)
set(stage ${CMAKE_CURRENT_BINARY_DIR}/${zip_name})
set(qt ${MORVIK_WINDOWS_PREFIX})
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++-6.dll
                OUTPUT_VARIABLE libstdcxx OUTPUT_STRIP_TRAILING_WHITESPACE)
get_filename_component(gcc_runtime ${libstdcxx} DIRECTORY)

# Qt looks for its plugins and texts beside the program once qt.conf says so.
file(GENERATE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/qt.conf
     CONTENT "[Paths]\nPrefix = .\nPlugins = .\nTranslations = translations\n")

add_custom_target(zip
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${stage}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${stage}/platforms ${stage}/styles
            ${stage}/translations ${stage}/licences
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:morvik> ${CMAKE_CURRENT_BINARY_DIR}/qt.conf
            ${qt}/bin/Qt6Core.dll ${qt}/bin/Qt6Gui.dll ${qt}/bin/Qt6Widgets.dll
            ${gcc_runtime}/libstdc++-6.dll ${gcc_runtime}/libgcc_s_seh-1.dll
            /usr/${CMAKE_SYSTEM_PROCESSOR}-w64-mingw32/lib/libwinpthread-1.dll ${stage}
    COMMAND ${CMAKE_COMMAND} -E copy ${qt}/plugins/platforms/qwindows.dll ${stage}/platforms
    COMMAND ${CMAKE_COMMAND} -E copy ${qt}/plugins/styles/qwindowsvistastyle.dll ${stage}/styles
    COMMAND ${CMAKE_COMMAND} -E copy ${qt}/translations/qtbase_de.qm ${stage}/translations
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/LICENSE ${stage}/licences
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/assets/fonts/LICENSE
            ${stage}/licences/LICENSE.fonts
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${qt}/share/licences ${stage}/licences
    # Without their symbols the libraries are a third of their size.
    COMMAND ${CMAKE_STRIP} --strip-unneeded ${stage}/Morvik.exe ${stage}/Qt6Core.dll
            ${stage}/Qt6Gui.dll ${stage}/Qt6Widgets.dll ${stage}/libstdc++-6.dll
            ${stage}/libgcc_s_seh-1.dll ${stage}/libwinpthread-1.dll
            ${stage}/platforms/qwindows.dll ${stage}/styles/qwindowsvistastyle.dll
    COMMAND ${CMAKE_COMMAND} -E rm -f ${CMAKE_BINARY_DIR}/${zip_name}.zip
    COMMAND ${CMAKE_COMMAND} -E tar cf ${CMAKE_BINARY_DIR}/${zip_name}.zip --format=zip ${zip_name}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    DEPENDS morvik
    COMMENT "Packing ${zip_name}.zip"
    VERBATIM)
