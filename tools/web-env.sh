# Sourced by the web build's scripts: makes Debian's Emscripten usable from a shell.
#   - emcc's JavaScript half needs the acorn parser, which Debian keeps in /usr/share/nodejs.
#   - Debian freezes Emscripten's cache under /usr/share/emscripten/cache: any library that
#     it lacks (a libc variant, GL with other settings) could never be built there. We keep
#     a writable copy of it (made once) and point EM_CONFIG at a config file of our own
#     that names it.
# Afterwards emcc, em++, emcmake and emar are on PATH and work for the current user.
web_env_emscripten=/usr/share/emscripten
if [ ! -f "$web_env_emscripten/emscripten-version.txt" ]; then
  echo "Emscripten is not installed ($web_env_emscripten): run tools/web.sh --libs" >&2
  return 1
fi
case ":$PATH:" in
  *":/usr/bin:"*) ;;
  *) export PATH="/usr/bin:$PATH" ;;
esac
command -v emcmake >/dev/null || export PATH="$web_env_emscripten:$PATH"
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

# One copy per Emscripten version: an upgraded package brings a cache of its own.
web_env_dir="${XDG_CACHE_HOME:-$HOME/.cache}/saltmarrow/emscripten/$(tr -d '"\n' <"$web_env_emscripten/emscripten-version.txt")"
if [ ! -f "$web_env_dir/cache.copied" ]; then
  echo "Copying Emscripten's cache to $web_env_dir/cache (once)"
  mkdir -p "$web_env_dir"
  rm -rf "$web_env_dir/cache" "$web_env_dir/cache.partial"
  # Copied whole, not linked: files linked to the system's copy would be changed in place.
  cp -a "$web_env_emscripten/cache" "$web_env_dir/cache.partial" &&
    mv "$web_env_dir/cache.partial" "$web_env_dir/cache" &&
    touch "$web_env_dir/cache.copied" || { echo "Could not copy Emscripten's cache" >&2; return 1; }
fi
# Debian's settings (LLVM's place and version suffix, node), then ours; a later assignment
# wins, the file being read as Python. Written anew each time, so a changed Debian config
# carries through.
{
  cat "$web_env_emscripten/.emscripten"
  printf '\n# Saltmarrow: a writable cache of our own.\n'
  printf "CACHE = '%s'\n" "$web_env_dir/cache"
  printf "FROZEN_CACHE = False\n"
} >"$web_env_dir/config.tmp"
if cmp -s "$web_env_dir/config.tmp" "$web_env_dir/config"; then
  rm -f "$web_env_dir/config.tmp"
else
  mv "$web_env_dir/config.tmp" "$web_env_dir/config"
fi
export EM_CONFIG="$web_env_dir/config"
unset web_env_dir web_env_emscripten
