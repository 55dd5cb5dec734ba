// The fonts of the GL drawers: loading and release, layout, and glyphs added to a font's
// atlas on demand.
#include "drawing/GLFontStore.h"

#include "drawing/FontFinder.h"
#include "drawing/FreetypeFontAtlas.h"
#include "drawing/GLCheck.h"
#include "drawing/GLTextureStore.h"
#include "helper/DebugFile.h"
#include "helper/FilePath.h"

#include <algorithm>
#include <cmath>

GLFontStore::GLFontStore(const wchar_t* logPrefix, GLTextureStore& textureStore)
    : prefix(logPrefix), store(textureStore), fontAtlasCreator(&FreetypeFontAtlas::Creator::instance()) {}

GLFontStore::~GLFontStore() = default;

GlyphMap* GLFontStore::glyphsOf(const std::wstring& fontName) {
    auto found = fonts.find(fontName);
    return found == fonts.end() ? nullptr : &found->second.glyphs;
}

void GLFontStore::loadFont(const std::wstring& faceName, float size, const std::wstring& name) {
    FontSource font(findFontFile(faceName));
    LOG(prefix << L"Loading font face " << faceName << L" to " << name);
    bool plain = false;
    if (font.path.empty()) {
        // Nothing was found, so there is no path to name; say where it was looked for.
        LOG(prefix << L"Font file " << faceName
                   << L".ttf (or .otf) doesn't exist in the system's font folders or in "
                   << FilePath::getExecutableDir().join(L"fonts").str() << L".");
        const FontBytes builtIn = findBuiltInFont(faceName);
        if (builtIn.size > 0) {
            // The game carries its own hand: the texts look as they should.
            font = FontSource(faceName, builtIn);
            LOG(prefix << L"Drawing " << name << L" in the game's built-in copy of " << faceName << L".");
        } else {
            // Text in a plain hand is better than none: the journal's letter and the window's
            // notices would otherwise be blank.
            font = FontSource(findPlainFontFile());
            if (font.path.empty()) {
                LOG(prefix << L"No plain font was found in the system's font folders either; text in " << name
                           << L" is not drawn.");
                return;
            }
            LOG(prefix << L"Drawing " << name << L" in the plain font " << font.path << L" instead.");
            plain = true;
        }
    } else {
        LOG(prefix << L"Font face " << faceName << L" found at " << font.path);
    }
    if (!font.isBuiltIn() && !FilePath(font.path).exists()) {
        LOG(prefix << L"Font file " << font.path << L" doesn't exist.");
        return;
    }
    // Names keep their first registration, like images: a second font under the same name
    // would otherwise replace the atlas that the first one's glyph images live on.
    auto inserted = fonts.emplace(name, FontEntry());
    if (!inserted.second) {
        LOG(prefix << L"Font " << name << L" is already loaded; keeping the first.");
        return;
    }
    FontEntry& entry = inserted.first->second;

    std::shared_ptr<FontAtlas> atlas;
    if (fontAtlasCreator != nullptr)
        atlas = fontAtlasCreator->createFontAtlas(font, size, entry.glyphs, name);
    if (atlas && !entry.glyphs.empty() && atlas->subImageCount > 0 && atlas->subImages != nullptr) {
        entry.atlas = atlas;
        const int32_t side = atlas->getAtlasSize();
        store.loadTextureAtlas(ImageData(atlas->takePixels(), side, side), *atlas);
        const ImageEntry* first = store.find(atlas->subImages[0].name);
        if (first != nullptr && first->texture != 0) {
            entry.texture = first->texture;
            entry.textures.push_back(entry.texture);
            LOG(prefix << L"Font " << name << L" loaded.");
            if (plain && !plainFontNoticeGiven) {
                plainFontNoticeGiven = true;
                pendingNotice = L"The font " + faceName +
                                L".ttf was not found (see the debug log); its text is "
                                L"drawn in a plain font.";
            }
            return;
        }
    }
    LOG(prefix << L"Could not load font file: " << font.describe());
    fonts.erase(inserted.first);
}

std::wstring GLFontStore::takeNotice() {
    std::wstring text;
    text.swap(pendingNotice);
    return text;
}

