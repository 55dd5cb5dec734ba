# The tests of the Windows build, cross-built and run under Wine (ctest prepends the
# toolchain's CMAKE_CROSSCOMPILING_EMULATOR). Included from tests/CMakeLists.txt when WIN32.
#
# The engine's portable tests run here as they do on Linux, plus the tests of the Windows
# platform layer. All of them share one Wine prefix inside the build folder (made once by the
# prepare-wineprefix entry), never the user's ~/.wine. Each test has its own home folder with
# a null ALSA device in its .asoundrc, so Wine's sound drivers open without a sound card.

# GoogleTest from Debian's source package, built with the cross compiler.
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

# The support files that run on Windows (the others start the game as a Linux process).
# As on Linux they are the engine's: the engine's tests link the engine and these, the
# game's tests (src/) the game besides.
add_library(test_support STATIC ${CMAKE_CURRENT_SOURCE_DIR}/support/TestSupport.cpp
                                ${CMAKE_CURRENT_SOURCE_DIR}/support/GLTestWindow.cpp)
target_include_directories(test_support PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
pkg_check_modules(VORBISENC REQUIRED IMPORTED_TARGET vorbisenc)
target_link_libraries(test_support PUBLIC engine gtest gmock PkgConfig::VORBISENC PkgConfig::VORBIS)

set(SALTMARROW_WINDOWS_TESTS
  engine/platform/PlatformWindows
  engine/helper/FilePath
  engine/helper/UTF8File
  engine/helper/DebugFile
  engine/drawing/TextLayout
  engine/drawing/GLDrawerDrawing
  engine/sound/VorbisfileLoader
  engine/sound/GenericFileSounder
  engine/sound/PortAudioDeviceWindows
  src/common/RuleMath)

set(wine_prefix ${CMAKE_BINARY_DIR}/wineprefix)
set(wine_env "WINEPREFIX=${wine_prefix};WINEDEBUG=-all;WINEDLLOVERRIDES=mscoree,mshtml=")
add_test(NAME prepare-wineprefix
  COMMAND sh -c "rm -rf \"$0\" && /usr/bin/wine wineboot -i >/dev/null 2>&1 && /usr/bin/wineserver -w"
          ${wine_prefix})
set_tests_properties(prepare-wineprefix PROPERTIES FIXTURES_SETUP wineprefix TIMEOUT 300
                     ENVIRONMENT "${wine_env}")

foreach(test ${SALTMARROW_WINDOWS_TESTS})
  get_filename_component(testName ${test} NAME)
  set(source ${CMAKE_CURRENT_SOURCE_DIR}/${test}_test.cpp)
  add_executable(${testName}_test ${source})
  target_link_libraries(${testName}_test PRIVATE test_support gtest_main)
  if(test MATCHES "^src/")
    target_link_libraries(${testName}_test PRIVATE game)
  endif()
  if(TARGET saltmarrow_assets)
    add_dependencies(${testName}_test saltmarrow_assets)
  endif()
  set_target_properties(${testName}_test PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
  set(home ${CMAKE_BINARY_DIR}/testhome/${testName})
  file(MAKE_DIRECTORY ${home})
  file(WRITE ${home}/.asoundrc "pcm.!default { type null }\n")
  add_test(NAME ${testName} COMMAND ${testName}_test WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
  file(STRINGS ${source} labels REGEX "^// ctest-label: ")
  list(TRANSFORM labels REPLACE "^// ctest-label: " "")
  file(STRINGS ${source} envs REGEX "^// ctest-env: ")
  list(TRANSFORM envs REPLACE "^// ctest-env: " "")
  # Wine runs one program at a time per prefix well enough; the tests share it in turn.
  set_tests_properties(${testName} PROPERTIES
    TIMEOUT 600
    LABELS "windows;${labels}"
    RESOURCE_LOCK wineprefix
    FIXTURES_REQUIRED wineprefix
    ENVIRONMENT "${wine_env};HOME=${home};SALTMARROW_TEST_HOME=${home};SDL_AUDIODRIVER=dummy;SALTMARROW_SOURCE_DIR=${CMAKE_SOURCE_DIR};SALTMARROW_BUILD_DIR=${CMAKE_BINARY_DIR};${envs}")
endforeach()

# Started by PlatformWindows_test as Explorer starts the game (no console, no standard
# handles); the test starts the game itself that way too.
add_executable(TellPlayerProgram ${CMAKE_CURRENT_SOURCE_DIR}/engine/platform/TellPlayerProgram.cpp)
target_link_libraries(TellPlayerProgram PRIVATE engine)
set_target_properties(TellPlayerProgram PROPERTIES WIN32_EXECUTABLE ON RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
add_dependencies(PlatformWindows_test TellPlayerProgram Saltmarrow)
