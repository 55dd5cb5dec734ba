#include "SDL2.0Backend/SDL2.0FullScreen.h"

#include "helper/DebugFile.h"

#include <algorithm>

void SDL2_0FullScreen::toggle(SDL_Window* window) {
    const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
    if (!full) {
        SDL_GetWindowSize(window, &windowedWidth, &windowedHeight);
        if (SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
            LOG(L"SDL2.0Application: Could not switch to full screen: " << SDL_GetError());
            return;
        }
        LOG(L"SDL2.0Application: Switched to full screen.");
        return;
    }
    if (SDL_SetWindowFullscreen(window, 0) != 0) {
        LOG(L"SDL2.0Application: Could not switch to a window: " << SDL_GetError());
        return;
    }
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window));
    if (windowedWidth <= 0 || windowedHeight <= 0) {
        // Started in full screen, so the only window size there is fills the screen: a
        // full screen with a title bar. Three quarters of the screen it is.
        SDL_DisplayMode desktop{};
        if (SDL_GetDesktopDisplayMode(display, &desktop) == 0) {
            windowedWidth = desktop.w * 3 / 4;
            windowedHeight = desktop.h * 3 / 4;
        }
    }
    if (windowedWidth > 0 && windowedHeight > 0) {
        SDL_SetWindowSize(window, windowedWidth, windowedHeight);
        SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED_DISPLAY(display),
                              SDL_WINDOWPOS_CENTERED_DISPLAY(display));
    }
    LOG(L"SDL2.0Application: Switched to a window.");
}
