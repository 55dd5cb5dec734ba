#include "drawing/TextLayout.h"

namespace {
const wchar_t newline = L'\n';
const wchar_t space = L' ';

float firstLineHeight(const GlyphMap& glyphs) {
    return glyphs.empty() ? 0.0f : glyphs.begin()->second.lineHeight;
}
} // namespace

std::vector<PlacedGlyph>& TextLayout::layout(const std::wstring& text, GlyphMap& glyphMap, float maxWidth,
                                             float scale, int alignment, const std::wstring& fontName,
                                             MissingGlyphCallback* callback) {
    layoutInto(glyphs, text, glyphMap, maxWidth, scale, alignment, fontName, callback);
    return glyphs;
}

void TextLayout::layoutInto(std::vector<PlacedGlyph>& result, const std::wstring& text, GlyphMap& glyphMap,
                            float maxWidth, float scale, int alignment, const std::wstring& fontName,
                            MissingGlyphCallback* callback) {
    result.clear();
    float lineWidth = 0.0f;
    float lineY = 0.0f;
    std::vector<PlacedGlyph> pending;
    // Where each pending glyph came from in the text. A line break resumes from a pending
    // glyph's own index rather than counting back from the current one, because characters
    // that could not be loaded leave gaps between the pending glyphs' indices.
    std::vector<size_t> pendingSource;

    size_t i = 0;
    while (i < text.size()) {
        const wchar_t c = text[i];
        if (c == newline) {
            finishLine(pending, result, maxWidth, lineWidth, alignment);
            pendingSource.clear();
            lineWidth = 0.0f;
            lineY += scale * firstLineHeight(glyphMap);
            ++i;
            continue;
        }

        GlyphMap::iterator found = glyphMap.find(c);
        if (found == glyphMap.end() && callback)
            found = callback->loadMissingGlyph(c, glyphMap, fontName);
        if (found == glyphMap.end()) {
            ++i;
            continue;
        }
        const GlyphInfo& glyph = found->second;
        const float advance = scale * glyph.advance;

        // A glyph that overflows an empty line is placed anyway: there is no narrower line
        // to move it to, and breaking would never make progress.
        if (lineWidth + advance > maxWidth && !pending.empty()) {
            size_t resume = i;
            size_t spaceAt = pending.size();
            for (size_t k = pending.size(); k-- > 0;) {
                if (pending[k].character == space) {
                    spaceAt = k;
                    break;
                }
            }
            if (spaceAt < pending.size()) {
                // Break after the last space: the space is dropped, its word starts the next line.
                resume = pendingSource[spaceAt] + 1;
                for (size_t k = spaceAt; k < pending.size(); ++k)
                    lineWidth -= pending[k].advance;
                pending.resize(spaceAt);
                pendingSource.resize(spaceAt);
            } else if (pending.size() > 1) {
                // Break inside the word: its last glyph moves down together with c.
                resume = pendingSource.back();
                lineWidth -= pending.back().advance;
                pending.pop_back();
                pendingSource.pop_back();
            }
            // else: a single glyph keeps its line, so a maxWidth narrower than two glyphs
            // gives one glyph per line instead of moving the same glyph down for ever.
            finishLine(pending, result, maxWidth, lineWidth, alignment);
            pendingSource.clear();
            lineWidth = 0.0f;
            lineY += scale * glyph.lineHeight;
            i = resume;
            continue;
        }

        PlacedGlyph placed;
        placed.imageName = glyph.imageName;
        placed.x = scale * glyph.bearingX + lineWidth;
        placed.y = lineY - scale * glyph.top;
        placed.advance = advance;
        placed.character = c;
        pending.push_back(std::move(placed));
        pendingSource.push_back(i);
        lineWidth += advance;
        ++i;
    }
    if (!pending.empty())
        finishLine(pending, result, maxWidth, lineWidth, alignment);
}

void TextLayout::finishLine(std::vector<PlacedGlyph>& pending, std::vector<PlacedGlyph>& result,
                            float maxWidth, float lineWidth, int alignment) {
    float offset = 0.0f;
    if (alignment == 1)
        offset = (maxWidth - lineWidth) * 0.5f;
    else if (alignment == 2)
        offset = maxWidth - lineWidth;
    for (PlacedGlyph& glyph : pending) {
        glyph.x += offset;
        result.push_back(std::move(glyph));
    }
    pending.clear();
}
