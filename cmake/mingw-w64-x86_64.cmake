# Cross-compiling for 64-bit Windows with Debian's mingw-w64 (the posix threads flavour,
# which std::thread and std::mutex need).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(SALTMARROW_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${SALTMARROW_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${SALTMARROW_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${SALTMARROW_MINGW_TRIPLE}-windres)
set(PKG_CONFIG_EXECUTABLE ${SALTMARROW_MINGW_TRIPLE}-pkg-config CACHE FILEPATH "")

# Libraries and headers come from the cross sysroot and from the third-party libraries
# built by tools/windows.sh (SALTMARROW_WINDOWS_PREFIX), never from the build machine; its
# programs still run the build.
set(CMAKE_FIND_ROOT_PATH /usr/${SALTMARROW_MINGW_TRIPLE} ${SALTMARROW_WINDOWS_PREFIX})
if(SALTMARROW_WINDOWS_PREFIX)
  list(APPEND CMAKE_PREFIX_PATH ${SALTMARROW_WINDOWS_PREFIX})
  set(ENV{PKG_CONFIG_LIBDIR} ${SALTMARROW_WINDOWS_PREFIX}/lib/pkgconfig)
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Cross-built programs (the tests) run through Wine. wine64 itself is not on PATH.
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/wine)
