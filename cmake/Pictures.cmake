# The game's pictures come from one table, assets/pictures.txt (its header says how a row
# reads). From it, at configure time, this file writes
#   ${SALTMARROW_GENERATED_DIR}/pictures/PictureNames.h  picture::<Name>, the name of every
#                                                        picture the game draws (each image and
#                                                        sub-image), for the game to draw by
#   ${SALTMARROW_GENERATED_DIR}/pictures/Pictures.h      one class per picture (namespace
#                                                        pictureResources), and addGamePictures
#   ${SALTMARROW_GENERATED_DIR}/pictures/Pictures.cpp    the atlas tables, the classes' bodies and
#                                                        addGamePictures
# from the templates src/pictures/PictureNames.h.in and Pictures.{h,cpp}.in,
# and sets SALTMARROW_PICTURES, the names of the PNG files to embed (Assets.cmake). Editing the
# table reconfigures the next build; the generated files are only rewritten when they change,
# so an edit recompiles just what it touches.
#
# Included from Assets.cmake. Also runs on its own, to check a table without a build:
#   cmake -DSALTMARROW_PICTURE_TABLE=<table> -DSALTMARROW_GENERATED_DIR=<folder> -P cmake/Pictures.cmake

if(CMAKE_SCRIPT_MODE_FILE)
  cmake_minimum_required(VERSION 3.24)
endif()
get_filename_component(_saltmarrowRoot "${CMAKE_CURRENT_LIST_DIR}" DIRECTORY)
if(NOT SALTMARROW_PICTURE_TABLE)
  set(SALTMARROW_PICTURE_TABLE ${_saltmarrowRoot}/assets/pictures.txt)
