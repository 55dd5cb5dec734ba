#include "sound/AudioDevice.h"

// A browser has no audio interfaces of its own to offer: SDL's device plays into the page.
std::shared_ptr<AudioDevice> createSystemAudioDevice() {
    return nullptr;
}
