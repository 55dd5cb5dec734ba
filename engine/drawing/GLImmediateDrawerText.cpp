// Fonts and text of GLImmediateDrawer: font loading and release, text drawing, and glyphs
// added to a font's atlas on demand.
#include "drawing/GLImmediateDrawer.h"

#include "drawing/FontFinder.h"
#include "drawing/FreetypeFontAtlas.h"
#include "drawing/GLCheck.h"
#include "helper/DebugFile.h"
#include "helper/FilePath.h"

#include <algorithm>
#include <cmath>

// Hands out the address of a shared instance, so the caller must not delete it.
FontAtlas::Creator* GLImmediateDrawer::defaultFontAtlasCreator() {
    return &FreetypeFontAtlas::Creator::instance();
}

// Registers the name first, then lets the atlas creator fill the entry's glyphs, uploads the atlas
// and reads the texture back from the first glyph's image. Failures are only logged; a later draw
// with the name then finds no font and draws nothing.
void GLImmediateDrawer::loadFont(const std::wstring& faceName, float size, const std::wstring& name) {
    const std::wstring path = findFontFile(faceName);
    LOG(L"GLImmediateDrawer: Loading font face " << faceName << L" to " << name);
    if (path.empty()) {
        // Nothing was found, so there is no path to name; say where it was looked for.
        LOG(L"GLImmediateDrawer: Font file " << faceName
                                             << L".ttf (or .otf) doesn't exist in the system's font "
                                                L"folders or in "
                                             << FilePath::getExecutableDir().join(L"fonts").str() << L".");
        return;
    }
    // A path that was found is still checked, so a missing file is reported before the name is
    // taken.
    if (!FilePath(path).exists()) {
        LOG(L"GLImmediateDrawer: Font file " << path << L" doesn't exist.");
        return;
    }
    // Names keep their first registration, like images: a second font under the same name
    // would otherwise replace the atlas that the first one's glyph images live on.
    auto inserted = fonts.emplace(name, FontEntry());
    if (!inserted.second) {
        LOG(L"GLImmediateDrawer: Font " << name << L" is already loaded; keeping the first.");
        return;
    }
    FontEntry& entry = inserted.first->second;

    // Stays null when there is no creator, which leads to the failure log and the erase at the
    // end.
    std::shared_ptr<FontAtlas> atlas;
    if (fontAtlasCreator != nullptr)
        atlas = fontAtlasCreator->createFontAtlas(path, size, entry.glyphs, name);
    // The first sub-image is needed below to find the texture, so an atlas without glyphs or
    // sub-images counts as a failed load.
    if (atlas && !entry.glyphs.empty() && atlas->subImageCount > 0 && atlas->subImages != nullptr) {
        entry.atlas = atlas;
        // The atlas is square, so one side gives both width and height.
        const int32_t side = atlas->getAtlasSize();
        loadTextureAtlas(ImageData(atlas->takePixels(), side, side), *atlas);
        // The upload hands back no texture name, so it is taken from the image registered for the
        // first glyph.
        const ImageEntry* first = getImage(atlas->subImages[0].name);
        if (first != nullptr && first->texture != 0) {
            entry.texture = first->texture;
            // The first page has to be element 0: releaseFont frees it through the first glyph and
            // starts its loop over later pages at 1.
            entry.textures.push_back(entry.texture);
            LOG(L"GLImmediateDrawer: Font " << name << L" loaded.");
            return;
        }
    }
    LOG(L"GLImmediateDrawer: Could not load font file: " << path);
    // The name was taken before loading began, so it is given back here; otherwise another attempt
    // would be turned away as already loaded.
    fonts.erase(inserted.first);
}

