#pragma once

#include "app/FramePacer.h"

#include <SDL.h>

#include <cstdint>

class GameState;

// The loop's rhythm around the window: vertical sync when the driver takes it, otherwise a
// rest between frames one refresh period long (FramePacer), a longer rest while the window
// is hidden, and the log's count of the frames each screen drew.
class SDL2_0FramePacing {
  public:
    // Asks for vertical sync on the current OpenGL context; logs whether it was taken.
    void setUpVsync();
    // Follows the refresh rate of the screen the window is on (at start, and when the
    // window moves to another screen).
    void configure(SDL_Window* window);
    // Rests after a turn: a frame period less the frame's work when one was drawn, a
    // walking pace when the window is hidden.
    void rest(bool drew);

    void frameDrawn() { ++framesDrawn; }
    // Logs the frames drawn since the last call under the name of `state` (when there is
    // one and a count had begun), and starts counting again.
    void logFrameRate(GameState* state);

  private:
    bool vsyncOn = false; // the swap interval was accepted
    FramePacer pacer;
    uint64_t framesDrawn = 0;
    double frameCountStart = 0.0;
};
