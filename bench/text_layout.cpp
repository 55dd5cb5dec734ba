// Laying out one journal page (300 characters at maxWidth 332, as the journal's text column)
// with the real font's glyph metrics: the work drawText repeats every frame and
// drawTextCached does once.
#include "drawing/FreetypeFontAtlas.h"
#include "drawing/TextLayout.h"
#include "text_bench_font.h"

#include <benchmark/benchmark.h>

namespace {

void BM_LayoutJournalPage(benchmark::State& state) {
    GlyphMap glyphs;
    FreetypeFontAtlas atlas(benchJournalFontPath(), 28.0f, glyphs, L"JournalFont0");
    if (glyphs.empty()) {
        state.SkipWithError("the journal font did not load");
        return;
    }
    const std::wstring& page = benchJournalPage();
    TextLayout layout;
    for (auto _ : state) {
        const std::vector<PlacedGlyph>& placed =
            layout.layout(page, glyphs, 332.0f, 1.0f, 0, L"JournalFont0", nullptr);
        benchmark::DoNotOptimize(placed.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(page.size()));
    state.counters["glyphs"] = static_cast<double>(layout.getGlyphs().size());
}
BENCHMARK(BM_LayoutJournalPage)->Unit(benchmark::kMicrosecond);

} // namespace