void GLImmediateDrawer::releaseFont(const std::wstring& name) {
    LOG(L"GLImmediateDrawer: Releasing font " << name);
    auto found = fonts.find(name);
    if (found == fonts.end()) {
        LOG(L"GLImmediateDrawer: Could not find font " << name << L" to release.");
        return;
    }
    FontEntry& entry = found->second;
    // The first glyph's image takes the first atlas texture, and every glyph on it, along.
    if (entry.atlas && entry.atlas->subImageCount > 0 && entry.atlas->subImages != nullptr)
        releaseImage(entry.atlas->subImages[0].name);
    else if (!entry.glyphs.empty())
        releaseImage(entry.glyphs.begin()->second.imageName);
    // Pages started later for missing glyphs are the font's too; leaving them would keep
    // their textures and glyph images alive after the font is gone.
    for (size_t i = 1; i < entry.textures.size(); ++i) {
        // With textures 5, 9 and 12, page 5 has been dealt with above and this loop handles 9 and
        // 12.
        const GLuint texture = entry.textures[i];
        auto onPage = std::find_if(images.begin(), images.end(),
                                   [texture](const auto& image) { return image.second.texture == texture; });
        // Releasing any one image of the page is enough to take the page along. The name is passed
        // as a copy because the key belongs to the map entry being released. A page that no image
        // uses is deleted directly.
        if (onPage != images.end())
            releaseImage(std::wstring(onPage->first));
        else
            deleteTexture(texture);
    }
    // Ends the entry and its share in the atlas; the entry reference must not be used after this.
    fonts.erase(found);
    LOG(L"GLImmediateDrawer: Font " << name << L" released.");
}

// Lays the text out only while the cache is empty. The cache does not record what it was made
// from, so the caller must clear it when the text, font, width, scale or alignment changes.
// Position, colour and alpha are applied at drawing time and may differ from call to call. Text
// that yields no glyphs is laid out again each time.
void GLImmediateDrawer::drawTextCached(const std::wstring& text, const std::wstring& fontName,
                                       std::vector<PlacedGlyph>& cache, const TwoFloats& pos, float maxWidth,
                                       int32_t alignment, float scale, const ThreeFloats& colour,
                                       float alpha) {
    auto found = fonts.find(fontName);
    if (found == fonts.end())
        return;
    if (cache.empty())
        TextLayout::layoutInto(cache, text, found->second.glyphs, maxWidth, scale, alignment, fontName, this);
    drawPlacedGlyphs(cache, pos, scale, colour, alpha);
}

void GLImmediateDrawer::drawText(const std::wstring& text, const std::wstring& fontName, const TwoFloats& pos,
                                 float maxWidth, int32_t alignment, float scale, const ThreeFloats& colour,
                                 float alpha) {
    auto found = fonts.find(fontName);
    if (found == fonts.end())
        return;
    const std::vector<PlacedGlyph>& placed =
        textLayout.layout(text, found->second.glyphs, maxWidth, scale, alignment, fontName, this);
    drawPlacedGlyphs(placed, pos, scale, colour, alpha);
}

// Glyph offsets are added to the position without scaling, because the layout was already given
// the scale; only the image size is scaled here. With pos (100, 50) and a glyph at (12, 3), the
// image is drawn at (112, 53).
void GLImmediateDrawer::drawPlacedGlyphs(const std::vector<PlacedGlyph>& placed, const TwoFloats& pos,
                                         float scale, const ThreeFloats& colour, float alpha) {
    const TwoFloats glyphScale(scale, scale);
    for (const PlacedGlyph& glyph : placed)
        drawImage(glyph.imageName, TwoFloats(pos.x + glyph.x, pos.y + glyph.y), glyphScale, colour, alpha);
}

