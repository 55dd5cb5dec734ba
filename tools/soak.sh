#!/usr/bin/env bash
# Plays the real game for MINUTES under Xvfb with seeded random key presses: voyages
# started and left, the journal opened and shut, steering, drinking, mashing. Samples the
# game's resident memory every 10 s. Fails when the game crashes or stops by itself, when a
# sanitizer reports anything, or when memory keeps growing.
#   tools/soak.sh MINUTES SEED
# Plays the build in SOAK_BUILD (default: build-asan when it holds the game, else
# build-test). Everything goes to $SOAK_DIR (default build-soak/): memory.csv, the game's
# input recording (replay it with SALTMARROW_REPLAY to see a failure again), its debug log
# and any sanitizer report.
set -euo pipefail
cd "$(dirname "$0")/.."
minutes="${1:?usage: tools/soak.sh MINUTES SEED}"
seed="${2:?usage: tools/soak.sh MINUTES SEED}"
build="${SOAK_BUILD:-}"
if [ -z "$build" ]; then
  if [ -x build-asan/Saltmarrow ]; then build=build-asan; else build=build-test; fi
fi
game="$PWD/$build/Saltmarrow"
[ -x "$game" ] || { echo "soak: no game at $game; build it first" >&2; exit 2; }
out="$(realpath -m "${SOAK_DIR:-build-soak}")"
rm -rf "$out"
mkdir -p "$out/home"

source tools/xvfb.sh
source tools/test-env.sh
game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT
ensure_display || exit 1

(
  cd "$(dirname "$game")"
  HOME="$out/home" XDG_CONFIG_HOME="$out/home/.config" LIBGL_ALWAYS_SOFTWARE=1 \
  SDL_AUDIODRIVER=dummy SALTMARROW_SEED="$seed" SALTMARROW_RECORD="$out/voyage.rec" \
  ASAN_OPTIONS="log_path=$out/sanitizer:detect_leaks=1" \
  UBSAN_OPTIONS="log_path=$out/sanitizer:print_stacktrace=1" \
  LSAN_OPTIONS="suppressions=$PWD/../tools/lsan-suppressions.txt:print_suppressions=0" \
  exec "$game" --window --debug -w 1280 -h 720 >"$out/stdout.txt" 2>"$out/stderr.txt"
) &
game_pid=$!

for _ in $(seq 600); do
  grep -aqs "New state created: TitleScreen" "$out"/home/VexleyDebugFile-*.txt && break
  kill -0 "$game_pid" 2>/dev/null || break
  sleep 0.2
done
window="$(xdotool search --sync --pid "$game_pid" --name '^Saltmarrow$' | head -n 1)"

RANDOM="$seed"
press() { xdotool key --window "$window" --delay "${2:-60}" $1 >/dev/null 2>&1 || true; }
# The screen the game last changed to, from its debug log.
screen() { tac "$out"/home/VexleyDebugFile-*.txt 2>/dev/null | grep -a -m1 -o "New state created: [A-Za-z]*" || true; }
one_turn() {
  case $((RANDOM % 12)) in
    0) # Back to the title and out to sea again; on the title screen (a voyage that ended
       # by itself) Escape would quit, so only the way out to sea is taken there. A voyage
       # asks before it is left (a first Escape may only close the journal), so Escape is
       # pressed until the title shows, never once it does.
       for _ in 1 2 3; do screen | grep -q TitleScreen && break; press "Escape" 150; sleep 0.3; done
       press "space" ;;
    1) press "j" ;;                                # the journal, open or shut
    2|3) press "Left Left Up Right Down" 90 ;;     # steering
    4) press "space" ;;
    5) press "z x c" 120 ;;                        # laudanum and sea water
    6) press "j a b c d e f g space h i j" 40 ;;   # writing into the journal, then shutting it
    7) # mashing: a burst of keys as fast as they come
       keys=(space z x c j Left Right Up Down a s d f)
       burst=""
       for _ in $(seq 30); do burst="$burst ${keys[$((RANDOM % ${#keys[@]}))]}"; done
       press "$burst" 5 ;;
    8) press "F9 F10" ;;
    *) press "Up Up Right" 100 ;;
  esac
}

# Out to sea first: Escape on the title screen would end the game.
press "space"
sleep 1
echo "seconds,rss_kb" >"$out/memory.csv"
start=$(date +%s)
end=$((start + minutes * 60))
next_sample=$start
status=0
while [ "$(date +%s)" -lt "$end" ]; do
  if ! kill -0 "$game_pid" 2>/dev/null; then
    echo "soak: the game ended by itself after $(( $(date +%s) - start )) s" >&2
    status=1
    break
  fi
  now=$(date +%s)
  if [ "$now" -ge "$next_sample" ]; then
    rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$game_pid/status" 2>/dev/null || echo 0)
    echo "$((now - start)),$rss" >>"$out/memory.csv"
    next_sample=$((next_sample + 10))
  fi
  one_turn
  sleep 0.$((RANDOM % 5))
done

if [ "$status" -eq 0 ]; then
  kill -TERM "$game_pid"
  code=0
  wait "$game_pid" || code=$?
  game_pid=""
  [ "$code" -eq 0 ] || { echo "soak: the game exited with $code" >&2; status=1; }
else
  code=0
  wait "$game_pid" || code=$?
  game_pid=""
  echo "soak: exit code $code" >&2
fi
cp "$out"/home/VexleyDebugFile-*.txt "$out/debug-log.txt" 2>/dev/null || true

if grep -lqs -E "ERROR: |runtime error" "$out"/sanitizer*; then
  echo "soak: sanitizer report:" >&2
  head -60 "$out"/sanitizer* >&2
  status=1
fi

# Memory that keeps growing: the median of the last quarter of the samples against that of
# the second quarter (the first is start-up and the first voyage being built).
/usr/bin/python3 - "$out/memory.csv" <<'PY' || status=1
import csv, statistics, sys
rows = [(int(r["seconds"]), int(r["rss_kb"])) for r in csv.DictReader(open(sys.argv[1])) if int(r["rss_kb"]) > 0]
if len(rows) < 8:
    print(f"soak: only {len(rows)} memory samples; too few to judge growth")
    sys.exit(0)
q = len(rows) // 4
early = statistics.median(v for _, v in rows[q:2 * q]) / 1024
late = statistics.median(v for _, v in rows[-q:]) / 1024
peak = max(v for _, v in rows) / 1024
print(f"soak: resident memory {early:.0f} MB (second quarter) -> {late:.0f} MB (last quarter), peak {peak:.0f} MB, {len(rows)} samples")
if late > early * 1.15 and late - early > 25:
    print("soak: memory keeps growing")
    sys.exit(1)
PY
if [ "$status" -eq 0 ]; then echo "soak: passed ($minutes min, seed $seed)"; else echo "soak: FAILED; see $out" >&2; fi
exit $status
