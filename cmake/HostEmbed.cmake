# Included by the cross builds' own lists (Windows.cmake, Web.cmake).
#
# The pictures are embedded at build time by tools/embed_file: a program for the build
# machine, not for the system the game is built for (Windows, a browser). It is compiled
# here with the machine's own compiler, and the cross-built one's command runs it instead
# (through its emulator entry), so no Wine or JavaScript engine is needed to build.
find_program(SALTMARROW_HOST_CXX NAMES c++ g++ clang++ NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(_saltmarrow_host_embed ${CMAKE_BINARY_DIR}/host/embed_file)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/host)
execute_process(
  COMMAND ${SALTMARROW_HOST_CXX} -std=c++17 -O2 ${CMAKE_SOURCE_DIR}/tools/embed_file.cpp -o ${_saltmarrow_host_embed}
  RESULT_VARIABLE _saltmarrow_host_result)
if(NOT _saltmarrow_host_result EQUAL 0)
  message(FATAL_ERROR "Could not build tools/embed_file.cpp for the build machine")
endif()
set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${CMAKE_SOURCE_DIR}/tools/embed_file.cpp)
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/host/run-host-embed_file CONTENT [=[#!/bin/sh
# Stands in for the emulator before the cross-built embed_file (named first): runs the build
# machine's own embed_file with the same arguments.
shift
exec "@_saltmarrow_host_embed@" "$@"
]=] @ONLY)
file(CHMOD ${CMAKE_BINARY_DIR}/host/run-host-embed_file PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
     GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# Call once the embed_file target exists (after cmake/Assets.cmake).
function(saltmarrow_host_embed)
  if(TARGET embed_file)
    set_target_properties(embed_file PROPERTIES CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/host/run-host-embed_file)
  endif()
endfunction()
