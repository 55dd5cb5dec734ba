# Sourced by tools/windows.sh: the recipe for the third-party libraries of the Windows build.
# The cache key covers this file, so a change to any step here rebuilds the libraries.
#
# build_windows_libraries SOURCES PREFIX TOOLCHAIN
#   unpacks the upstream archives found in SOURCES, cross-builds them with TOOLCHAIN and
#   installs them into PREFIX. SDL2 is a DLL (it ships beside the game); the rest are static.

windows_lib() { # windows_lib NAME-VERSION [cmake options...]
  local name="$1" source build
  shift
  # Each library's own stamp: a run that was stopped goes on where it stopped.
  [ -f "$prefix/built-$name" ] && return 0
  echo "-- $name"
  source="$work/src/$name"
  build="$work/build/$name"
  mkdir -p "$work/src" "$build"
  tar -xf "$sources/$name.tar.xz" -C "$work/src"
  cmake -S "$source" -B "$build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DSALTMARROW_WINDOWS_PREFIX="$prefix" \
    -DCMAKE_C_FLAGS="$windows_lib_flags" \
    -DCMAKE_CXX_FLAGS="$windows_lib_flags" \
    "$@" >"$build/configure.log" 2>&1 || { cat "$build/configure.log"; return 1; }
  cmake --build "$build" -j2 >"$build/build.log" 2>&1 || { tail -50 "$build/build.log"; return 1; }
  cmake --install "$build" >>"$build/build.log" 2>&1 || { tail -50 "$build/build.log"; return 1; }
  # The licence texts travel with the game's package.
  mkdir -p "$prefix/licences/$name"
  local licence
  for licence in COPYING COPYING.txt LICENSE LICENSE.txt LICENSE.TXT docs/LICENSE.TXT docs/FTL.TXT \
                 doc/glew.txt doc/mesa.txt doc/khronos.txt; do
    [ -f "$source/$licence" ] && cp "$source/$licence" "$prefix/licences/$name/"
  done
  rm -rf "$source" "$build"
  touch "$prefix/built-$name"
}

build_windows_libraries() {
  local sources="$1" prefix="$2" toolchain="$3" work
  # The entry counts only once its stamp "complete" is written, at the very end: an
  # interrupted build leaves no half-filled entry that a later run would trust.
  mkdir -p "$prefix"
  work="$(mktemp -d "${prefix}.work.XXXXXX")"
  # The same rounding everywhere: no fused multiply-adds that one build makes and another not.
  local windows_lib_flags="-ffp-contract=off"

  windows_lib SDL2-2.30.12 -DSDL_SHARED=ON -DSDL_STATIC=OFF -DSDL_TEST=OFF || return 1
  windows_lib SDL2_image-2.6.3 -DBUILD_SHARED_LIBS=OFF \
    -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_BACKEND_WIC=OFF -DSDL2IMAGE_VENDORED=OFF \
    -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF \
    -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF || return 1
  windows_lib freetype-2.13.3 -DBUILD_SHARED_LIBS=OFF \
    -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON || return 1
  windows_lib libogg-1.3.5 -DBUILD_SHARED_LIBS=OFF -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF || return 1
  windows_lib libvorbis-1.3.7 -DBUILD_SHARED_LIBS=OFF -DBUILD_TESTING=OFF || return 1
  windows_lib portaudio-19.7.0 -DPA_BUILD_SHARED=OFF -DPA_BUILD_STATIC=ON \
    -DPA_USE_WMME=ON -DPA_USE_DS=ON -DPA_USE_WASAPI=ON \
    -DPA_USE_WDMKS=OFF -DPA_USE_WDMKS_DEVICE_INFO=OFF -DPA_USE_ASIO=OFF || return 1
  windows_lib glew-cmake-2.2.0 -Dglew-cmake_BUILD_STATIC=ON -Dglew-cmake_BUILD_SHARED=OFF \
    -DONLY_LIBS=ON || return 1

  # A static SDL2_image installs no pkg-config file; the game asks pkg-config for it.
  cat >"$prefix/lib/pkgconfig/SDL2_image.pc" <<'PC'
prefix=${pcfiledir}/../..
libdir=${prefix}/lib
includedir=${prefix}/include

Name: SDL2_image
Description: image loading library for Simple DirectMedia Layer
Version: 2.6.3
Requires: sdl2 >= 2.0.9
Libs: -L${libdir} -lSDL2_image
Cflags: -I${includedir}/SDL2
PC
  # A static PortAudio needs the Windows audio and COM libraries after it.
  sed -i 's/^Libs: \(.*\)$/Libs: \1 -lwinmm -ldsound -lole32 -luuid -lsetupapi/' "$prefix/lib/pkgconfig/portaudio-2.0.pc"
  # CMake's GLEW module trusts a config file named glew-config.cmake; glew-cmake installs
  # one under another name, without the GLEW::GLEW target or the static define.
  cat >"$prefix/lib/cmake/glew/glew-config.cmake" <<'CONFIG'
get_filename_component(_glew_prefix "${CMAKE_CURRENT_LIST_DIR}/../../.." ABSOLUTE)
if(NOT TARGET GLEW::GLEW)
  add_library(GLEW::GLEW STATIC IMPORTED)
  set_target_properties(GLEW::GLEW PROPERTIES
    IMPORTED_CONFIGURATIONS RELEASE
    IMPORTED_LOCATION "${_glew_prefix}/lib/libglew.a"
    IMPORTED_LOCATION_RELEASE "${_glew_prefix}/lib/libglew.a"
    IMPORTED_LINK_INTERFACE_LIBRARIES_RELEASE "opengl32"
    INTERFACE_INCLUDE_DIRECTORIES "${_glew_prefix}/include"
    INTERFACE_COMPILE_DEFINITIONS GLEW_STATIC
    INTERFACE_LINK_LIBRARIES opengl32)
endif()
set(GLEW_VERSION 2.2.0)
CONFIG
  rm -rf "$work"
  touch "$prefix/complete"
}
