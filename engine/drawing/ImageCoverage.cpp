// Where each picture has anything to show, measured once when it is loaded (or ahead on a
// loading thread): the shader renderer leaves out what a picture cannot change and blends
// only where it is not opaque.
#include "drawing/ImageCoverage.h"

#include <algorithm>
#include <cmath>
#include <vector>

ImageCoverage ImageCoverage::measure(const unsigned char* pixels, int stride, int x, int y, int width,
                                     int height) {
    ImageCoverage coverage;
    if (pixels == nullptr || width <= 0 || height <= 0)
        return coverage;
    int left = width, right = -1, top = height, bottom = -1;
    int opaqueFirst = -1, opaqueLast = -1, opaqueRun = -1; // the longest run of opaque rows
    // The largest opaque rectangle, row by row: each column's run of opaque pixels ending
    // in this row is a bar; the largest rectangle under the bars is found with a stack.
    std::vector<int> bars(static_cast<size_t>(width) + 1, 0);
    std::vector<int> stack;
    long bestArea = 0;
    int bestLeft = 0, bestRight = 0, bestTop = 0, bestBottom = 0; // right and bottom exclusive
    for (int row = 0; row < height; ++row) {
        const unsigned char* p = pixels + (static_cast<size_t>(y + row) * stride + x) * 4u;
        bool anything = false;
        bool opaque = true;
        for (int column = 0; column < width; ++column) {
            const unsigned char alpha = p[column * 4 + 3];
            if (alpha != 0) {
                anything = true;
                left = std::min(left, column);
                right = std::max(right, column);
            }
            opaque = opaque && alpha == 255;
            bars[static_cast<size_t>(column)] = alpha == 255 ? bars[static_cast<size_t>(column)] + 1 : 0;
        }
        stack.clear();
        for (int column = 0; column <= width; ++column) { // bars[width] stays 0: the end
            const int bar = bars[static_cast<size_t>(column)];
            while (!stack.empty() && bars[static_cast<size_t>(stack.back())] >= bar) {
                const int barHeight = bars[static_cast<size_t>(stack.back())];
                stack.pop_back();
                const int start = stack.empty() ? 0 : stack.back() + 1;
                const long area = static_cast<long>(barHeight) * (column - start);
                if (area > bestArea) {
                    bestArea = area;
                    bestLeft = start;
                    bestRight = column;
                    bestTop = row + 1 - barHeight;
                    bestBottom = row + 1;
                }
            }
            stack.push_back(column);
        }
        if (anything) {
            top = std::min(top, row);
            bottom = row;
        }
        if (opaque) {
            if (opaqueRun < 0)
                opaqueRun = row;
            if (opaqueFirst < 0 || row - opaqueRun > opaqueLast - opaqueFirst) {
                opaqueFirst = opaqueRun;
                opaqueLast = row;
            }
        } else {
            opaqueRun = -1;
        }
    }
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    if (right < 0) {
        // Nothing at all to show: an empty rectangle.
        coverage.left = coverage.top = 1.0f;
        coverage.right = coverage.bottom = 0.0f;
        return coverage;
    }
    // One texel of margin: filtering reaches half a texel beyond a texel's centre.
    coverage.left = std::max(0, left - 1) / w;
    coverage.right = std::min(width, right + 2) / w;
    coverage.top = std::max(0, top - 1) / h;
    coverage.bottom = std::min(height, bottom + 2) / h;
    if (opaqueFirst >= 0 && opaqueLast - opaqueFirst >= 2) {
        coverage.opaqueTop = (opaqueFirst + 1) / h;
        coverage.opaqueBottom = opaqueLast / h;
    }
    // A texel of margin inside, so every filtered sample in it reads opaque texels only.
    if (bestRight - bestLeft > 2 && bestBottom - bestTop > 2) {
        coverage.opaqueLeft = (bestLeft + 1) / w;
        coverage.opaqueRight = (bestRight - 1) / w;
        coverage.opaqueRectTop = (bestTop + 1) / h;
        coverage.opaqueRectBottom = (bestBottom - 1) / h;
    }
    coverage.bands = measureBands(pixels, stride, x, y, width, height);
    return coverage;
}

