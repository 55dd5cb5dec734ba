# The Windows build (cross-built with mingw-w64, see cmake/mingw-w64-x86_64.cmake and
# tools/windows.sh). Included from the root list when WIN32.
#
# Everything is linked statically (the C and C++ runtimes, winpthreads and the libraries
# from the cache), so only SDL2.dll ships beside the game.

set(SALTMARROW_WINDOWS_PREFIX "" CACHE PATH "Where tools/windows.sh installed the cross-built libraries")

add_link_options(-static)

# SDL2.dll beside every executable of the build folder (the game and the tests), where
# Windows looks first.
get_target_property(_saltmarrow_sdl_dll SDL2::SDL2 IMPORTED_LOCATION_RELEASE)
if(NOT _saltmarrow_sdl_dll)
  get_target_property(_saltmarrow_sdl_dll SDL2::SDL2 IMPORTED_LOCATION)
endif()
set(SALTMARROW_SDL_DLL ${_saltmarrow_sdl_dll})
file(COPY ${SALTMARROW_SDL_DLL} DESTINATION ${CMAKE_BINARY_DIR})

# The executable's resources: icon, version information, manifest.
set(SALTMARROW_WINDOWS_ICON ${CMAKE_SOURCE_DIR}/assets/windows/saltmarrow.ico)
set(SALTMARROW_WINDOWS_MANIFEST ${CMAKE_BINARY_DIR}/windows/Saltmarrow.manifest)
configure_file(${CMAKE_SOURCE_DIR}/assets/windows/Saltmarrow.manifest ${SALTMARROW_WINDOWS_MANIFEST} @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/assets/windows/Saltmarrow.rc.in ${CMAKE_BINARY_DIR}/windows/Saltmarrow.rc @ONLY)

# The pictures are embedded by the build machine's own embed_file (cmake/HostEmbed.cmake).
include(${CMAKE_CURRENT_LIST_DIR}/HostEmbed.cmake)

# The game target is made later in the root list: its Windows properties are set at the end.
function(saltmarrow_windows_game)
  saltmarrow_host_embed()
  if(NOT TARGET Saltmarrow)
    return()
  endif()
  # A GUI program: no console window opens beside the game. SDL2main supplies WinMain.
  set_target_properties(Saltmarrow PROPERTIES WIN32_EXECUTABLE ON)
  target_sources(Saltmarrow PRIVATE ${CMAKE_BINARY_DIR}/windows/Saltmarrow.rc)
  set_property(SOURCE ${CMAKE_BINARY_DIR}/windows/Saltmarrow.rc APPEND PROPERTY OBJECT_DEPENDS
               ${SALTMARROW_WINDOWS_ICON} ${SALTMARROW_WINDOWS_MANIFEST})

  # The zip a player unpacks anywhere: the game, SDL2.dll, its data, a README and the
  # licence texts of everything in it.
  set(package_name Saltmarrow-${PROJECT_VERSION}-windows-x86_64)
  set(stage ${CMAKE_BINARY_DIR}/package/${package_name})
  add_custom_target(windows_package
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${CMAKE_BINARY_DIR}/package ${CMAKE_BINARY_DIR}/${package_name}.zip
    COMMAND ${CMAKE_COMMAND} -E make_directory ${stage}/licences
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:Saltmarrow> ${stage}/Saltmarrow.exe
    COMMAND ${CMAKE_STRIP} ${stage}/Saltmarrow.exe
    COMMAND ${CMAKE_COMMAND} -E copy ${SALTMARROW_SDL_DLL} ${stage}/SDL2.dll
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_BINARY_DIR}/sounds ${stage}/sounds
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_BINARY_DIR}/fonts ${stage}/fonts
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/assets/windows/README.txt ${stage}/README.txt
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${SALTMARROW_WINDOWS_PREFIX}/licences ${stage}/licences
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_BINARY_DIR}/fonts/Janitor-LICENCE.txt ${stage}/licences/
    COMMAND ${CMAKE_COMMAND} -E chdir ${CMAKE_BINARY_DIR}/package zip -q -r -X ../${package_name}.zip ${package_name}
    DEPENDS Saltmarrow
    COMMENT "Packing ${package_name}.zip"
    VERBATIM)
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL saltmarrow_windows_game)
