// Whole frames as a player sees them, drawn unpaced at 1280 x 720 by the shader renderer,
// the fixed-function renderer and, as a yardstick, SDL's own 2D renderer (its "opengl"
// driver, batching on, premultiplied blending) through a small Drawer adapter. The frames:
// the real title screen, a busy voyage frame (support/GameFrames.h) drawn straight from the
// atlases, standing and scrolling by fractions of a pixel, and the sea floor of the whale's
// ending.
//
// The three renderers take turns in blocks of frames so that they share whatever else the
// machine is doing; each reports wall and process CPU milliseconds per frame (the software
// rasteriser's threads are part of the process). Run under Xvfb with Mesa:
//   LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -s "-screen 0 1920x1200x24" build/bench/bench_drawing_frames
// SALTMARROW_BENCH_FRAMES sets the frames per renderer (default 2000).
#include "SDLRendererDrawer.h"

#include "drawing/GLESDrawer.h"
#include "drawing/GLImmediateDrawer.h"
#include "support/FakeApplication.h"
#include "support/GameFrames.h"
#include "title/TitleScreen.h"

#include <benchmark/benchmark.h>

#include <GL/glew.h>
#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int width = 1280;
constexpr int height = 720;

double processCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1.0e6;
}

double wallMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// One renderer with a window (and GL context) of its own, so no GL state leaks between them.
struct Contender {
    std::string name;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::shared_ptr<Drawer> drawer;
    double wall = 0.0;
    double cpu = 0.0;
    int frames = 0;

    void makeCurrent() const {
        if (context)
            SDL_GL_MakeCurrent(window, context);
    }
    void present() const {
        if (renderer)
            SDL_RenderPresent(renderer);
        else
            SDL_GL_SwapWindow(window);
    }
    void finish() const {
        if (renderer)
            SDL_RenderFlush(renderer);
        glFinish();
    }
};

struct Bench {
    std::vector<Contender> contenders;
    FakeApplication application;
    bool ok = false;

