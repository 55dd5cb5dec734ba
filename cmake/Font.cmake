# The journal font. The game loads the face "Janitor" and looks for fonts/Janitor.ttf beside
# the executable; we ship Breip, an informal handwriting face from Debian's fonts-breip
# (SIL Open Font License 1.0), under that file name. The OFL asks for the licence to travel
# with the font, so it is copied next to it.
#
# Included from cmake/Assets.cmake. Copied at configure time so that every build folder
# (and every test run from it) has the font without a separate build step.

set(SALTMARROW_JOURNAL_FONT "/usr/share/fonts/truetype/breip/Breip.ttf"
    CACHE FILEPATH "TrueType file shipped as fonts/Janitor.ttf (Debian package fonts-breip)")
set(SALTMARROW_JOURNAL_FONT_LICENCE "/usr/share/doc/fonts-breip/copyright"
    CACHE FILEPATH "Licence of the journal font, shipped beside it")

set(_saltmarrow_font_dir "${CMAKE_BINARY_DIR}/fonts")

# The game also carries the font inside itself (embedded::JournalFont, as the pictures are
# embedded), for a machine where fonts/ has gone missing and the system has no copy either:
# its texts then stay in their own hand. Without the font here the copy is empty and the game
# falls back to a plain face.
set(_saltmarrow_font_copy ${SALTMARROW_EMBED_DIR}/JournalFont.cpp)
if(EXISTS "${SALTMARROW_JOURNAL_FONT}")
  set(_saltmarrow_font_dependency "${SALTMARROW_JOURNAL_FONT}")
else()
  set(_saltmarrow_font_dependency)
endif()
add_custom_command(
  OUTPUT ${_saltmarrow_font_copy}
  COMMAND embed_file "${SALTMARROW_JOURNAL_FONT}" ${_saltmarrow_font_copy} JournalFont
  DEPENDS embed_file ${_saltmarrow_font_dependency}
  COMMENT "Embedding the journal font"
  VERBATIM)
target_sources(game PRIVATE ${_saltmarrow_font_copy})

if(EXISTS "${SALTMARROW_JOURNAL_FONT}")
  file(MAKE_DIRECTORY "${_saltmarrow_font_dir}")
  configure_file("${SALTMARROW_JOURNAL_FONT}" "${_saltmarrow_font_dir}/Janitor.ttf" COPYONLY)
  # The benchmarks run from bench/ and load the font by face name like the game does.
  if(SALTMARROW_BENCH)
    configure_file("${SALTMARROW_JOURNAL_FONT}" "${CMAKE_BINARY_DIR}/bench/fonts/Janitor.ttf" COPYONLY)
  endif()
  if(EXISTS "${SALTMARROW_JOURNAL_FONT_LICENCE}")
    file(READ "${SALTMARROW_JOURNAL_FONT_LICENCE}" _saltmarrow_font_licence)
    get_filename_component(_saltmarrow_font_file "${SALTMARROW_JOURNAL_FONT}" NAME)
    file(CONFIGURE OUTPUT "${_saltmarrow_font_dir}/Janitor-LICENCE.txt" CONTENT
"Janitor.ttf is an unmodified copy of ${_saltmarrow_font_file} (the Breip typeface by Adam
Breipohl and Alan Hussey), taken from Debian's fonts-breip package. Only the file name
differs; the font itself and its names are unchanged. Its copyright and licence follow.

@_saltmarrow_font_licence@" @ONLY)
    set_property(DIRECTORY "${CMAKE_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
                 "${SALTMARROW_JOURNAL_FONT_LICENCE}")
  else()
    message(WARNING "Journal font licence not found at ${SALTMARROW_JOURNAL_FONT_LICENCE}; "
                    "fonts/Janitor.ttf is copied without it. Install it with: apt-get install fonts-breip")
  endif()
else()
  message(WARNING "Journal font not found at ${SALTMARROW_JOURNAL_FONT}.\n"
                  "The game will run but draw no journal text, and the text tests that need the "
                  "real font will fail. Install it with: apt-get install fonts-breip "
                  "(or set SALTMARROW_JOURNAL_FONT to another TrueType file) and re-run cmake.")
endif()