std::vector<ImageCoverage> ImageCoverage::measureAtlas(const ImageData& image, const TextureAtlas& atlas) {
    const float width = static_cast<float>(image.width);
    const float height = static_cast<float>(image.height);
    const int count = atlas.subImages != nullptr ? atlas.subImageCount : 0;
    std::vector<ImageCoverage> coverages;
    for (int i = 0; i < count; ++i) {
        const AtlasSubImage& sub = atlas.subImages[i];
        const int x = std::clamp(static_cast<int>(std::lround(sub.x * width)), 0, image.width);
        const int y = std::clamp(static_cast<int>(std::lround(sub.y * height)), 0, image.height);
        const int w = std::clamp(static_cast<int>(std::lround(sub.width * width)), 0, image.width - x);
        const int h = std::clamp(static_cast<int>(std::lround(sub.height * height)), 0, image.height - y);
        ImageCoverage coverage = measure(image.pixels.get(), image.width, x, y, w, h);
        // Filtering at a sub-image's sides reads its neighbours' gap: never opaque there.
        coverage.opaqueTop = 1.0f;
        coverage.opaqueBottom = 0.0f;
        coverages.push_back(coverage);
    }
    return coverages;
}

namespace {

// Bands start this many rows tall and grow while growing is cheaper than another band.
const int bandRows = 8;
// Pictures smaller than this keep their one rectangle: bands would save too little.
const long bandedArea = 8192;
// What the rasteriser pays per texel blended and per texel copied, and per extra draw, in
// blended texels; measured on the software rasteriser, rounded.
const float blendCost = 1.0f;
const float copyCost = 0.7f;
const float drawCost = 500.0f;

enum class Texels : unsigned char { Clear, Mixed, Opaque };

// Columns [left, right) of a band where a pixel reads only clear texels, only opaque ones,
// or a mix.
struct Span {
    int left;
    int right;
    Texels kind;
};

float texelCost(Texels kind) {
    return kind == Texels::Clear ? 0.0f : kind == Texels::Opaque ? copyCost : blendCost;
}

// A band while it is worked out, in texels: rows [first, end); per column, whether any of
// the rows a pixel of the band can read shows something there, and whether all of them are
// opaque there; and the spans drawn.
struct TexelBand {
    int first = 0;
    int end = 0;
    std::vector<unsigned char> shows;
    std::vector<unsigned char> opaque;
    std::vector<Span> spans;
    float cost = 0.0f;

