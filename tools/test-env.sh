# Sourced by the test scripts, so that what they start does not depend on the machine's
# desktop: ALSA reads tools/alsa-null.conf alone (a default output that swallows everything;
# see there why), and PortAudio's look for JACK never starts a JACK server. The ctest entries
# get the same from tests/CMakeLists.txt.
export ALSA_CONFIG_PATH="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/alsa-null.conf"
export JACK_NO_START_SERVER=1
