#pragma once

// The game's committed pictures read back pixel by pixel, for tests that check what the art
// shows (where a picture is drawn, where it is clear) against what the game expects of it.
#include "drawing/Drawer.h"
#include "support/TestSupport.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

// Decoded straight RGBA (not premultiplied), rows top to bottom.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    uint8_t alpha(int x, int y) const { return rgba[(static_cast<size_t>(y) * width + x) * 4 + 3]; }
};

inline bool decodePicture(const std::string& bytes, Pixels& pixels) {
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* decoded = IMG_Load_RW(stream, 1);
    if (!decoded) {
        return false;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    if (!rgba) {
        return false;
    }
    pixels.width = rgba->w;
    pixels.height = rgba->h;
    pixels.rgba.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        const uint8_t* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
        std::copy(row, row + rgba->w * 4, pixels.rgba.begin() + static_cast<size_t>(y) * rgba->w * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

inline std::string assetPath(const std::string& folder, const std::string& file) {
    return sourceDir() + "/assets/" + folder + "/" + file;
}

// assets/images/<file>, decoded; false when it is missing or no picture.
inline bool loadAssetPicture(const std::string& file, Pixels& pixels) {
    const std::string bytes = readBytes(assetPath("images", file));
    return !bytes.empty() && decodePicture(bytes, pixels);
}

inline std::string narrow(const std::wstring& text) {
    return std::string(text.begin(), text.end());
}

struct Rect {
    std::string name;
    int x, y, width, height;
    bool contains(int px, int py) const { return px >= x && px < x + width && py >= y && py < y + height; }
};

// The pixel rectangles of the game's own atlas table.
inline std::vector<Rect> rectsOf(const TextureAtlas& atlas, const Pixels& pixels) {
    std::vector<Rect> rects;
    for (int i = 0; i < atlas.subImageCount; ++i) {
        const AtlasSubImage& entry = atlas.subImages[i];
        rects.push_back({narrow(entry.name), static_cast<int>(entry.x * pixels.width),
                         static_cast<int>(entry.y * pixels.height),
                         static_cast<int>(entry.width * pixels.width),
                         static_cast<int>(entry.height * pixels.height)});
    }
    return rects;
}

// The row just below the lowest drawn one of a rectangle of the picture: where its feet come.
inline int rowBelowDrawing(const Pixels& pixels, const Rect& rect) {
    int bottom = -1;
    for (int y = 0; y < rect.height; ++y)
        for (int x = 0; x < rect.width; ++x)
            bottom = pixels.alpha(rect.x + x, rect.y + y) > 0 ? y : bottom;
    return bottom + 1;
}

} // namespace testsupport