    Bench() {
        if (!std::getenv("DISPLAY") || SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            return;
        IMG_Init(IMG_INIT_PNG);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        for (const char* name : {"GLESDrawer", "GLImmediateDrawer"}) {
            Contender c;
            c.name = name;
            c.window = SDL_CreateWindow(name, 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
            c.context = c.window ? SDL_GL_CreateContext(c.window) : nullptr;
            if (!c.context)
                return;
            SDL_GL_SetSwapInterval(0);
            std::shared_ptr<GLDrawerBase> drawer;
            if (c.name == "GLESDrawer") {
                if (!GLESDrawer::isSupported())
                    return;
                drawer = std::make_shared<GLESDrawer>();
            } else {
                drawer = std::make_shared<GLImmediateDrawer>();
            }
            drawer->init(width, height, width, height, AspectMode::KeepRatio);
            testsupport::loadGamePictures(*drawer);
            c.drawer = drawer;
            contenders.push_back(c);
        }
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        Contender sdl;
        sdl.name = "SDL_Renderer";
        sdl.window =
            SDL_CreateWindow("SDL_Renderer", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        sdl.renderer = sdl.window ? SDL_CreateRenderer(sdl.window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
        if (!sdl.renderer)
            return;
        sdl.drawer = std::make_shared<SDLRendererDrawer>(sdl.renderer);
        testsupport::loadGamePictures(*sdl.drawer);
        contenders.push_back(sdl);
        ok = true;
    }
    ~Bench() {
        for (Contender& c : contenders) {
            c.makeCurrent();
            c.drawer.reset();
            if (c.renderer)
                SDL_DestroyRenderer(c.renderer);
            if (c.context)
                SDL_GL_DeleteContext(c.context);
            if (c.window)
                SDL_DestroyWindow(c.window);
        }
    }

    // Each contender draws `frames` frames, in interleaved blocks, finishing each block.
    void run(benchmark::State& state, const std::function<void(std::shared_ptr<Drawer>&, int)>& drawFrame) {
        const char* env = std::getenv("SALTMARROW_BENCH_FRAMES");
        const int frames = env ? std::atoi(env) : 2000;
        const int block = 50;
        for (Contender& c : contenders) {
            c.wall = c.cpu = 0.0;
            c.frames = 0;
            // Warm-up: first uploads, shader compiles, caches.
            c.makeCurrent();
            for (int i = 0; i < 10; ++i) {
                c.drawer->beginFrame();
                drawFrame(c.drawer, i);
                c.drawer->endFrame();
                c.present();
            }
            c.finish();
        }
        // SALTMARROW_BENCH_ONLY=<name> draws with one renderer alone (for profiling).
        const char* only = std::getenv("SALTMARROW_BENCH_ONLY");
        for (int done = 0; done < frames; done += block) {
            for (Contender& c : contenders) {
                if (only && c.name != only)
                    continue;
                c.makeCurrent();
                const double wall0 = wallMs(), cpu0 = processCpuMs();
                for (int i = 0; i < block && done + i < frames; ++i) {
                    c.drawer->beginFrame();
                    drawFrame(c.drawer, done + i);
                    c.drawer->endFrame();
                    c.present();
                    ++c.frames;
                }
                c.finish();
                c.wall += wallMs() - wall0;
                c.cpu += processCpuMs() - cpu0;
            }
        }
        if (only)
            return;
        const Contender& yardstick = contenders.back();
        for (const Contender& c : contenders) {
            state.counters[c.name + "_wall_ms"] = c.wall / c.frames;
            state.counters[c.name + "_cpu_ms"] = c.cpu / c.frames;
        }
        state.counters["GLES_cpu_vs_SDL"] =
            (contenders[0].cpu / contenders[0].frames) / (yardstick.cpu / yardstick.frames);
        state.counters["Immediate_cpu_vs_SDL"] =
            (contenders[1].cpu / contenders[1].frames) / (yardstick.cpu / yardstick.frames);
    }
};

Bench& bench() {
    static Bench b;
    return b;
}

void BM_TitleScreenFrame(benchmark::State& state) {
    Bench& b = bench();
    if (!b.ok) {
        state.SkipWithError("no OpenGL display (or no shader renderer)");
        return;
    }
    // The real title screen; its one fade-in is spent in the warm-up.
    TitleScreen title(&b.application, nullptr);
    for (auto _ : state)
        b.run(state, [&](std::shared_ptr<Drawer>& drawer, int) {
            title.update();
            title.draw(drawer, 0.0f);
        });
}
BENCHMARK(BM_TitleScreenFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

// The busy frame standing, and with the island, its animals, the periscope and the whale
// scrolling by fractions of a pixel, as under a real voyage's camera.
void BM_BusyVoyageFrame(benchmark::State& state, bool scrolling) {
    Bench& b = bench();
    if (!b.ok) {
        state.SkipWithError("no OpenGL display (or no shader renderer)");
        return;
    }
    testsupport::BusyVoyageFrame busy;
    for (auto _ : state)
        b.run(state, [&](std::shared_ptr<Drawer>& drawer, int frame) {
            busy.advance();
            busy.draw(drawer, frame, scrolling);
        });
}
BENCHMARK_CAPTURE(BM_BusyVoyageFrame, standing, false)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BusyVoyageFrame, scrolling, true)->Iterations(1)->Unit(benchmark::kMillisecond);

// The sea floor the whale's ending sinks to, with its creatures moving.
void BM_UnderseaFrame(benchmark::State& state) {
    Bench& b = bench();
    if (!b.ok) {
        state.SkipWithError("no OpenGL display (or no shader renderer)");
        return;
    }
    testsupport::UnderseaFrame undersea;
    for (auto _ : state)
        b.run(state, [&](std::shared_ptr<Drawer>& drawer, int) {
            undersea.advance();
            undersea.draw(drawer);
        });
}
BENCHMARK(BM_UnderseaFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
