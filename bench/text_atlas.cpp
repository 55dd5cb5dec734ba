// Building the journal font's glyph atlas (what loadFont costs on the loading screen), and
// adding one missing glyph to it (what the first "é" of a page costs while drawing).
#include "drawing/FreetypeFontAtlas.h"
#include "text_bench_font.h"

#include <benchmark/benchmark.h>

namespace {

void BM_BuildAtlasSize28(benchmark::State& state) {
    const std::wstring path = benchJournalFontPath();
    for (auto _ : state) {
        GlyphMap glyphs;
        FreetypeFontAtlas atlas(path, 28.0f, glyphs, L"JournalFont0");
        if (glyphs.size() != 97) {
            state.SkipWithError("the journal font did not load");
            break;
        }
        benchmark::DoNotOptimize(atlas.data);
    }
}
BENCHMARK(BM_BuildAtlasSize28)->Unit(benchmark::kMillisecond);

void BM_RenderMissingGlyph(benchmark::State& state) {
    const std::wstring path = benchJournalFontPath();
    GlyphMap glyphs;
    FreetypeFontAtlas atlas(path, 28.0f, glyphs, L"JournalFont0");
    const AtlasSubImage* sub = nullptr;
    std::unique_ptr<unsigned char[]> pixels;
    int32_t width = 0, height = 0;
    bool newPage = false;
    for (auto _ : state) {
        atlas.renderMissingGlyph(L'\u00e9', glyphs, sub, pixels, width, height, newPage);
        if (!sub) {
            state.SkipWithError("could not render the glyph");
            break;
        }
        benchmark::DoNotOptimize(pixels.get());
    }
}
BENCHMARK(BM_RenderMissingGlyph)->Unit(benchmark::kMicrosecond);

} // namespace
