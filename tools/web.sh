#!/usr/bin/env bash
# The web build: the game as WebAssembly, made with Debian's Emscripten and tried in Chromium.
#   tools/web.sh            installs Emscripten, Chromium and node when missing, builds the
#                           third-party libraries when the cache lacks them, builds the game
#                           in build-web/, packs its zip there, prints what a browser
#                           downloads, and tests the page in headless Chromium (replaying
#                           recordings made on Linux against the Linux build's end).
#   tools/web.sh --libs     only the installs and the libraries.
# SALTMARROW_WEB_SOURCES names the folder holding the upstream source archives (default
# ../shared/third-party; a relative path is taken from the project's root); their hashes
# are those in tools/windows-sources.txt. The libraries are cached under
# ${XDG_CACHE_HOME:-~/.cache}/saltmarrow/web-KEY/, keyed by the archives' hashes, the recipe,
# the SDL patch and the compiler.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
mode=all
case "${1:-}" in
  "") ;;
  --libs) mode=libs ;;
  *) echo "usage: tools/web.sh [--libs]" >&2; exit 2 ;;
esac
stages_label=web
source tools/stages.sh

install_tools() {
  # Emscripten (with its clang, lld and binaryen), Chromium for the browser tests, and the
  # build tools the libraries' CMake builds use.
  local wanted=(emscripten chromium cmake ninja-build pkg-config patch xz-utils)
  # node and npm only when there are none: a node installed from elsewhere (with its own
  # npm) must not be swapped for Debian's older one.
  command -v node >/dev/null || wanted+=(nodejs)
  command -v npm >/dev/null || wanted+=(npm)
  install_missing "${wanted[@]}"
}

sources="${SALTMARROW_WEB_SOURCES:-../shared/third-party}"
case "$sources" in /*) ;; *) sources="$root/$sources" ;; esac
source tools/web-libs.sh

check_sources() {
  [ -d "$sources" ] || { echo "No source archives at $sources (set SALTMARROW_WEB_SOURCES)" >&2; return 1; }
  local list
  list="$(web_sources_list)" || return 1
  (cd "$sources" && sha256sum --quiet -c - <<<"$list")
}

emscripten_env() {
  source tools/web-env.sh && emcc --version | sed -n 1p
}

# The key: what goes into the libraries (archives, recipe, SDL patch, compiler).
cache_key() {
  { web_sources_list; cat tools/web-libs.sh tools/web/SDL2-em-js-deps.patch
    emcc --version | sed -n 1p; } | sha256sum | cut -c1-16
}

libraries() {
  prefix="${XDG_CACHE_HOME:-$HOME/.cache}/saltmarrow/web-$(cache_key)"
  if [ -f "$prefix/complete" ]; then
    echo "Libraries from the cache: $prefix"
    return 0
  fi
  build_web_libraries "$sources" "$prefix"
}

stage "tools (apt)" install_tools
stage "source archives (sha256)" check_sources
stage "Emscripten (environment)" emscripten_env
stage "libraries" libraries
[ "$mode" = libs ] && exit 0

# The game in build-web/, its package, and the tests in Chromium.
source tools/ccache-env.sh
source tools/xvfb.sh
stop_display() { [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true; }
trap 'stop_display; finish' EXIT
export CMAKE_BUILD_PARALLEL_LEVEL=2

build_game() {
  # The libraries are found in the cache's prefix: CMake's packages through the find root,
  # the pkg-config files (SDL2_image, Vorbis) through PKG_CONFIG_LIBDIR.
  PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig" emcmake cmake -S . -B build-web -G Ninja \
    -DCMAKE_BUILD_TYPE=Release \
    -DSALTMARROW_WEB_PREFIX="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_CROSSCOMPILING_EMULATOR="/usr/bin/node;--no-experimental-fetch" \
    -DSALTMARROW_TESTS=OFF -DSALTMARROW_BENCH=OFF >build-web.configure.log 2>&1 ||
    { cat build-web.configure.log; return 1; }
  rm -f build-web.configure.log
  cmake --build build-web -j2
}

package() {
  cmake --build build-web --target web_package
  ls -l build-web/Saltmarrow-*-web.zip
}

# What a player's browser downloads, gzip-compressed as web servers send it.
download_size() {
  local file total=0 size
  for file in index.html saltmarrow-page.js saltmarrow.svg Saltmarrow.js Saltmarrow.wasm Saltmarrow.data; do
    size=$(gzip -9 -c "build-web/$file" | wc -c)
    printf '  %-22s %9d bytes raw, %9d gzip\n' "$file" "$(stat -c %s "build-web/$file")" "$size"
    total=$((total + size))
  done
  printf '  %-22s %31d gzip (%s MB)\n' "all" "$total" "$(awk "BEGIN { printf \"%.2f\", $total / 1048576 }")"
}

# The "Voyage ended" line the Linux build logs for a recording (the game as tools/test.sh
# builds it in build-test/, built here when missing).
linux_end_line() { # linux_end_line RECORDING
  local recording="$1" home log pid line=""
  home="$(mktemp -d)"
  (
    export HOME="$home" XDG_CONFIG_HOME="$home/.config" SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1
    export SALTMARROW_REPLAY="$recording" SALTMARROW_REPLAY_SPEED=8
    exec build-test/Saltmarrow --window -w 640 -h 360 --debug --mute
  ) >/dev/null 2>&1 &
  pid=$!
  for _ in $(seq 1800); do
    log="$(ls -t "$home"/VexleyDebugFile-*.txt 2>/dev/null | head -1)"
    if [ -n "$log" ]; then
      line="$(grep -a -o 'GamePlayState: Voyage ended: .*' "$log" | tr -d '\r' | head -1)"
      [ -n "$line" ] && break
    fi
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.5
  done
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  rm -rf "$home"
  [ -n "$line" ] && echo "$line"
}

browser_tests() {
  ensure_display || return 1
  if [ ! -x build-test/Saltmarrow ]; then
    cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DSALTMARROW_TESTS=OFF >/dev/null
    cmake --build build-test -j2 --target Saltmarrow
  fi
  (cd tools/web-test && npm ci --no-audit --no-fund --loglevel=error) || return 1
  # The sea god's voyage of the Linux tests, and the voyage the Windows script recorded live
  # on Linux and replayed under Wine, when that script ran before this one.
  local replays=() recording line
  for recording in tests/data/recordings/seagod-2026.rec build-windows/e2e/voyage.rec; do
    [ -f "$recording" ] || continue
    line="$(linux_end_line "$PWD/$recording")" || { echo "The Linux build logged no end for $recording" >&2; return 1; }
    echo "Linux: $recording: $line"
    replays+=("$PWD/$recording" "$line")
  done
  node tools/web-test/web-test.cjs build-web "${replays[@]}"
}

stage "game (build-web)" build_game
stage "package (zip)" package
stage "download size" download_size
stage "tests in Chromium" browser_tests
