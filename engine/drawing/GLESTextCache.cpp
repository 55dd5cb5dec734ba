// The text cache of the shader renderer: each cached text's glyph quads live in one static
// vertex buffer, built once and drawn as one strip per glyph texture.
#include "drawing/GLESTextCache.h"

#include "drawing/GLESVertexArrays.h"
#include "drawing/GLTextureStore.h"

#include <algorithm>

GLESTextCache::Entry* GLESTextCache::entryFor(const std::vector<PlacedGlyph>& cache, bool rebuild,
                                              const GLTextureStore& images) {
    if (rebuild || entries.find(&cache) == entries.end())
        build(cache, images);
    auto found = entries.find(&cache);
    return found == entries.end() ? nullptr : &found->second;
}

GLESTextCache::Entries::iterator GLESTextCache::erase(Entries::iterator entry) {
    arrays.forgetArray(entry->second.array.get());
    return entries.erase(entry);
}

void GLESTextCache::frameEnded(int maxAge) {
    for (auto it = entries.begin(); it != entries.end();) {
        if (++it->second.age > maxAge)
            it = erase(it);
        else
            ++it;
    }
}

void GLESTextCache::textureDeleted(GLuint texture) {
    // A cached text drawing with a texture that is gone (its font was released) would draw
    // with whatever gets that name next.
    for (auto it = entries.begin(); it != entries.end();) {
        bool usesTexture = false;
        for (const Run& run : it->second.runs)
            usesTexture = usesTexture || run.texture == texture;
        if (usesTexture)
            it = erase(it);
        else
            ++it;
    }
}

void GLESTextCache::build(const std::vector<PlacedGlyph>& cache, const GLTextureStore& images) {
    // A vector laid out again replaces its old vertices.
    auto old = entries.find(&cache);
    if (old != entries.end())
        erase(old);
    if (arrays.quad() == 0)
        return; // no vertex arrays on this context

    // Glyphs grouped by texture, in layout order within each group.
    std::vector<std::pair<const PlacedGlyph*, const GLImageEntry*>> glyphs;
    for (const PlacedGlyph& glyph : cache) {
        if (const GLImageEntry* image = images.find(glyph.imageName))
            glyphs.emplace_back(&glyph, image);
    }
    std::stable_sort(glyphs.begin(), glyphs.end(),
                     [](const auto& a, const auto& b) { return a.second->texture < b.second->texture; });

    Entry entry;
    std::vector<float> vertices;
    vertices.reserve(glyphs.size() * 24);
    for (const auto& [glyph, image] : glyphs) {
        if (entry.runs.empty() || entry.runs.back().texture != image->texture)
            entry.runs.push_back(Run{image->texture, static_cast<GLint>(vertices.size() / 4), 0});
        const float x0 = glyph->x, y0 = glyph->y, x1 = glyph->x + image->width, y1 = glyph->y + image->height;
        const float s0 = image->texX, t0 = image->texY;
        const float s1 = image->texX + image->texWidth, t1 = image->texY + image->texHeight;
        // A twice, B, C, D twice: the doubled corners join the glyph quads into one strip.
        vertices.insert(vertices.end(), {x0, y0, s0, t0, x0, y0, s0, t0, x0, y1, s0, t1,
                                         x1, y0, s1, t0, x1, y1, s1, t1, x1, y1, s1, t1});
        entry.runs.back().count += 6;
    }
    if (!arrays.makeStaticVertexArray(vertices, entry.array, entry.buffer))
        return;
    entries.emplace(&cache, std::move(entry));
}

GLuint GLESTextCache::arrayOf(const std::vector<PlacedGlyph>& cache) const {
    auto found = entries.find(&cache);
    return found == entries.end() ? 0 : found->second.array.get();
}
