// What a desktop program does where a browser page differs (PlatformWeb.cpp): it owns its
// loop and its threads, and its files are where the player can reach them.
#include "platform/Platform.h"

#include <chrono>
#include <thread>

namespace platform {

int runLoop(std::function<bool()> turn, std::function<int()> finish) {
    while (turn()) {
    }
    return finish();
}

bool threadsAvailable() {
    return true;
}

void restBetweenTurns(double seconds) {
    if (seconds > 0.0)
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

void offerFileToPlayer(const std::string&) {}

void mirrorLogText(const std::string&) {}

} // namespace platform
