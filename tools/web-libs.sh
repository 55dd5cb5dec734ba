# Sourced by tools/web.sh: the recipe for the third-party libraries of the web build
# (WebAssembly, made with Debian's Emscripten). The cache key covers this file, so a change
# to any step here rebuilds the libraries. tools/web-env.sh must have been sourced first.
#
# build_web_libraries SOURCES PREFIX
#   unpacks the upstream archives found in SOURCES, builds them with emcmake and installs
#   them into PREFIX. Everything is static (a web page links one module) and single-threaded:
#   no -pthread anywhere, since a threaded module needs cross-origin isolation headers from
#   whatever server hosts the game. Emscripten's own "ports" are never used; they download.
#
# What a build against PREFIX needs (after sourcing tools/web-env.sh):
#   PKG_CONFIG_LIBDIR=PREFIX/lib/pkgconfig emcmake cmake ... \
#     -DCMAKE_PREFIX_PATH=PREFIX -DCMAKE_FIND_ROOT_PATH=PREFIX \
#     -DCMAKE_CROSSCOMPILING_EMULATOR="/usr/bin/node;--no-experimental-fetch"
#   (Emscripten's toolchain file searches only its sysroot unless PREFIX is a find root;
#   emcmake's own emulator passes node a flag that node 20 refuses.) The link needs
#   -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=["$autoResumeAudioContext","$dynCall"], which SDL's
#   audio backend would have named itself on a newer Emscripten (see tools/web/); CMake
#   mangles the "$", so it goes in a response file (@file). GLES2 through SDL_GL_* wants
#   -sFULL_ES2=1 -sMAX_WEBGL_VERSION=1.

# The upstream archives the web build uses. Their hashes are the Windows build's, read from
# tools/windows-sources.txt (one list of pinned archives for the project); only these lines
# enter the web cache's key, so a change to a Windows-only archive leaves it alone.
web_archives=(SDL2-2.30.12 SDL2_image-2.6.3 freetype-2.13.3 libogg-1.3.5 libvorbis-1.3.7)
web_sources_list() { # the lines of tools/windows-sources.txt for web_archives
  local name
  for name in "${web_archives[@]}"; do
    grep -E "^[0-9a-f]{64}  $name\.tar\.xz\$" "$(dirname "${BASH_SOURCE[0]}")/windows-sources.txt" ||
      { echo "tools/windows-sources.txt has no hash for $name" >&2; return 1; }
  done
}

web_lib() { # web_lib NAME-VERSION [cmake options...]
  local name="$1" source build t0=$SECONDS
  shift
  # Each library's own stamp: a run that was stopped goes on where it stopped.
  [ -f "$prefix/built-$name" ] && return 0
  echo "-- $name"
  source="$work/src/$name"
  build="$work/build/$name"
  rm -rf "$source" "$build"
  mkdir -p "$work/src" "$build"
  tar -xf "$sources/$name.tar.xz" -C "$work/src"
  case "$name" in
    SDL2-*)
      patch -p1 -s -d "$source" <"$web_patch" || return 1
      # A newer SDL may use the macro in a file the patch does not know.
      local unguarded
      unguarded="$(grep -rl 'EM_JS_DEPS(' "$source/src" | xargs -r grep -L '#ifndef EM_JS_DEPS' || true)"
      [ -z "$unguarded" ] || { echo "EM_JS_DEPS without a guard in: $unguarded" >&2; return 1; }
      ;;
  esac
  # The find paths let a library find the ones built before it (vorbis finds ogg, SDL2_image
  # finds SDL2) inside the prefix, where Emscripten's toolchain file would look only in its
  # own sysroot.
  emcmake cmake -S "$source" -B "$build" -G Ninja \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS_RELEASE="$web_lib_flags" \
    -DCMAKE_CXX_FLAGS_RELEASE="$web_lib_flags" \
    -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DCMAKE_POSITION_INDEPENDENT_CODE=OFF \
    -DBUILD_SHARED_LIBS=OFF \
    "$@" >"$build/configure.log" 2>&1 || { cat "$build/configure.log"; return 1; }
  cmake --build "$build" -j2 >"$build/build.log" 2>&1 || { tail -50 "$build/build.log"; return 1; }
  cmake --install "$build" >>"$build/build.log" 2>&1 || { tail -50 "$build/build.log"; return 1; }
  # The licence texts travel with the game's package.
  mkdir -p "$prefix/licences/$name"
  local licence
  for licence in COPYING COPYING.txt LICENSE LICENSE.txt LICENSE.TXT docs/LICENSE.TXT docs/FTL.TXT; do
    [ -f "$source/$licence" ] && cp "$source/$licence" "$prefix/licences/$name/"
  done
  rm -rf "$source" "$build"
  touch "$prefix/built-$name"
  echo "-- $name: $((SECONDS - t0)) s"
}