void GLFontStore::releaseFont(const std::wstring& name) {
    LOG(prefix << L"Releasing font " << name);
    auto found = fonts.find(name);
    if (found == fonts.end()) {
        LOG(prefix << L"Could not find font " << name << L" to release.");
        return;
    }
    FontEntry& entry = found->second;
    // The first glyph's image takes the first atlas texture, and every glyph on it, along.
    if (entry.atlas && entry.atlas->subImageCount > 0 && entry.atlas->subImages != nullptr)
        store.releaseImage(entry.atlas->subImages[0].name);
    else if (!entry.glyphs.empty())
        store.releaseImage(entry.glyphs.begin()->second.imageName);
    // Pages started later for missing glyphs are the font's too; leaving them would keep
    // their textures and glyph images alive after the font is gone.
    for (size_t i = 1; i < entry.textures.size(); ++i) {
        const GLuint texture = entry.textures[i];
        auto onPage = std::find_if(store.all().begin(), store.all().end(),
                                   [texture](const auto& image) { return image.second.texture == texture; });
        if (onPage != store.all().end())
            store.releaseImage(std::wstring(onPage->first));
        else
            store.deleteTexture(texture);
    }
    fonts.erase(found);
    LOG(prefix << L"Font " << name << L" released.");
}

const std::vector<PlacedGlyph>* GLFontStore::layoutText(const std::wstring& text,
                                                        const std::wstring& fontName, float maxWidth,
                                                        int32_t alignment, float scale) {
    auto found = fonts.find(fontName);
    if (found == fonts.end())
        return nullptr;
    return &textLayout.layout(text, found->second.glyphs, maxWidth, scale, alignment, fontName, this);
}

GlyphMap::iterator GLFontStore::loadMissingGlyph(wchar_t character, GlyphMap& glyphs,
                                                 const std::wstring& fontName) {
    LOG(prefix << L"Loading missing glyph " << character << L" to font " << fontName);
    auto found = fonts.find(fontName);
    if (found == fonts.end() || !found->second.atlas) {
        LOG(prefix << L"Could not load missing glyph: " << character << L" for font: " << fontName);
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
    atlas->renderMissingGlyph(character, glyphs, sub, pixels, width, height, newPage);
    if (sub == nullptr) {
        LOG(prefix << L"Could not load missing glyph: " << character << L" for font: " << fontName);
        return glyphs.end();
    }

    const float side = static_cast<float>(atlas->getAtlasSize());
    GLImageEntry image;
    image.texX = sub->x;
    image.texY = sub->y;
    image.texWidth = sub->width;
    image.texHeight = sub->height;
    if (newPage) {
        LOG(prefix << L"Need new atlas to accommodate missing glyph.");
        const GLuint texture = store.createTexture();
        if (texture == 0) {
            // Without a texture the glyph cannot be drawn; forget it so a later text asks again.
            LOG(prefix << L"Could not load missing glyph: " << character << L" for font: " << fontName);
            glyphs.erase(character);
            return glyphs.end();
        }
        entry.texture = texture;
        entry.textures.push_back(texture);
        store.uploadTexture(texture, width, height, pixels.get());
        image.width = sub->width * side;
        image.height = sub->height * side;
        image.texture = texture;
        LOG(prefix << L"New atlas initialised.");
    } else {
        LOG(prefix << L"Inserting glyph into existing atlas.");
        if (width > 0 && height > 0) {
            GL_CHECK(glBindTexture(GL_TEXTURE_2D, entry.texture));
            GL_CHECK(glPixelStorei(GL_UNPACK_ALIGNMENT, 4));
            GL_CHECK(glTexSubImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(std::lround(sub->x * side)),
                                     static_cast<GLint>(std::lround(sub->y * side)), width, height, GL_RGBA,
                                     GL_UNSIGNED_BYTE, pixels.get()));
            store.setImageTextureParameters();
            GL_CHECK(glBindTexture(GL_TEXTURE_2D, 0));
            store.forgetBoundTexture();
        }
        image.width = static_cast<float>(width);
        image.height = static_cast<float>(height);
        image.texture = entry.texture;
        LOG(prefix << L"Glyph inserted into existing atlas.");
    }
    // Each added glyph is an image of its own, with geometry of its own where kept.
    store.registerSingleImage(sub->name, image);
    return glyphs.find(character);
}
