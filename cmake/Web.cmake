# The web build: the game as WebAssembly in a page of its own (tools/web.sh builds it with
# Emscripten against the libraries it built from the upstream archives). Included from the
# root list when EMSCRIPTEN.
#
# The page is ours (assets/web/index.html and saltmarrow-page.js): Emscripten's own
# template is not used. The game's sounds and fonts travel in Saltmarrow.data, which the
# page downloads beside Saltmarrow.js and Saltmarrow.wasm and mounts at the root of the
# game's file system, where the game looks beside its "executable".

set(SALTMARROW_WEB_PREFIX "" CACHE PATH "Where tools/web.sh installed the libraries built for the web")

# The pictures are embedded by the build machine's own embed_file (cmake/HostEmbed.cmake).
include(${CMAKE_CURRENT_LIST_DIR}/HostEmbed.cmake)

# The same rounding as the desktop builds, so a recording replays to the same end: no fused
# multiply-adds.
add_compile_options(-ffp-contract=off)

function(saltmarrow_web_game)
  saltmarrow_host_embed()
  if(NOT TARGET Saltmarrow)
    return()
  endif()
  # Flags whose "$" names CMake would mangle on a command line go in a response file.
  set(flags ${CMAKE_BINARY_DIR}/web/link-flags.rsp)
  file(WRITE ${flags} [=[-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=["$autoResumeAudioContext","$dynCall"]
-sEXPORTED_RUNTIME_METHODS=["FS","IDBFS","ENV","UTF8ToString","addRunDependency","removeRunDependency","callMain"]
]=])
  target_link_options(Saltmarrow PRIVATE
    "@${flags}"
    # WebGL 1 (OpenGL ES 2.0), which every browser with WebGL has.
    -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=1 -sFULL_ES2=1
    # The loading screen holds every picture decoded before it hands them to WebGL.
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728
    -sENVIRONMENT=web -sFORCE_FILESYSTEM=1 -lidbfs.js
    # The page starts the game itself once the player has clicked or pressed a key.
    -sINVOKE_RUN=0 -sEXIT_RUNTIME=0
    "SHELL:--preload-file ${CMAKE_BINARY_DIR}/sounds@/sounds"
    "SHELL:--preload-file ${CMAKE_BINARY_DIR}/fonts@/fonts")
  set_property(TARGET Saltmarrow APPEND PROPERTY LINK_DEPENDS ${flags})
  add_dependencies(Saltmarrow saltmarrow_assets)

  # The page itself, beside the program in the build folder so the folder can be served
  # as it is.
  foreach(file index.html saltmarrow-page.js)
    configure_file(${CMAKE_SOURCE_DIR}/assets/web/${file} ${CMAKE_BINARY_DIR}/${file} COPYONLY)
  endforeach()
  # The game's icon, for the browser's tab.
  configure_file(${CMAKE_SOURCE_DIR}/assets/icon/saltmarrow.svg ${CMAKE_BINARY_DIR}/saltmarrow.svg COPYONLY)

  # The zip: a folder to put on any web host as it is.
  set(package_name Saltmarrow-${PROJECT_VERSION}-web)
  set(stage ${CMAKE_BINARY_DIR}/package/${package_name})
  add_custom_target(web_package
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${CMAKE_BINARY_DIR}/package ${CMAKE_BINARY_DIR}/${package_name}.zip
    COMMAND ${CMAKE_COMMAND} -E make_directory ${stage}/licences
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_BINARY_DIR}/index.html ${CMAKE_BINARY_DIR}/saltmarrow-page.js
            ${CMAKE_BINARY_DIR}/saltmarrow.svg ${CMAKE_BINARY_DIR}/Saltmarrow.js ${CMAKE_BINARY_DIR}/Saltmarrow.wasm ${CMAKE_BINARY_DIR}/Saltmarrow.data
            ${stage}/
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/assets/web/README.txt ${stage}/README.txt
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${SALTMARROW_WEB_PREFIX}/licences ${stage}/licences
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_BINARY_DIR}/fonts/Janitor-LICENCE.txt ${stage}/licences/
    COMMAND ${CMAKE_COMMAND} -E chdir ${CMAKE_BINARY_DIR}/package zip -q -r -X ../${package_name}.zip ${package_name}
    DEPENDS Saltmarrow
    VERBATIM)
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL saltmarrow_web_game)
