#!/usr/bin/env bash
# Installs the Debian packages the game, its tests and its benchmarks need. Only what is
# missing is installed; through sudo when not root.
set -euo pipefail

# evilwm: a window manager for the full-screen test (full screen is the window manager's
# business); librsvg2-bin renders the icon; desktop-file-utils, appstream and dpkg-dev
# (CPack's dependency finder, which needs file) check and build the installed game; clang and its runtime
# libraries build the fuzz targets (libFuzzer).
packages=(
  build-essential cmake pkg-config ccache
  libsdl2-dev libsdl2-image-dev libglew-dev libgl1-mesa-dev libglu1-mesa-dev libgl1-mesa-dri
  libfreetype-dev libvorbis-dev libogg-dev portaudio19-dev libasound2-dev
  libgtest-dev libgmock-dev libbenchmark-dev libsdl2-mixer-dev
  xvfb xauth xdotool vorbis-tools sox imagemagick
  evilwm librsvg2-bin desktop-file-utils appstream dpkg-dev file
  clang libclang-rt-14-dev
)
# The journal's handwriting font ships beside the executable as fonts/Janitor.ttf.
packages+=($(cat "$(dirname "$0")/font-package.txt" 2>/dev/null || true))

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
