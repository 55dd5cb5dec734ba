# Sourced by the build scripts: the compiler cache keys on paths inside the project, not on
# where the clone lies, so a fresh clone in another folder (as CI makes) finds what an
# earlier build here compiled. Debug builds embed the working folder in their debug
# information; sharing the cache across clones means those paths may name another clone.
export CCACHE_BASEDIR="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export CCACHE_NOHASHDIR=1
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-20G}"
