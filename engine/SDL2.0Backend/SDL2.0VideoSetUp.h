#pragma once

#include <SDL.h>

#include <string>

// The steps of setting up SDL's video for the game's window that need nothing of the
// application: the pixel format asked of OpenGL, the check for a real display, and the
// window's fit to what the driver draws.

// SDL's last error as text for the player.
std::wstring sdlErrorText();

// Asks OpenGL for the desktop's colour depth, a depth buffer and double buffering (before the
// window is made). Logs what was not taken.
void requestGLPixelFormat();

// Why the video driver SDL settled on will not do ("" when it will): SDL falls back to
// drivers that draw into memory when no display answers.
std::wstring unseenVideoDriverReason();

// Shrinks a window whose drawable is larger than the OpenGL driver draws (its context
// current); `width` and `height` are its size in points, updated when it shrinks.
void fitWindowToDriver(SDL_Window* window, int& width, int& height);
