// Where each picture has anything to show, measured once when it is loaded (or ahead on a
// loading thread): the shader renderer leaves out what a picture cannot change and blends
// only where it is not opaque.
#include "drawing/GLDrawerBase.h"

#include <algorithm>
#include <cmath>
#include <vector>

GLDrawerBase::Coverage GLDrawerBase::measureCoverage(const unsigned char* pixels, int stride, int x, int y,
                                                     int width, int height) {
    Coverage coverage;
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

std::vector<GLDrawerBase::Coverage> GLDrawerBase::measureAtlasCoverage(const ImageData& image,
                                                                       const TextureAtlas& atlas) {
    const float width = static_cast<float>(image.width);
    const float height = static_cast<float>(image.height);
    const int count = atlas.subImages != nullptr ? atlas.subImageCount : 0;
    std::vector<Coverage> coverages;
    for (int i = 0; i < count; ++i) {
        const AtlasSubImage& sub = atlas.subImages[i];
        const int x = std::clamp(static_cast<int>(std::lround(sub.x * width)), 0, image.width);
        const int y = std::clamp(static_cast<int>(std::lround(sub.y * height)), 0, image.height);
        const int w = std::clamp(static_cast<int>(std::lround(sub.width * width)), 0, image.width - x);
        const int h = std::clamp(static_cast<int>(std::lround(sub.height * height)), 0, image.height - y);
        Coverage coverage = measureCoverage(image.pixels.get(), image.width, x, y, w, h);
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
const float drawCost = 1500.0f;

// A band while it is worked out, in texels: rows [first, end), the columns anything shows
// in (over the rows a pixel of the band can read), and which columns are opaque in all of
// those rows.
struct TexelBand {
    int first = 0;
    int end = 0;
    int left = 0; // visible columns [left, right)
    int right = 0;
    std::vector<unsigned char> opaque; // per column: 1 where every read row is opaque there
    int opaqueLeft = 0;                // the widest run of such columns, a texel inside
    int opaqueRight = 0;

    void findOpaqueRun() {
        int bestStart = 0, bestEnd = 0, run = -1;
        const int width = static_cast<int>(opaque.size());
        for (int column = 0; column <= width; ++column) {
            if (column < width && opaque[static_cast<size_t>(column)]) {
                if (run < 0)
                    run = column;
                continue;
            }
            if (run >= 0 && column - run > bestEnd - bestStart)
                bestStart = run, bestEnd = column;
            run = -1;
        }
        // A texel of margin inside: a filtered sample then reads opaque texels only.
        opaqueLeft = bestStart + 1;
        opaqueRight = bestEnd - 1;
        if (opaqueRight - opaqueLeft < 16)
            opaqueLeft = opaqueRight = 0;
    }
    bool visible() const { return right > left; }
    bool hasOpaque() const { return opaqueRight > opaqueLeft; }
    float cost() const {
        if (!visible())
            return 0.0f;
        const float rows = static_cast<float>(end - first);
        const float copied = hasOpaque() ? static_cast<float>(opaqueRight - opaqueLeft) : 0.0f;
        const float blended = static_cast<float>(right - left) - copied;
        const int draws = 1 + (hasOpaque() ? 1 + (opaqueLeft > left && opaqueRight < right ? 1 : 0) : 0);
        return rows * (blended * blendCost + copied * copyCost) + drawCost * static_cast<float>(draws);
    }
};

TexelBand merged(const TexelBand& a, const TexelBand& b) {
    TexelBand m;
    m.first = a.first;
    m.end = b.end;
    if (!a.visible() || !b.visible()) {
        const TexelBand& shown = a.visible() ? a : b;
        m.left = shown.left;
        m.right = shown.right;
    } else {
        m.left = std::min(a.left, b.left);
        m.right = std::max(a.right, b.right);
    }
    m.opaque.resize(a.opaque.size());
    for (size_t i = 0; i < m.opaque.size(); ++i)
        m.opaque[i] = a.opaque[i] & b.opaque[i];
    m.findOpaqueRun();
    return m;
}

} // namespace

std::vector<GLDrawerBase::CoverageBand> GLDrawerBase::measureBands(const unsigned char* pixels, int stride,
                                                                   int x, int y, int width, int height) {
    std::vector<CoverageBand> bands;
    if (pixels == nullptr || width <= 0 || height <= 0 || static_cast<long>(width) * height < bandedArea)
        return bands;
    // Each row's first and last visible column (right < left when none), and its opaque ones.
    std::vector<int> rowLeft(static_cast<size_t>(height), width), rowRight(static_cast<size_t>(height), -1);
    std::vector<unsigned char> rowOpaque(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int row = 0; row < height; ++row) {
        const unsigned char* p = pixels + (static_cast<size_t>(y + row) * stride + x) * 4u;
        unsigned char* opaque = &rowOpaque[static_cast<size_t>(row) * static_cast<size_t>(width)];
        for (int column = 0; column < width; ++column) {
            const unsigned char alpha = p[column * 4 + 3];
            if (alpha != 0) {
                rowLeft[static_cast<size_t>(row)] = std::min(rowLeft[static_cast<size_t>(row)], column);
                rowRight[static_cast<size_t>(row)] = column;
            }
            opaque[column] = alpha == 255;
        }
    }
    // A pixel whose centre lies in rows [first, end) reads rows first - 1 to end (linear
    // filtering reaches half a texel past the centre); beyond the picture lies the
    // transparent gap of an atlas or the padding, never opaque.
    auto texelBand = [&](int first, int end) {
        TexelBand band;
        band.first = first;
        band.end = end;
        band.opaque.assign(static_cast<size_t>(width), first >= 1 && end < height ? 1 : 0);
        int left = width, right = -1;
        for (int row = std::max(0, first - 1); row <= std::min(height - 1, end); ++row) {
            left = std::min(left, rowLeft[static_cast<size_t>(row)]);
            right = std::max(right, rowRight[static_cast<size_t>(row)]);
            const unsigned char* opaque = &rowOpaque[static_cast<size_t>(row) * static_cast<size_t>(width)];
            for (int column = 0; column < width; ++column)
                band.opaque[static_cast<size_t>(column)] &= opaque[column];
        }
        // A texel of margin outside, as for the whole picture.
        band.left = right < 0 ? 0 : std::max(0, left - 1);
        band.right = right < 0 ? 0 : std::min(width, right + 2);
        band.findOpaqueRun();
        return band;
    };
    std::vector<TexelBand> chosen;
    for (int first = 0; first < height; first += bandRows) {
        TexelBand next = texelBand(first, std::min(height, first + bandRows));
        if (!chosen.empty()) {
            TexelBand grown = merged(chosen.back(), next);
            if (grown.cost() <= chosen.back().cost() + next.cost()) {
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
        band.left = t.left / w;
        band.right = t.right / w;
        band.opaqueLeft = t.opaqueLeft / w;
        band.opaqueRight = t.opaqueRight / w;
        bands.push_back(band);
    }
    return bands;
}
