// A new player's first seconds: the real loading screen loads every picture, the font and
// the sounds of the game into the shader renderer at 1280 x 720, fades out and hands over to
// the real title screen, which then fades in. Reported per run:
//   first_frame_ms            the window's first frame (Mesa compiles its drawing code for it;
//                             nothing spins yet),
//   longest_loading_frame_ms  the worst later frame of the loading screen (a frame over
//                             16.7 ms is a visible stutter of the spiralling grid),
//   loading_frames_over_16ms  how many later loading frames missed a 60 Hz refresh,
//   start_to_title_ms         from the drawer's start to the title screen fully faded in,
//   loading_frames            frames the loading screen drew.
// Paced as the game paces itself when the swap interval is refused (each frame starts a
// 60 Hz period after the last one, or at once when it ran over), and unpaced (every frame
// as fast as it goes). Each both with the pictures decoded ahead on a worker (ahead:1, as the
// game runs) and decoded inside their frames (ahead:0, as the loading screen used to), which
// is the yardstick measured in the same run. Run under Xvfb with Mesa:
//   LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -s "-screen 0 1920x1200x24" build/bench/bench_loading
#include "resources/LoadingScreen.h"
#include "SDL2.0Backend/SDL2.0Thread.h"
#include "drawing/GLESDrawer.h"
#include "platform/Platform.h"
#include "sound/GenericFileSounder.h"
#include "game/GameResources.h"
#include "support/FakeApplication.h"
#include "title/TitleScreen.h"

#include <benchmark/benchmark.h>

#include <GL/glew.h>
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct LoadingRun {
    double firstFrame = 0.0;
    double longestFrame = 0.0;
    int slowFrames = 0;
    int loadingFrames = 0;
    double startToTitle = 0.0;
    double titleFadeIn = 0.0;
};

// One whole run in a fresh window and drawer, so every picture is decoded and uploaded again.
bool loadOnce(bool paced, bool ahead, LoadingRun& run) {
    const int width = 1280;
    const int height = 720;
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_Window* window = SDL_CreateWindow("loading", 0, 0, width, height, SDL_WINDOW_OPENGL);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context || !GLESDrawer::isSupported()) {
        if (context)
            SDL_GL_DeleteContext(context);
        if (window)
            SDL_DestroyWindow(window);
        return false;
    }
    SDL_GL_SetSwapInterval(0);
    {
        // From the drawer's start: whatever it prepares before the first frame counts too.
        const Clock::time_point start = Clock::now();
        auto gles = std::make_shared<GLESDrawer>();
        gles->init(width, height, width, height, AspectMode::KeepRatio);
        std::shared_ptr<Drawer> drawer = gles;
        FakeApplication application;
        addGameResources(application.resources);
        auto sounder = std::make_shared<GenericFileSounder>();
        TitleScreen::fadeLevel() = 1.0f;

        // SALTMARROW_BENCH_VERBOSE=1 lists every loading frame's time.
        const bool listFrames = std::getenv("SALTMARROW_BENCH_VERBOSE") != nullptr;
        const auto period = std::chrono::microseconds(16667);
        Clock::time_point nextFrame = start;
        auto frame = [&](GameState& state) {
            if (paced) {
                std::this_thread::sleep_until(nextFrame);
                nextFrame = std::max(nextFrame + period, Clock::now());
            }
            const Clock::time_point frameStart = Clock::now();
            drawer->beginFrame();
            state.draw(drawer, 0.0f);
            drawer->endFrame();
            SDL_GL_SwapWindow(window);
            glFinish();
            return msSince(frameStart);
        };

        {
            LoadingScreen loading(&application, sounder);
            loading.setDecodeAhead(ahead);
            while (application.stateChanges.empty() && run.loadingFrames < 100000) {
                const double ms = frame(loading);
                if (listFrames)
                    std::printf("loading frame %d: %.1f ms\n", run.loadingFrames, ms);
                if (run.loadingFrames == 0) {
                    run.firstFrame = ms;
                } else {
                    run.longestFrame = std::max(run.longestFrame, ms);
                    run.slowFrames += ms > 1000.0 / 60.0 ? 1 : 0;
                }
                ++run.loadingFrames;
            }
        }
        TitleScreen title(&application, sounder);
        const Clock::time_point titleStart = Clock::now();
        while (TitleScreen::fadeLevel() > 0.0f) {
            title.update();
            frame(title);
        }
        run.titleFadeIn = msSince(titleStart);
        run.startToTitle = msSince(start);
        drawer.reset();
    }
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    return true;
}

// Runs one load in a child process of its own, so that every run starts as cold as the
// game does (nothing of an earlier run's memory to reuse). False when it could not draw.
bool loadInFreshProcess(bool paced, bool ahead, LoadingRun& run) {
    int channel[2];
    if (pipe(channel) != 0)
        return false;
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        // The game's own set-up, as its main() does it (the loading screen of before did
        // without the allocator setting).
        if (ahead)
            platform::keepFreedHeapMemory();
        static SDL2_0Thread::SDL2_0Creator threads;
        Thread::setCreator(&threads);
        LoadingRun result;
        bool ok = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        if (ok) {
            IMG_Init(IMG_INIT_PNG);
            ok = loadOnce(paced, ahead, result);
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        }
        const bool written =
            ok && write(channel[1], &result, sizeof result) == static_cast<ssize_t>(sizeof result);
        std::fflush(stdout);
        _exit(written ? 0 : 1);
    }
    close(channel[1]);
    bool got = false;
    if (child > 0) {
        got = read(channel[0], &run, sizeof run) == static_cast<ssize_t>(sizeof run);
        int status = 0;
        waitpid(child, &status, 0);
    }
    close(channel[0]);
    return got;
}

void BM_LoadingToTitle(benchmark::State& state) {
    const bool paced = state.range(0) != 0;
    const bool ahead = state.range(1) != 0;
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display to draw on");
        return;
    }
    LoadingRun run;
    for (auto _ : state) {
        run = LoadingRun();
        if (!loadInFreshProcess(paced, ahead, run)) {
            state.SkipWithError("no OpenGL context with the shader renderer");
            break;
        }
    }
    state.counters["first_frame_ms"] = run.firstFrame;
    state.counters["longest_loading_frame_ms"] = run.longestFrame;
    state.counters["loading_frames_over_16ms"] = run.slowFrames;
    state.counters["loading_frames"] = run.loadingFrames;
    state.counters["start_to_title_ms"] = run.startToTitle;
    state.counters["title_fade_in_ms"] = run.titleFadeIn;
}
BENCHMARK(BM_LoadingToTitle)
    ->ArgNames({"paced", "ahead"})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Iterations(1)
    ->Repetitions(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
