// The text cache of GLESDrawer: each cached text's glyph quads live in one static vertex
// buffer, built once and drawn as one strip per glyph texture.
#include "drawing/GLESDrawer.h"

#include "drawing/GLApi.h"

#include <algorithm>

void GLESDrawer::drawCachedText(const std::vector<PlacedGlyph>& cache, bool laidOut, const TwoFloats& pos,
                                float scale, const ThreeFloats& colour, float alpha) {
    // Laid out at scale 1 (cachedLayoutScale); the whole layout is scaled when drawn.
    if (laidOut || textCache.find(&cache) == textCache.end())
        buildTextCacheEntry(cache);
    auto found = textCache.find(&cache);
    if (found == textCache.end())
        return;
    TextCacheEntry& entry = found->second;

    modelview.push();
    modelview.translate(pos.x, pos.y, 0.0f);
    if (scale != 1.0f)
        modelview.scale(scale, scale, 1.0f);
    activate(programFor(true));
    uploadModelview();
    setColourUniform(colour, alpha);
    bindVertexArray(entry.array.get());
    untouched = false;
    for (const TextRun& run : entry.runs) {
        bindTexture(run.texture);
        GL_CHECK(glDrawArrays(GL_TRIANGLE_STRIP, run.first, run.count));
    }
    modelview.pop();
    uploadModelview();
    entry.age = 0;
}

void GLESDrawer::buildTextCacheEntry(const std::vector<PlacedGlyph>& cache) {
    // A vector laid out again replaces its old vertices.
    auto old = textCache.find(&cache);
    if (old != textCache.end()) {
        if (old->second.array.get() == boundVertexArray)
            boundVertexArray = 0;
        textCache.erase(old);
    }
    if (!quadArray)
        return; // no vertex arrays on this context

    // Glyphs grouped by texture, in layout order within each group.
    std::vector<std::pair<const PlacedGlyph*, const GLImageEntry*>> glyphs;
    for (const PlacedGlyph& glyph : cache) {
        auto image = images.find(glyph.imageName);
        if (image != images.end())
            glyphs.emplace_back(&glyph, &image->second);
    }
    std::stable_sort(glyphs.begin(), glyphs.end(),
                     [](const auto& a, const auto& b) { return a.second->texture < b.second->texture; });

    TextCacheEntry entry;
    std::vector<float> vertices;
    vertices.reserve(glyphs.size() * 24);
    for (const auto& [glyph, image] : glyphs) {
        if (entry.runs.empty() || entry.runs.back().texture != image->texture)
            entry.runs.push_back(TextRun{image->texture, static_cast<GLint>(vertices.size() / 4), 0});
        const float x0 = glyph->x, y0 = glyph->y, x1 = glyph->x + image->width, y1 = glyph->y + image->height;
        const float s0 = image->texX, t0 = image->texY;
        const float s1 = image->texX + image->texWidth, t1 = image->texY + image->texHeight;
        // A twice, B, C, D twice: the doubled corners join the glyph quads into one strip.
        vertices.insert(vertices.end(), {x0, y0, s0, t0, x0, y0, s0, t0, x0, y1, s0, t1,
                                         x1, y0, s1, t0, x1, y1, s1, t1, x1, y1, s1, t1});
        entry.runs.back().count += 6;
    }
    if (!makeStaticVertexArray(vertices, entry.array, entry.buffer))
        return;
    textCache.emplace(&cache, std::move(entry));
}

GLuint GLESDrawer::textCacheArray(const std::vector<PlacedGlyph>& cache) const {
    auto found = textCache.find(&cache);
    return found == textCache.end() ? 0 : found->second.array.get();
}
