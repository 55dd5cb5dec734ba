#pragma once

#include <SDL.h>

// Switches the window between full screen (the desktop's mode, so the screen keeps its own
// resolution) and a window, coming back to the window's size from before.
class SDL2_0FullScreen {
  public:
    // Logs what it did or why it could not.
    void toggle(SDL_Window* window);

  private:
    // The window's size before it went full screen; 0 when it started so.
    int windowedWidth = 0;
    int windowedHeight = 0;
};
