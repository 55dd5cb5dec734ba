#!/usr/bin/env bash
# Checks the game as players get it: installed with `cmake --install` into a temporary
# prefix, and packed by CPack as a Debian package and unpacked with dpkg-deb. Each must
# start from its bin/ link to the title screen (with its sounds and font found), and the
# desktop file and AppStream metainfo must pass their validators.
# Usage: tools/check-install.sh [build folder]   (needs a display: tools/test.sh gives one)
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/test-env.sh
build="${1:-build-test}"
app=org.saltmarrow.Saltmarrow
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Starts `$1` in a small window with its own home folder and waits for the title screen.
starts_to_title() {
  local exe="$1" home="$work/home-$2" log pid
  mkdir -p "$home"
  HOME="$home" XDG_CONFIG_HOME="$home/.config" SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1 \
    "$exe" --window --debug -w 640 -h 360 --mute >/dev/null 2>&1 &
  pid=$!
  for _ in $(seq 600); do
    log="$(cat "$home"/VexleyDebugFile-*.txt 2>/dev/null || true)"
    if grep -q "New state created: TitleScreen" <<<"$log"; then break; fi
    if ! kill -0 "$pid" 2>/dev/null; then break; fi
    sleep 0.1
  done
  kill -TERM "$pid" 2>/dev/null || true
  wait "$pid" || { echo "FAIL: $exe did not end cleanly"; return 1; }
  log="$(cat "$home"/VexleyDebugFile-*.txt 2>/dev/null || true)"
  grep -q "New state created: TitleScreen" <<<"$log" || { echo "FAIL: $exe never reached the title screen"; return 1; }
  grep -q "Font JournalFont0 loaded." <<<"$log" || { echo "FAIL: $exe did not find its font"; return 1; }
  if grep -q "Could not find sound" <<<"$log"; then echo "FAIL: $exe did not find its sounds"; return 1; fi
  echo "ok: $exe starts to the title screen"
}

prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
[ -L "$prefix/bin/saltmarrow" ] || { echo "FAIL: no bin/saltmarrow link"; exit 1; }
for size in 16 22 24 32 48 64 128 256 512; do
  [ -f "$prefix/share/icons/hicolor/${size}x${size}/apps/$app.png" ] || { echo "FAIL: no ${size}px icon"; exit 1; }
done
[ -f "$prefix/share/icons/hicolor/scalable/apps/$app.svg" ] || { echo "FAIL: no scalable icon"; exit 1; }
desktop-file-validate "$prefix/share/applications/$app.desktop"
appstreamcli validate --no-net --explain "$prefix/share/metainfo/$app.metainfo.xml" >/dev/null
echo "ok: desktop file and metainfo validate"
starts_to_title "$prefix/bin/saltmarrow" prefix

(cd "$build" && cpack -G DEB -B "$work/package" >/dev/null)
deb="$(ls "$work"/package/*.deb)"
depends="$(dpkg-deb -f "$deb" Depends)"
grep -q "libsdl2" <<<"$depends" || { echo "FAIL: package depends on no SDL: $depends"; exit 1; }
echo "ok: $(basename "$deb") depends on: $depends"
dpkg-deb -x "$deb" "$work/root"
starts_to_title "$work/root/usr/bin/saltmarrow" package
