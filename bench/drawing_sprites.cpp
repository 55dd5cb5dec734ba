// Drawing N sprites per frame from one atlas, the way the play state draws its entities:
// beginFrame, N drawImage calls cycling through the atlas's sub-images, endFrame, then
// glFinish so the renderer's work is counted too. Needs a display (run under xvfb-run).
#include "BenchWindow.h"

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <string>
#include <vector>

namespace {

constexpr int atlasSide = 1024;
constexpr int cellsPerRow = 8; // 64 sub-images of 128 x 128

class GridAtlas : public TextureAtlas {
  public:
    GridAtlas() {
        for (int i = 0; i < cellsPerRow * cellsPerRow; ++i) {
            const float cell = 1.0f / cellsPerRow;
            table.push_back(AtlasSubImage{L"Sprite" + std::to_wstring(i), L"BenchAtlas",
                                          (i % cellsPerRow) * cell, (i / cellsPerRow) * cell, cell, cell});
            names.push_back(table.back().name);
        }
        subImageCount = static_cast<int32_t>(table.size());
        subImages = table.data();
    }
    std::vector<AtlasSubImage> table;
    std::vector<std::wstring> names;
};

struct Scene {
    BenchWindow gl;
    std::shared_ptr<GLImmediateDrawer>& drawer = gl.drawer;
    GridAtlas atlas;

    Scene() {
        if (!drawer)
            return;
        const size_t bytes = static_cast<size_t>(atlasSide) * atlasSide * 4;
        std::unique_ptr<unsigned char[]> pixels(new unsigned char[bytes]);
        for (size_t i = 0; i < bytes; ++i)
            pixels[i] = static_cast<unsigned char>(i * 7);
        drawer->loadTextureAtlas(ImageData(std::move(pixels), atlasSide, atlasSide), atlas);
    }
};

Scene& scene() {
    static Scene s;
    return s;
}

// range(0): sprites per frame; range(1): their scale in percent (sets the fill cost).
void BM_SpritesPerFrame(benchmark::State& state) {
    Scene& s = scene();
    if (!s.drawer) {
        state.SkipWithError("no OpenGL display");
        return;
    }
    const int count = static_cast<int>(state.range(0));
    const float scale = static_cast<float>(state.range(1)) / 100.0f;
    const ThreeFloats white(1, 1, 1);
    for (auto _ : state) {
        s.drawer->beginFrame();
        for (int i = 0; i < count; ++i) {
            const TwoFloats pos(static_cast<float>((i * 37) % 1200), static_cast<float>((i * 53) % 650));
            s.drawer->drawImage(s.atlas.names[static_cast<size_t>(i) % s.atlas.names.size()], pos,
                                TwoFloats(scale, scale), white, 1.0f);
        }
        s.drawer->endFrame();
        glFinish();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * count);
    state.counters["frames_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SpritesPerFrame)
    ->Args({100, 50})
    ->Args({1000, 50})
    ->Args({10000, 50})
    ->Args({1000, 10})
    ->UseRealTime() // the software renderer rasterises on threads of its own
    ->Unit(benchmark::kMillisecond);

} // namespace
