#pragma once

#include "drawing/TextLayout.h"

#include <cstdint>
#include <memory>
#include <vector>

class FontAtlas;

// What a GL drawer keeps per loaded font: the glyphs text layout places, the atlas that
// renders missing ones, the texture that receives inserted glyphs and every texture made
// for the font (a font grows a new page when its atlas is full).
struct FontEntry {
    GlyphMap glyphs;
    std::shared_ptr<FontAtlas> atlas;
    uint32_t texture = 0;
    std::vector<uint32_t> textures;
};
