#!/usr/bin/env bash
# The web build: the game as WebAssembly, made with Debian's Emscripten and tried in Chromium.
#   tools/web.sh            installs Emscripten, Chromium and node when missing, builds the
#                           third-party libraries when the cache lacks them, then the later
#                           stages (the game, its package, the browser tests).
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

# The later stages go here, each as a `stage "NAME" FUNCTION` line in the order they run:
# the game and its tests built into build-web/ (its configure finds the libraries through
# $prefix: see the notes in tools/web-libs.sh), the package, and the tests in Chromium.
