#!/usr/bin/env bash
# Runs a command on an X server of its own: own-display.sh COMMAND [ARGS...]
# The end-to-end tests that find the game's window by its name, give it the keyboard focus
# and photograph it would need the shared display to themselves; each on its own server,
# they run beside the rest of the suite instead of one after another.
set -uo pipefail
unset DISPLAY
source "$(dirname "$0")/xvfb.sh"
ensure_display || exit 1
"$@"
status=$?
kill "$xvfb_pid" 2>/dev/null
wait "$xvfb_pid" 2>/dev/null
exit $status
