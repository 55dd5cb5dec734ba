/*
 * Paces the main loop and counts the frames drawn. setUpVsync records whether the swap interval
 * was accepted, and configure passes that with the screen's refresh rate to the pacer, so it has
 * to run after setUpVsync. From then on rest ends a turn by sleeping for as long as the pacer
 * says, or for a fixed spell when nothing was drawn.
 */
#include "SDL2.0Backend/SDL2.0FramePacing.h"

#include "app/GameState.h"
#include "helper/DebugFile.h"
#include "platform/Platform.h"

#include <chrono>
#include <cstdlib>
#include <cstring>

namespace {

double secondsNow() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

// How long a hidden window's loop sleeps between turns: the game goes on at a walk.
constexpr auto hiddenRest = std::chrono::milliseconds(50);

} // namespace

void SDL2_0FramePacing::setUpVsync() {
    vsyncOn = SDL_GL_SetSwapInterval(1) == 0;
    if (vsyncOn)
        LOG(L"SDL2.0Application: VSync is on.");
    else
        LOG(L"SDL2.0Application: Could not set vertical sync.");
}

void SDL2_0FramePacing::configure(SDL_Window* window) {
    int refreshRate = 0;
    if (window) {
        SDL_DisplayMode mode{};
        const int display = SDL_GetWindowDisplayIndex(window);
        // A failed display lookup falls back to display 0; if the mode cannot be read either, the
        // pacer is given a rate of 0.
        if (SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) == 0)
            refreshRate = mode.refresh_rate;
    }
    const char* uncapped = std::getenv("SALTMARROW_UNCAPPED_FRAMES");
    // Unset, empty and "0" all count as no; another value, such as "1", counts as yes.
    pacer.configure(vsyncOn, refreshRate, uncapped && *uncapped && std::strcmp(uncapped, "0") != 0);
    if (pacer.isCapped())
        LOG(L"SDL2.0Application: No vertical sync; drawing at most " << 1.0 / pacer.getPeriod()
                                                                     << L" frames per second.");
    else if (!vsyncOn)
        LOG(L"SDL2.0Application: No vertical sync; frames are not capped.");
}

void SDL2_0FramePacing::rest(bool drew) {
    if (!drew) {
        platform::restBetweenTurns(std::chrono::duration<double>(hiddenRest).count());
        return;
    }
    const double wait = pacer.waitAfterFrame(secondsNow());
    platform::restBetweenTurns(wait);
}

void SDL2_0FramePacing::logFrameRate(GameState* state) {
    const double now = secondsNow();
    // The first call finds frameCountStart at 0 and logs nothing, but starts the count.
    if (state && frameCountStart > 0.0 && now > frameCountStart)
        LOG(L"SDL2.0Application: " << state->getName() << L" drew " << framesDrawn << L" frames in "
                                   << now - frameCountStart << L" seconds.");
    framesDrawn = 0;
    frameCountStart = now;
}
