#pragma once

#include "drawing/GLObjects.h"
#include "drawing/TextLayout.h"

#include <map>
#include <vector>

class GLESVertexArrays;
class GLTextureStore;

// The shader renderer's cached texts: each text laid out into a caller's vector has its glyph
// quads in one static vertex buffer, built once and drawn as one strip per glyph texture. An
// entry is keyed by the vector; one not drawn for `maxAge` frames lets its vertices go (the
// vector still holds the layout, so a later draw builds them again).
class GLESTextCache {
  public:
    // One strip of glyphs on one texture.
    struct Run {
        GLuint texture = 0;
        GLint first = 0;
        GLsizei count = 0;
    };
    struct Entry {
        GLVertexArray array;
        GLBuffer buffer;
        std::vector<Run> runs;
        int age = 0;
    };

    explicit GLESTextCache(GLESVertexArrays& vertexArrays) : arrays(vertexArrays) {}
    GLESTextCache(const GLESTextCache&) = delete;
    GLESTextCache& operator=(const GLESTextCache&) = delete;

    // The entry of `cache`, built from its glyph images when `rebuild` or when it has none;
    // null when none could be made.
    Entry* entryFor(const std::vector<PlacedGlyph>& cache, bool rebuild, const GLTextureStore& images);
    // One more frame ended: drops the entries not drawn for more than `maxAge` frames.
    void frameEnded(int maxAge);
    // A texture is gone: the texts drawn with it are laid out again from their vectors.
    void textureDeleted(GLuint texture);
    void clear() { entries.clear(); }

    size_t size() const { return entries.size(); }
    // The vertex array of `cache`'s entry, 0 when it has none.
    GLuint arrayOf(const std::vector<PlacedGlyph>& cache) const;

  private:
    using Entries = std::map<const std::vector<PlacedGlyph>*, Entry>;
    void build(const std::vector<PlacedGlyph>& cache, const GLTextureStore& images);
    Entries::iterator erase(Entries::iterator entry);

    GLESVertexArrays& arrays;
    Entries entries;
};
