// Drawing one journal page (300 characters, "JournalFont0" at size 28, maxWidth 332) with the
// fixed-function renderer, laid out every frame (drawText) and from a cache
// (drawTextCached), each frame finished with glFinish so the GL work is counted too.
// Needs a display: run under xvfb-run (Mesa's software renderer) like the display tests.
#include "BenchWindow.h"
#include "text_bench_font.h"

#include <benchmark/benchmark.h>

#include <SDL.h>
#include <GL/gl.h>

#include <cstdlib>
#include <memory>

namespace {

// A hidden window with a GL context and an initialised drawer holding the journal font.
class DrawBench {
  public:
    DrawBench() {
        if (!drawer)
            return;
        drawer->loadFont(L"Janitor", 28.0f, L"JournalFont0");
        fontLoaded = drawer->getImage(L"JournalFont0A") != nullptr;
    }
    bool ready(benchmark::State& state) const {
        if (!drawer)
            state.SkipWithError("no display or no OpenGL context (run under xvfb-run)");
        else if (!fontLoaded)
            state.SkipWithError("the journal font did not load");
        return drawer && fontLoaded;
    }

  private:
    BenchWindow gl;

  public:
    std::shared_ptr<GLImmediateDrawer>& drawer = gl.drawer;

  private:
    bool fontLoaded = false;
};

const TwoFloats textPos(700.0f, 102.0f);
const ThreeFloats black(0.0f, 0.0f, 0.0f);

void BM_DrawPageUncached(benchmark::State& state) {
    DrawBench bench;
    if (!bench.ready(state))
        return;
    for (auto _ : state) {
        bench.drawer->beginFrame();
        bench.drawer->drawText(benchJournalPage(), L"JournalFont0", textPos, 332.0f, 0, 1.0f, black, 1.0f);
        bench.drawer->endFrame();
        glFinish();
    }
}
// The software renderer rasterises on threads of its own, so wall time is what counts.
BENCHMARK(BM_DrawPageUncached)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_DrawPageCached(benchmark::State& state) {
    DrawBench bench;
    if (!bench.ready(state))
        return;
    std::vector<PlacedGlyph> cache;
    for (auto _ : state) {
        bench.drawer->beginFrame();
        bench.drawer->drawTextCached(benchJournalPage(), L"JournalFont0", cache, textPos, 332.0f, 0, 1.0f,
                                     black, 1.0f);
        bench.drawer->endFrame();
        glFinish();
    }
}
BENCHMARK(BM_DrawPageCached)->UseRealTime()->Unit(benchmark::kMillisecond);

// The frame alone, to subtract: clearing a 1280 x 720 window in software is not free.
void BM_EmptyFrame(benchmark::State& state) {
    DrawBench bench;
    if (!bench.ready(state))
        return;
    for (auto _ : state) {
        bench.drawer->beginFrame();
        bench.drawer->endFrame();
        glFinish();
    }
}
BENCHMARK(BM_EmptyFrame)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
