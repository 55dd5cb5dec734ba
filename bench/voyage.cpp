// The voyage's own costs, each beside a yardstick measured in the same run: building a
// voyage (it happens inside the frame in which the title screen hands over) against
// building the title screen; one update step of a voyage under sail against one of the
// title screen; and drawing a busy voyage frame (an island with its animals and props, the
// ship, the whale in the air, hearts and the little journal) against drawing the title
// screen, through the real fixed-function drawer. Drawing needs a display (xvfb-run).
#include "BenchWindow.h"
#include "game/GameResources.h"
#include "resources/LoadingScreen.h"
#include "support/VoyageFixture.h"
#include "title/TitleScreen.h"

#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <ctime>

namespace {

double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void BM_BuildVoyage(benchmark::State& state) {
    FakeApplication application;
    auto sounder = std::make_shared<FakeSounder>();
    uint32_t seed = 1;
    for (auto _ : state) {
        setRandomState(seed++);
        GamePlayState voyage(&application, sounder);
        benchmark::DoNotOptimize(&voyage);
    }
}
BENCHMARK(BM_BuildVoyage)->Unit(benchmark::kMicrosecond);

void BM_BuildTitleScreen(benchmark::State& state) {
    FakeApplication application;
    auto sounder = std::make_shared<FakeSounder>();
    for (auto _ : state) {
        TitleScreen title(&application, sounder);
        benchmark::DoNotOptimize(&title);
    }
}
BENCHMARK(BM_BuildTitleScreen)->Unit(benchmark::kMicrosecond);

// Sails right from the start; a voyage that has come to its end is replaced by a new one
// outside the timing, so every measured step is one of a voyage under way.
void BM_VoyageUpdateStep(benchmark::State& state) {
    auto voyage = std::make_unique<Voyage>(1);
    auto setSail = [](Voyage& v) {
        v.closeJournal();
        v.press(L"P1Right");
    };
    setSail(*voyage);
    uint32_t seed = 1;
    for (auto _ : state) {
        voyage->state->update();
        if (voyage->ship().getX() > 14000.0f) {
            state.PauseTiming();
            voyage = std::make_unique<Voyage>(++seed);
            setSail(*voyage);
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_VoyageUpdateStep);

void BM_TitleScreenUpdateStep(benchmark::State& state) {
    FakeApplication application;
    TitleScreen title(&application, std::make_shared<FakeSounder>());
    for (auto _ : state)
        title.update();
}
BENCHMARK(BM_TitleScreenUpdateStep);

// Every picture of the game loaded into the bench window's drawer by a real loading screen.
struct LoadedGame {
    BenchWindow gl;
    FakeApplication application;
    std::shared_ptr<Drawer> drawer;

    LoadedGame() {
        if (!gl.drawer)
            return;
        drawer = gl.drawer;
        addGameResources(application.resources);
        LoadingScreen loading(&application, std::make_shared<FakeSounder>());
        for (int frame = 0; frame < 1000 && application.stateChanges.empty(); ++frame) {
            loading.update();
            loading.draw(drawer, 0.0f);
        }
    }
};

LoadedGame& loadedGame() {
    static LoadedGame game;
    return game;
}

// Main-thread CPU and wall time of one frame: beginFrame, the state's draw, endFrame and
// glFinish, so the software rasteriser's work shows in the wall time.
template <typename DrawState> void drawFrames(benchmark::State& state, DrawState& drawn) {
    LoadedGame& game = loadedGame();
    if (!game.drawer) {
        state.SkipWithError("no OpenGL display");
        return;
    }
    // A few frames first, so textures and cached layouts are in place.
    for (int i = 0; i < 5; ++i) {
        game.drawer->beginFrame();
        drawn.draw(game.drawer, 0.0f);
        game.drawer->endFrame();
    }
    glFinish();
    double cpu = 0.0;
    for (auto _ : state) {
        const double start = cpuSeconds();
        game.drawer->beginFrame();
        drawn.draw(game.drawer, 0.0f);
        game.drawer->endFrame();
        glFinish();
        cpu += cpuSeconds() - start;
    }
    state.counters["cpu_ms_per_frame"] =
        benchmark::Counter(cpu * 1000.0 / static_cast<double>(state.iterations()));
}

void BM_DrawBusyVoyageFrame(benchmark::State& state) {
    Voyage voyage(2026);
    voyage.closeJournal();
    // Beside island 1 as the whale leaps: animals, props, the whale and the ship in view.
    voyage.ship().setX(2560.0f);
    voyage.step(60);
    drawFrames(state, *voyage.state);
}
BENCHMARK(BM_DrawBusyVoyageFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// The heaviest screens of a voyage: the octopus with its four arms beside an island, and the
// sea god's head, mouth and open jaw at the end (the fist stands 6,000 pixels earlier, so the
// two never share a screen).
// The ship at rest in the bottom lane at x, where nothing can reach it.
void drawVoyageAt(benchmark::State& state, float shipX) {
    Voyage voyage(2026);
    voyage.closeJournal();
    voyage.steerToLane(6);
    voyage.ship().setX(shipX);
    voyage.step(2);
    drawFrames(state, *voyage.state);
}

void BM_DrawOctopusFrame(benchmark::State& state) {
    drawVoyageAt(state, 8700.0f);
}
BENCHMARK(BM_DrawOctopusFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DrawSeaGodFrame(benchmark::State& state) {
    drawVoyageAt(state, 13300.0f);
}
BENCHMARK(BM_DrawSeaGodFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DrawTitleScreenFrame(benchmark::State& state) {
    FakeApplication application;
    TitleScreen::fadeLevel() = 0.0f;
    TitleScreen title(&application, std::make_shared<FakeSounder>());
    drawFrames(state, title);
}
BENCHMARK(BM_DrawTitleScreenFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