// The map passed in must be that of the named font, since the glyph is added to it while the
// texture comes from the font's own entry. Returns glyphs.end() on failure, so the caller must
// compare before using the result.
GlyphMap::iterator GLImmediateDrawer::loadMissingGlyph(wchar_t character, GlyphMap& glyphs,
                                                       const std::wstring& fontName) {
    LOG(L"GLImmediateDrawer: Loading missing glyph " << character << L" to font " << fontName);
    auto found = fonts.find(fontName);
    if (found == fonts.end() || !found->second.atlas) {
        LOG(L"GLImmediateDrawer: Could not load missing glyph: " << character << L" for font: " << fontName);
        return glyphs.end();
    }
    FontEntry& entry = found->second;
    // Held for the duration: nothing here may let the atlas go while it is rendering.
    const std::shared_ptr<FontAtlas> atlas = entry.atlas;

    const AtlasSubImage* sub = nullptr;
    std::unique_ptr<unsigned char[]> pixels;
    int32_t width = 0;
    int32_t height = 0;
    bool newPage = false;
    // With newPage set, width, height and pixels describe the whole new page; otherwise they
    // describe the single glyph. A null sub afterwards means nothing was rendered.
    atlas->renderMissingGlyph(character, glyphs, sub, pixels, width, height, newPage);
    if (sub == nullptr) {
        LOG(L"GLImmediateDrawer: Could not load missing glyph: " << character << L" for font: " << fontName);
        return glyphs.end();
    }

    // Sub-image positions and sizes are fractions of the atlas side; multiplying by it gives
    // pixels, so 0.25 on a side of 512 is pixel 128.
    const float side = static_cast<float>(atlas->getAtlasSize());
    ImageEntry image;
    image.texX = sub->x;
    image.texY = sub->y;
    image.texWidth = sub->width;
    image.texHeight = sub->height;
    if (newPage) {
        LOG(L"GLImmediateDrawer: Need new atlas to accommodate missing glyph.");
        const GLuint texture = createTexture();
        if (texture == 0) {
            // Without a texture the glyph cannot be drawn; forget it so a later text asks again.
            LOG(L"GLImmediateDrawer: Could not load missing glyph: " << character << L" for font: "
                                                                     << fontName);
            glyphs.erase(character);
            return glyphs.end();
        }
        // The newest page becomes the one that later glyphs are inserted into. Earlier pages stay
        // in the list, because glyphs already placed on them still draw from them and releaseFont
        // has to free them.
        entry.texture = texture;
        entry.textures.push_back(texture);
        uploadTexture(texture, width, height, pixels.get());
        image.width = sub->width * side;
        image.height = sub->height * side;
        image.texture = texture;
        LOG(L"GLImmediateDrawer: New atlas initialised.");
    } else {
        LOG(L"GLImmediateDrawer: Inserting glyph into existing atlas.");
        // A glyph without pixels, such as a space, uploads nothing but is still registered below
        // with its zero size.
        if (width > 0 && height > 0) {
            GL_CHECK(glBindTexture(GL_TEXTURE_2D, entry.texture));
            // RGBA rows are always a multiple of four bytes (7 pixels take 28), so this alignment
            // adds no padding.
            GL_CHECK(glPixelStorei(GL_UNPACK_ALIGNMENT, 4));
            // Rounded rather than cut off: a product such as 127.99999 must land on pixel 128, not
            // 127.
            GL_CHECK(glTexSubImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(std::lround(sub->x * side)),
                                     static_cast<GLint>(std::lround(sub->y * side)), width, height, GL_RGBA,
                                     GL_UNSIGNED_BYTE, pixels.get()));
            setImageTextureParameters();
            GL_CHECK(glBindTexture(GL_TEXTURE_2D, 0));
            // The binding was changed directly through GL, so the drawer's own record of it no
            // longer holds.
            forgetBoundTexture();
        }
        image.width = static_cast<float>(width);
        image.height = static_cast<float>(height);
        image.texture = entry.texture;
        LOG(L"GLImmediateDrawer: Glyph inserted into existing atlas.");
    }
    // Drawing looks glyphs up by image name, so the image has to be registered before the glyph is
    // handed to the layout.
    registerImage(sub->name, image);
    return glyphs.find(character);
}