endif()
if(NOT SALTMARROW_GENERATED_DIR)
  set(SALTMARROW_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
endif()

# A mistake in the table stops the configure step with the row it is in, rather than turning
# into a compiler error in generated code or a picture the game cannot find.
function(_saltmarrow_bad_row row why)
  message(FATAL_ERROR "${why}\n  in the row: ${row}\n  of ${SALTMARROW_PICTURE_TABLE}")
endfunction()

file(STRINGS ${SALTMARROW_PICTURE_TABLE} _rows)

set(SALTMARROW_PICTURES)
set(_allNames)
set(_embedded "")
set(_imageClasses "")
set(_atlasClasses "")
set(_atlasTables "")
set(_definitions "")
set(_resourceCalls "")
set(_nameConstants "")
set(_nameList "")
set(_atlas "")

# Closes the table of the atlas being read (if any): its sub-images end where the next
# picture begins.
macro(_saltmarrow_close_atlas)
  if(NOT _atlas STREQUAL "")
    if(_atlasRows STREQUAL "")
      _saltmarrow_bad_row("${_atlasRow}" "the atlas ${_atlas} has no sub rows")
    endif()
    string(APPEND _atlasTables "const AtlasSubImage ${_atlas}Table[] = {\n${_atlasRows}};\n\n")
    set(_atlas "")
  endif()
endmacro()

foreach(_row IN LISTS _rows)
  string(STRIP "${_row}" _row)
  if(_row STREQUAL "" OR _row MATCHES "^#")
    continue()
  endif()
  string(REGEX REPLACE "[ \t]+" ";" _fields "${_row}")
  list(LENGTH _fields _count)
  list(GET _fields 0 _kind)
  if(NOT _kind MATCHES "^(image|atlas|sub)$")
    _saltmarrow_bad_row("${_row}" "a row starts with image, atlas or sub")
  endif()
  if(_kind STREQUAL "sub")
    set(_wanted 6)
  else()
    set(_wanted 4)
  endif()
  if(NOT _count EQUAL _wanted)
    _saltmarrow_bad_row("${_row}" "${_kind} rows have ${_wanted} fields, this one has ${_count}")
  endif()
  list(GET _fields 1 _name)
  list(SUBLIST _fields 2 -1 _numbers)
  if(NOT _name MATCHES "^[A-Za-z][A-Za-z0-9]*$")
    _saltmarrow_bad_row("${_row}" "a name is letters and digits, starting with a letter")
  endif()
  foreach(_number IN LISTS _numbers)
    if(NOT _number MATCHES "^[0-9]+$")
      _saltmarrow_bad_row("${_row}" "sizes and positions are whole pixels")
    endif()
  endforeach()
  # The drawer keeps a picture and a sub-image by their name alone: two of one name would
  # leave one of them undrawable.
  if(_name IN_LIST _allNames)
    _saltmarrow_bad_row("${_row}" "the name ${_name} is used twice")
  endif()
  list(APPEND _allNames ${_name})
  # What the drawer draws by: images and sub-images, never an atlas as a whole.
  if(NOT _kind STREQUAL "atlas")
    string(APPEND _nameConstants "inline constexpr PictureName ${_name}{L\"${_name}\"};\n")
    string(APPEND _nameList "    picture::${_name},\n")
  endif()

  if(_kind STREQUAL "sub")
    if(_atlas STREQUAL "")
      _saltmarrow_bad_row("${_row}" "a sub row follows the atlas it belongs to")
    endif()
    list(JOIN _numbers ", " _rect)
    string(APPEND _atlasRows
      "    entry(picture::${_name}, L\"${_atlas}\", ${_atlasSize}, ${_rect}),\n")
    continue()
  endif()

  _saltmarrow_close_atlas()
  list(APPEND SALTMARROW_PICTURES ${_name})
  string(APPEND _embedded "SALTMARROW_EMBEDDED_IMAGE(${_name})\n")
  if(_kind STREQUAL "image")
    string(APPEND _imageClasses
      "class ${_name} : public SingleImage {\n  public:\n    ${_name}();\n"
      "    std::wstring getName() override;\n};\n\n")
    string(APPEND _definitions "SALTMARROW_SINGLE_IMAGE(${_name})\n")
    string(APPEND _resourceCalls "    resources.addSingleImage(std::make_shared<pictureResources::${_name}>());\n")
  else()
    list(GET _numbers 0 _width)
    list(GET _numbers 1 _height)
    # Sub-images are stored as fractions of the atlas; only power-of-two sides give back the
    # exact pixel rectangle.
    math(EXPR _oddWidth "${_width} & (${_width} - 1)")
    math(EXPR _oddHeight "${_height} & (${_height} - 1)")
    if(_width EQUAL 0 OR _height EQUAL 0 OR _oddWidth OR _oddHeight)
      _saltmarrow_bad_row("${_row}" "an atlas's sides are powers of two")
    endif()
    set(_atlas ${_name})
    set(_atlasRow "${_row}")
    set(_atlasRows "")
    set(_atlasSize "${_width}, ${_height}")
    string(APPEND _atlasClasses
      "class ${_name} : public TextureAtlas {\n  public:\n    ${_name}();\n};\n\n")
    string(APPEND _definitions "SALTMARROW_TEXTURE_ATLAS(${_name}, ${_name}Table)\n")
    string(APPEND _resourceCalls "    resources.addTextureAtlas(std::make_shared<pictureResources::${_name}>());\n")
  endif()
endforeach()
_saltmarrow_close_atlas()

if(NOT SALTMARROW_PICTURES)
  message(FATAL_ERROR "${SALTMARROW_PICTURE_TABLE} names no picture")
endif()

set(SALTMARROW_EMBEDDED_DECLARATIONS "${_embedded}")
set(SALTMARROW_IMAGE_CLASSES "${_imageClasses}")
set(SALTMARROW_ATLAS_CLASSES "${_atlasClasses}")
set(SALTMARROW_ATLAS_TABLES "${_atlasTables}")
set(SALTMARROW_PICTURE_DEFINITIONS "${_definitions}")
set(SALTMARROW_PICTURE_RESOURCE_CALLS "${_resourceCalls}")
set(SALTMARROW_PICTURE_NAME_CONSTANTS "${_nameConstants}")
set(SALTMARROW_PICTURE_NAME_LIST "${_nameList}")
configure_file(${_saltmarrowRoot}/src/pictures/PictureNames.h.in
               ${SALTMARROW_GENERATED_DIR}/pictures/PictureNames.h @ONLY)
configure_file(${_saltmarrowRoot}/src/pictures/Pictures.h.in
               ${SALTMARROW_GENERATED_DIR}/pictures/Pictures.h @ONLY)
configure_file(${_saltmarrowRoot}/src/pictures/Pictures.cpp.in
               ${SALTMARROW_GENERATED_DIR}/pictures/Pictures.cpp @ONLY)
if(CMAKE_SCRIPT_MODE_FILE)
  return()
endif()

set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${SALTMARROW_PICTURE_TABLE})
target_sources(game PRIVATE ${SALTMARROW_GENERATED_DIR}/pictures/Pictures.cpp)
# Whoever links the game finds "pictures/PictureNames.h" and "pictures/Pictures.h" there.
target_include_directories(game PUBLIC ${SALTMARROW_GENERATED_DIR})
