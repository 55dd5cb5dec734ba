#!/usr/bin/env bash
# The packaged Windows game under Wine, as a player meets it (run by tools/windows.sh):
#   tools/windows-e2e.sh [BUILD]     BUILD defaults to build-windows
# 1. The zip is unpacked into a fresh Wine prefix, into a folder whose name is not ASCII, and
#    the game is started from another working folder. It must reach the title screen, write
#    config.txt (byte-order mark, CR LF) and keyconfig.txt under %APPDATA%\Saltmarrow, save a
#    picture on F12 and quit with exit code 0 on Escape.
# 2. A seeded voyage is recorded by the Linux build (build-test/, built when missing) and
#    replayed by the Windows build: both must build the same world and end the voyage with
#    the same "GamePlayState: Voyage ended: ..." line.
# The pictures the game saved (title, voyage) stay in BUILD/e2e/ to be looked at.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
build="${1:-build-windows}"
zip="$(ls "$root/$build"/Saltmarrow-*-windows-x86_64.zip)"
package="$(basename "$zip" .zip)"
work="$root/$build/e2e"
rm -rf "$work"
mkdir -p "$work/home" "$work/elsewhere"

source tools/xvfb.sh
cleanup() {
  wineserver -k 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT
ensure_display
export LIBGL_ALWAYS_SOFTWARE=1
export HOME="$work/home" WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# Without a sound card Wine's drivers find no device; a null ALSA device lets them open.
printf 'pcm.!default { type null }\n' >"$HOME/.asoundrc"
wineserver() { /usr/bin/wineserver "$@"; }
wine() { /usr/bin/wine "$@"; }

fail() {
  echo "FAILED: $*" >&2
  local log
  log="$(latest_log)"
  [ -n "$log" ] && tail -40 "$log" >&2
  exit 1
}

wine wineboot -i >/dev/null 2>&1
wineserver -w
windows_folder() { winepath -u "$(wine cmd /c "echo %$1%" 2>/dev/null | tr -d '\r')" 2>/dev/null; }
profile="$(windows_folder USERPROFILE)"
appdata="$(windows_folder APPDATA)"
[ -d "$profile" ] && [ -d "$appdata" ] || fail "no profile or application-data folder in the new prefix"

games="$WINEPREFIX/drive_c/Spiele Zoë ☂"
mkdir -p "$games"
unzip -q "$zip" -d "$games"
exe="$(winepath -w "$games/$package/Saltmarrow.exe")"

latest_log() { ls -t "$profile"/VexleyDebugFile-*.txt 2>/dev/null | head -1 || true; }
log_has() { local log; log="$(latest_log)"; [ -n "$log" ] && grep -q -- "$1" "$log"; }
wait_for() { # wait_for SECONDS TEXT: until the newest debug log holds TEXT
  local until=$((SECONDS + $1))
  while ! log_has "$2"; do
    [ $SECONDS -ge $until ] && return 1
    sleep 0.5
  done
}
game_window() { xdotool search --sync --name '^Saltmarrow$' | head -1; }
key() { # key NAME... : typed into the game's window
  local window
  window="$(game_window)"
  xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
  xdotool key --delay 120 "$@"
}
wait_exit() { # wait_exit PID SECONDS: the game's exit code, or fails on a hang
  local until=$((SECONDS + $2))
  while kill -0 "$1" 2>/dev/null; do
    [ $SECONDS -ge $until ] && { kill "$1"; fail "the game did not quit"; }
    sleep 0.5
  done
  wait "$1"
}
pictures() { find "$profile" "$HOME" -name 'Saltmarrow-*.png' -newer "$1" 2>/dev/null | head -1; }

echo "-- first start: title screen, settings files, F12, Escape"
(cd "$work/elsewhere" && exec /usr/bin/wine "$exe" --window -w 960 -h 540 --debug) &
game=$!
wait_for 120 "New state created: TitleScreen" || fail "the title screen never came"
touch "$work/before-title"
sleep 2
key F12
for _ in $(seq 40); do [ -n "$(pictures "$work/before-title")" ] && break; sleep 0.5; done
title_picture="$(pictures "$work/before-title")"
[ -n "$title_picture" ] || fail "F12 saved no picture"
cp "$title_picture" "$work/title.png"
key Escape
code=0
wait_exit "$game" 60 || code=$?
[ "$code" -eq 0 ] || fail "the game quit with exit code $code"

check_settings_file() {
  local file="$appdata/Saltmarrow/$1"
  [ -f "$file" ] || fail "no $1 under %APPDATA%\\Saltmarrow"
  [ "$(head -c3 "$file" | od -An -tx1 | tr -d ' ')" = efbbbf ] || fail "$1 does not start with the byte-order mark"
  local lines crlf
  lines="$(wc -l <"$file")"
  crlf="$(grep -c $'\r$' "$file" || true)"
  [ "$lines" -gt 0 ] && [ "$lines" -eq "$crlf" ] || fail "$1: $crlf of $lines lines end in CR LF"
  echo "$1: $lines lines, byte-order mark, CR LF"
}
check_settings_file config.txt
check_settings_file keyconfig.txt

echo "-- a seeded voyage recorded on Linux, replayed on Windows"
linux_game="$root/build-test/Saltmarrow"
if [ ! -x "$linux_game" ]; then
  cmake -S "$root" -B "$root/build-test" -DCMAKE_BUILD_TYPE=Debug >/dev/null
  cmake --build "$root/build-test" -j2 --target Saltmarrow
fi
linux_home="$work/linux-home"
mkdir -p "$linux_home"
recording="$work/voyage.rec"
linux_log() { ls -t "$linux_home"/VexleyDebugFile-*.txt 2>/dev/null | head -1; }
(
  export HOME="$linux_home" XDG_CONFIG_HOME="$linux_home/.config" SDL_AUDIODRIVER=dummy
  export ALSA_CONFIG_PATH="$root/tools/alsa-null.conf" SALTMARROW_SEED=2026 SALTMARROW_RECORD="$recording"
  "$linux_game" --window -w 960 -h 540 --debug --mute &
  pid=$!
  until [ -n "$(linux_log)" ] && grep -q "New state created: TitleScreen" "$(linux_log)"; do sleep 0.5; done
  send() { xdotool search --sync --pid "$pid" --name '^Saltmarrow$' windowfocus --sync key --delay 150 "$@"; }
  hold() { xdotool search --sync --pid "$pid" --name '^Saltmarrow$' windowfocus --sync "$@"; }
  # The voyage opens on the journal's first page: Escape shuts it, then the ship sails right
  # past islands and whatever the sea sends, changing lanes on the way.
  send space; sleep 2.5
  send Escape; sleep 1
  hold keydown Right
  for lanes in "Up Up" "Down" "Down Down" "Up" "Up Up" "Down"; do
    sleep 4
    send $lanes
  done
  sleep 4
  hold keyup Right
  sleep 1
  # Escape shuts the journal if it is open, then leaves the voyage; at the title it quits.
  for _ in $(seq 10); do
    kill -0 "$pid" 2>/dev/null || break
    send Escape || true
    sleep 2
  done
  wait "$pid"
) || fail "the Linux recording run failed"
linux_end="$(grep -a -o 'GamePlayState: Voyage ended: .*' "$(linux_log)" | tr -d '\r' | head -1)"
[ -n "$linux_end" ] || fail "the Linux voyage logged no end"
cp "$(linux_log)" "$work/linux.log"

echo "Linux:   $linux_end"
rm -f "$profile"/VexleyDebugFile-*.txt
(cd "$work/elsewhere" && SALTMARROW_REPLAY="$(winepath -w "$recording")" \
   exec /usr/bin/wine "$exe" --window -w 960 -h 540 --debug) &
game=$!
# A picture of the voyage under way, taken of the screen: no key reaches the replay.
wait_for 120 "New state created: GamePlayState" || fail "the replay never started the voyage"
sleep 15
import -window "$(game_window)" "$work/voyage.png" || true
code=0
wait_exit "$game" 240 || code=$?
[ "$code" -eq 0 ] || fail "the replaying game quit with exit code $code"
cp "$(latest_log)" "$work/windows.log"
grep -q "The replay has gone its own way" "$work/windows.log" && fail "the replay went its own way on Windows"
windows_end="$(grep -a -o 'GamePlayState: Voyage ended: .*' "$work/windows.log" | tr -d '\r' | head -1)"
echo "Windows: $windows_end"
[ "$linux_end" = "$windows_end" ] || fail "the voyage ended differently on Windows"
echo "The packaged game works under Wine; pictures in $work (title.png, voyage.png)"
