# Sourced by the scripts that need an X display. ensure_display starts Xvfb on a free display
# number when there is no display, exports DISPLAY, and leaves the server's process id in
# xvfb_pid (empty when none was started).
# Xvfb picks the number itself (-displayfd): it knows which are taken, also by servers this
# process cannot see in /tmp (another container or chroot on the same machine shares the
# abstract socket names), so two test runs never end up drawing on one display.
xvfb_pid=""
ensure_display() {
  [ -n "${DISPLAY:-}" ] && return 0
  local fifo n=""
  fifo="$(mktemp -u)"
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 1920x1200x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
  xvfb_pid=$!
  read -r -t 30 n <"$fifo" || true
  rm -f "$fifo"
  if [ -z "$n" ]; then
    echo "Could not start Xvfb" >&2
    return 1
  fi
  export DISPLAY=":$n"
}