build_web_libraries() {
  local sources="$1" prefix="$2" work
  local web_patch
  web_patch="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/web/SDL2-em-js-deps.patch"
  # The entry counts only once its stamp "complete" is written, at the very end: an
  # interrupted build leaves no half-filled entry that a later run would trust.
  mkdir -p "$prefix"
  # A stopped run's unpacked sources are of no use to this one (its stamps say what is done).
  rm -rf "${prefix}".work.*
  work="$(mktemp -d "${prefix}.work.XXXXXX")"
  # The same rounding as the desktop builds: no fused multiply-adds that one build makes and
  # another not. -O2 rather than -Os: the libraries are a small part of the download, and
  # the mixer's decoding runs every frame.
  local web_lib_flags="-O2 -DNDEBUG -ffp-contract=off"

  # SDL with only what the game uses on a page: the Emscripten video backend (WebGL through
  # SDL_GL_*), events, keyboard, game controllers (the Gamepad API), audio (Web Audio),
  # timers. No threads (the generic thread stubs), no SDL_Renderer (the game draws with its
  # own GL), no haptics, sensors, power or HIDAPI. The fewer subsystems, the fewer checks at
  # configure time, each of which is a whole emcc run.
  web_lib SDL2-2.30.12 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON \
    -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF -DSDL_RENDER=OFF -DSDL_HAPTIC=OFF -DSDL_SENSOR=OFF \
    -DSDL_POWER=OFF -DSDL_HIDAPI=OFF -DSDL_LOADSO=OFF -DSDL_CPUINFO=OFF -DSDL_ATOMIC=OFF \
    -DSDL_LOCALE=OFF -DSDL_MISC=OFF -DSDL_DISKAUDIO=OFF -DSDL_DUMMYAUDIO=OFF -DSDL_OFFSCREEN=OFF \
    -DSDL_OPENGL=OFF -DSDL_OPENGLES=ON -DSDL_CCACHE=OFF -DSDL_LIBC=ON || return 1
  # PNG through stb_image (no libpng or zlib); PNG saving (screenshots) uses the miniz that
  # SDL2_image carries in its own sources. JPEG costs nothing more with stb and the game asks
  # IMG_Init for it, so it stays; every other format is off.
  web_lib SDL2_image-2.6.3 \
    -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF \
    -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNG_SAVE=ON -DSDL2IMAGE_JPG=ON -DSDL2IMAGE_JPG_SAVE=OFF \
    -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JXL=OFF \
    -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF \
    -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
    -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF || return 1
  web_lib freetype-2.13.3 \
    -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON || return 1
  # libogg learns its integer types by compiling probes and reading the sizes out of the
  # binaries, which fails with Emscripten's output; wasm32's sizes are fixed, so they are
  # given here (the HAVE_ variables tell CMake the checks were made).
  local size sizes=(INT16=2 UINT16=2 U_INT16=2 INT32=4 UINT32=4 U_INT32=4 INT64=8
                    SHORT=2 INT=4 LONG=4 LONG_LONG=8) ogg_sizes=()
  for size in "${sizes[@]}"; do
    ogg_sizes+=("-D${size%=*}_SIZE=${size#*=}" "-DHAVE_${size%=*}_SIZE=TRUE")
  done
  web_lib libogg-1.3.5 -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF "${ogg_sizes[@]}" || return 1
  web_lib libvorbis-1.3.7 -DBUILD_TESTING=OFF || return 1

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
  rm -rf "$work"
  touch "$prefix/complete"
}
