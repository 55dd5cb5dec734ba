# Sourced by the build scripts that run in stages (tools/windows.sh, tools/web.sh): each
# stage is timed, a failing one stops the script, and the times are printed at its end,
# however it ends. Set stages_label (what the run builds) before sourcing.
started=$SECONDS
timings=()
finish() {
  echo "== Stage times ($stages_label)"
  printf '%s\n' "${timings[@]}"
  printf '%-36s %5d s\n' "total" $((SECONDS - started))
}
trap finish EXIT
stage() { # stage NAME COMMAND...: runs one stage, notes its time, stops the script on failure
  local name="$1" t0=$SECONDS
  shift
  echo "== $name"
  if "$@"; then
    timings+=("$(printf '%-36s %5d s  ok' "$name" $((SECONDS - t0)))")
  else
    timings+=("$(printf '%-36s %5d s  FAILED' "$name" $((SECONDS - t0)))")
    exit 1
  fi
}

install_missing() { # install_missing PACKAGE...: installs from Debian those not installed yet
  local missing=() package
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
