#!/usr/bin/env bash
# Renders the application icon's hicolor sizes from its one drawing, assets/icon/saltmarrow.svg,
# into assets/icon/hicolor/<size>x<size>/apps/. The PNGs are committed, so building and
# installing the game needs no SVG renderer; run this after changing the drawing. (The
# drawing itself is installed as the scalable size, see cmake/Install.cmake.)
# Needs rsvg-convert (Debian package librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")/.."
source=assets/icon/saltmarrow.svg
name=org.saltmarrow.Saltmarrow
for size in 16 22 24 32 48 64 128 256 512; do
  dir=assets/icon/hicolor/${size}x${size}/apps
  mkdir -p "$dir"
  rsvg-convert --width "$size" --height "$size" "$source" --output "$dir/$name.png"
done
echo "Icon rendered into assets/icon/hicolor/"
# The Windows executable's icon: the sizes Windows shows, packed into one .ico file.
tools/pack_ico.py assets/windows/saltmarrow.ico \
  $(for size in 16 24 32 48 64 128 256; do echo "assets/icon/hicolor/${size}x${size}/apps/$name.png"; done)
echo "Windows icon packed into assets/windows/saltmarrow.ico"