    // Spans from the columns, then simplified while that is cheaper: a narrow opaque run or
    // a narrow clear gap costs more draws than blending it saves.
    void findSpans() {
        const int width = static_cast<int>(shows.size());
        spans.clear();
        for (int column = 0; column < width; ++column) {
            // Linear filtering reads a texel either side of a pixel's column.
            bool any = false, all = true;
            for (int read = column - 1; read <= column + 1; ++read) {
                const bool inside = read >= 0 && read < width;
                any = any || (inside && shows[static_cast<size_t>(read)]);
                all = all && inside && opaque[static_cast<size_t>(read)];
            }
            const Texels kind = all ? Texels::Opaque : any ? Texels::Mixed : Texels::Clear;
            if (!spans.empty() && spans.back().kind == kind)
                spans.back().right = column + 1;
            else
                spans.push_back({column, column + 1, kind});
        }
        const float rows = static_cast<float>(end - first);
        for (;;) {
            float bestGain = 0.0f;
            size_t best = spans.size();
            for (size_t i = 0; i < spans.size(); ++i) {
                const Span& span = spans[i];
                const bool outer = i == 0 || i + 1 == spans.size();
                if (span.kind == Texels::Mixed || (span.kind == Texels::Clear && outer))
                    continue;
                const int mixedBeside = (i > 0 && spans[i - 1].kind == Texels::Mixed) +
                                        (i + 1 < spans.size() && spans[i + 1].kind == Texels::Mixed);
                const int drawsSaved = (span.kind == Texels::Opaque ? 1 : 0) + mixedBeside - 1;
                const float extra =
                    rows * static_cast<float>(span.right - span.left) * (blendCost - texelCost(span.kind));
                const float gain = drawCost * static_cast<float>(drawsSaved) - extra;
                if (gain > bestGain)
                    bestGain = gain, best = i;
            }
            if (best == spans.size())
                break;
            spans[best].kind = Texels::Mixed;
            // Join it with mixed neighbours.
            if (best + 1 < spans.size() && spans[best + 1].kind == Texels::Mixed) {
                spans[best].right = spans[best + 1].right;
                spans.erase(spans.begin() + static_cast<long>(best) + 1);
            }
            if (best > 0 && spans[best - 1].kind == Texels::Mixed) {
                spans[best - 1].right = spans[best].right;
                spans.erase(spans.begin() + static_cast<long>(best));
            }
        }
        cost = 0.0f;
        for (const Span& span : spans)
            if (span.kind != Texels::Clear)
                cost += rows * static_cast<float>(span.right - span.left) * texelCost(span.kind) + drawCost;
    }
};

TexelBand merged(const TexelBand& a, const TexelBand& b) {
    TexelBand m;
    m.first = a.first;
    m.end = b.end;
    m.shows.resize(a.shows.size());
    m.opaque.resize(a.opaque.size());
    for (size_t i = 0; i < m.shows.size(); ++i) {
        m.shows[i] = a.shows[i] | b.shows[i];
        m.opaque[i] = a.opaque[i] & b.opaque[i];
    }
    m.findSpans();
    return m;
}

} // namespace

std::vector<CoverageBand> ImageCoverage::measureBands(const unsigned char* pixels, int stride, int x, int y,
                                                      int width, int height) {
    std::vector<CoverageBand> bands;
    if (pixels == nullptr || width <= 0 || height <= 0 || static_cast<long>(width) * height < bandedArea)
        return bands;
    // A pixel whose centre lies in rows [first, end) reads rows first - 1 to end (linear
    // filtering reaches half a texel past the centre); beyond the picture lies the
    // transparent gap of an atlas or the padding, never opaque.
    auto texelBand = [&](int first, int end) {
        TexelBand band;
        band.first = first;
        band.end = end;
        band.shows.assign(static_cast<size_t>(width), 0);
        band.opaque.assign(static_cast<size_t>(width), first >= 1 && end < height ? 1 : 0);
        for (int row = std::max(0, first - 1); row <= std::min(height - 1, end); ++row) {
            const unsigned char* p = pixels + (static_cast<size_t>(y + row) * stride + x) * 4u;
            for (int column = 0; column < width; ++column) {
                const unsigned char alpha = p[column * 4 + 3];
                band.shows[static_cast<size_t>(column)] |= alpha != 0;
                band.opaque[static_cast<size_t>(column)] &= alpha == 255;
            }
        }
        band.findSpans();
        return band;
    };
    std::vector<TexelBand> chosen;
    for (int first = 0; first < height; first += bandRows) {
        TexelBand next = texelBand(first, std::min(height, first + bandRows));
        if (!chosen.empty()) {
            TexelBand grown = merged(chosen.back(), next);
            if (grown.cost <= chosen.back().cost + next.cost) {
                chosen.back() = std::move(grown);
                continue;
            }
        }
        chosen.push_back(std::move(next));
    }
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    for (const TexelBand& t : chosen) {
        CoverageBand band;
        band.top = t.first / h;
        band.bottom = t.end / h;
        for (const Span& span : t.spans)
            if (span.kind != Texels::Clear)
                band.spans.push_back({span.left / w, span.right / w, span.kind == Texels::Opaque});
        bands.push_back(std::move(band));
    }
    return bands;
}
