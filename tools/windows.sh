#!/usr/bin/env bash
# The Windows build, made here with the mingw-w64 cross compiler and tested under Wine:
#   tools/windows.sh            installs the cross compiler and Wine when missing, builds the
#                               third-party libraries when the cache lacks them, cross-builds
#                               the game and its tests in build-windows/, packs the zip there
#                               and runs the tests and the packaged game under Wine.
#   tools/windows.sh --libs     only the libraries (and the installs they need).
# SALTMARROW_WINDOWS_SOURCES names the folder holding the upstream source archives listed in
# tools/windows-sources.txt (default ../shared/third-party; a relative path is taken from the
# project's root). The libraries are cached under ${XDG_CACHE_HOME:-~/.cache}/saltmarrow/,
# keyed by the archives' hashes and the recipe.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
mode=all
case "${1:-}" in
  "") ;;
  --libs) mode=libs ;;
  *) echo "usage: tools/windows.sh [--libs]" >&2; exit 2 ;;
esac
stages_label=Windows
source tools/stages.sh

install_tools() {
  # The cross compiler and Wine (about 1.3 GB); GoogleTest's sources for the cross-built
  # tests; Xvfb and xdotool to run and drive the game; the journal font that ships with it.
  local wanted=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix mingw-w64-tools wine64 wine
                zip unzip cmake ninja-build pkg-config googletest libvorbis-dev xvfb xauth xdotool imagemagick
                $(cat tools/font-package.txt))
  install_missing "${wanted[@]}"
}

source tools/ccache-env.sh
sources="${SALTMARROW_WINDOWS_SOURCES:-../shared/third-party}"
case "$sources" in /*) ;; *) sources="$root/$sources" ;; esac
toolchain="$root/cmake/mingw-w64-x86_64.cmake"

check_sources() {
  [ -d "$sources" ] || { echo "No source archives at $sources (set SALTMARROW_WINDOWS_SOURCES)" >&2; return 1; }
  (cd "$sources" && sha256sum --quiet -c "$root/tools/windows-sources.txt")
}

# The key: what goes into the libraries (archives, recipe, toolchain file, compiler).
cache_key() {
  { cat tools/windows-sources.txt tools/windows-libs.sh "$toolchain"
    x86_64-w64-mingw32-g++-posix --version | head -1; } | sha256sum | cut -c1-16
}

libraries() {
  prefix="${XDG_CACHE_HOME:-$HOME/.cache}/saltmarrow/windows-$(cache_key)"
  if [ -f "$prefix/complete" ]; then
    echo "Libraries from the cache: $prefix"
    return 0
  fi
  source tools/windows-libs.sh
  build_windows_libraries "$sources" "$prefix" "$toolchain"
}

stage "tools (apt)" install_tools
stage "source archives (sha256)" check_sources
stage "libraries" libraries
[ "$mode" = libs ] && exit 0

build_game() {
  cmake -S . -B build-windows -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DSALTMARROW_WINDOWS_PREFIX="$prefix" \
    -DCMAKE_BUILD_TYPE=Release \
    -DSALTMARROW_BENCH=OFF >build-windows.configure.log 2>&1 || { cat build-windows.configure.log; return 1; }
  rm -f build-windows.configure.log
  cmake --build build-windows -j2
}

package() {
  cmake --build build-windows --target windows_package
  ls -l build-windows/Saltmarrow-*-windows-x86_64.zip
}

source tools/xvfb.sh
stop_display() { [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true; }
trap 'stop_display; finish' EXIT

wine_tests() {
  ensure_display || return 1
  export LIBGL_ALWAYS_SOFTWARE=1
  (cd build-windows && ctest --output-on-failure)
}

stage "game and tests (build-windows)" build_game
stage "package (zip)" package
stage "tests under Wine (ctest)" wine_tests
stage "packaged game under Wine" tools/windows-e2e.sh build-windows
