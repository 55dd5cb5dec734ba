#pragma once

#include "drawing/GLImmediateDrawer.h"

#include <SDL.h>

#include <cstdlib>
#include <memory>

// A hidden window with a GL context and an initialised fixed-function drawer, shared by the
// drawing benchmarks. `drawer` stays empty when there is no display to draw on.
struct BenchWindow {
    static constexpr int width = 1280;
    static constexpr int height = 720;

    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::shared_ptr<GLImmediateDrawer> drawer;
    bool videoStarted = false;

    BenchWindow() {
        if (!std::getenv("DISPLAY") || SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            return;
        videoStarted = true;
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        window = SDL_CreateWindow("bench", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!window)
            return;
        context = SDL_GL_CreateContext(window);
        if (!context)
            return;
        drawer = std::make_shared<GLImmediateDrawer>();
        drawer->init(width, height, width, height, AspectMode::KeepRatio);
    }
    ~BenchWindow() {
        drawer.reset();
        if (context)
            SDL_GL_DeleteContext(context);
        if (window)
            SDL_DestroyWindow(window);
        if (videoStarted)
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    BenchWindow(const BenchWindow&) = delete;
    BenchWindow& operator=(const BenchWindow&) = delete;
};
