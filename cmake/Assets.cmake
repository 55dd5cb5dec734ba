# The game's data: pictures compiled into the `game` library, sounds (and the font, see
# Font.cmake) copied beside the executable.
#
# Pictures: assets/pictures.txt names them; Pictures.cmake turns that table into the
# pictures' C++ classes and the game's list of them. Each assets/images/<Name>.png becomes
# ${CMAKE_BINARY_DIR}/generated/embedded/<Name>.cpp, written by the small host tool
# tools/embed_file (plain C++, so the build needs no art tools and no generated source is
# committed). A changed PNG re-embeds just that picture.

get_filename_component(SALTMARROW_ROOT "${CMAKE_CURRENT_LIST_DIR}" DIRECTORY)

include(${CMAKE_CURRENT_LIST_DIR}/Pictures.cmake)

add_executable(embed_file ${SALTMARROW_ROOT}/tools/embed_file.cpp)
if(NOT MSVC)
  target_compile_options(embed_file PRIVATE -Wall -Wextra)
endif()

set(SALTMARROW_EMBED_DIR ${CMAKE_BINARY_DIR}/generated/embedded)
file(MAKE_DIRECTORY ${SALTMARROW_EMBED_DIR})

# Globbed so that a picture added later (the artists commit them as they finish) makes the
# next build reconfigure and pick it up.
file(GLOB SALTMARROW_PNG_FILES CONFIGURE_DEPENDS ${SALTMARROW_ROOT}/assets/images/*.png)

set(SALTMARROW_EMBEDDED_SOURCES)
foreach(picture ${SALTMARROW_PICTURES})
  set(png ${SALTMARROW_ROOT}/assets/images/${picture}.png)
  set(generated ${SALTMARROW_EMBED_DIR}/${picture}.cpp)
  if(png IN_LIST SALTMARROW_PNG_FILES)
    set(pngDependency ${png})
  else()
    message(WARNING "assets/images/${picture}.png is missing: it is embedded as empty and the "
                    "game will log that it could not load ${picture}.")
    set(pngDependency)
  endif()
  add_custom_command(
    OUTPUT ${generated}
    COMMAND embed_file ${png} ${generated} ${picture}
    DEPENDS embed_file ${pngDependency}
    COMMENT "Embedding ${picture}.png"
    VERBATIM)
  list(APPEND SALTMARROW_EMBEDDED_SOURCES ${generated})
endforeach()
target_sources(game PRIVATE ${SALTMARROW_EMBEDDED_SOURCES})

# Sounds are read from the "sounds" folder beside the executable at run time.
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/sounds)
file(GLOB SALTMARROW_SOUND_FILES CONFIGURE_DEPENDS ${SALTMARROW_ROOT}/assets/sounds/*.ogg)
set(SALTMARROW_COPIED_SOUNDS)
foreach(sound ${SALTMARROW_SOUND_FILES})
  get_filename_component(soundName ${sound} NAME)
  set(copied ${CMAKE_BINARY_DIR}/sounds/${soundName})
  add_custom_command(
    OUTPUT ${copied}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${sound} ${copied}
    DEPENDS ${sound}
    COMMENT "Copying sounds/${soundName}"
    VERBATIM)
  list(APPEND SALTMARROW_COPIED_SOUNDS ${copied})
endforeach()

add_custom_target(saltmarrow_assets ALL DEPENDS ${SALTMARROW_COPIED_SOUNDS})

# The journal font (copied to ${CMAKE_BINARY_DIR}/fonts/Janitor.ttf); written separately.
include(${CMAKE_CURRENT_LIST_DIR}/Font.cmake OPTIONAL)
