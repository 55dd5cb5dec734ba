/*
 * Images are loaded once into SDL textures and filed by name, either as a whole picture or as a
 * pixel rectangle of an atlas, and each draw call looks its name up and copies that rectangle.
 * Every colour is multiplied by its alpha before it reaches SDL, because one blend mode that
 * expects this serves textures, rectangles and gradients alike. Positions pass through a running
 * offset that translate adds to and beginFrame clears, so a translation lasts until the next frame
 * begins. The drawer owns its textures but not the renderer, which has to outlive it.
 */
#pragma once

// A Drawer over SDL's own 2D renderer, used only as a yardstick by the frame benchmark: it
// draws the very states the game draws, the way a usual 2D engine would (SDL_Renderer's
// "opengl" driver, batching on, premultiplied blending). Only what the measured frames use
// is implemented; everything else is NullDrawer's nothing.
#include "drawing/NullDrawer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

class SDLRendererDrawer : public NullDrawer {
  public:
    explicit SDLRendererDrawer(SDL_Renderer* renderer_) : renderer(renderer_) {
        // Result = source + destination * (1 - source alpha), for colour and alpha alike. The
        // source is not multiplied by its alpha here, so callers have to pass colours that already
        // are.
        premultiplied = SDL_ComposeCustomBlendMode(
            SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
            SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    }
    ~SDLRendererDrawer() override {
        // Destroying an SDL renderer also frees its textures, so this has to run first; Bench
        // resets the drawer before it destroys the renderer.
        for (SDL_Texture* texture : textures)
            SDL_DestroyTexture(texture);
    }

    void loadSingleImage(ImageData image, const std::wstring& name) override {
        SDL_Texture* texture = upload(image);
        // emplace keeps the first entry when a name is loaded twice; the later texture then stays
        // unused in textures until the destructor.
        if (texture)
            images.emplace(name, Entry{texture, SDL_Rect{0, 0, image.width, image.height}});
    }
    void loadTextureAtlas(ImageData image, const TextureAtlas& atlas) override {
        SDL_Texture* texture = upload(image);
        if (!texture)
            return;
        // The table holds fractions of the atlas: x = 0.125 in a 1024 pixel wide picture becomes
        // pixel 128. Rounding instead of truncating keeps a tiny float error from shifting an edge
        // by a whole pixel.
        for (int i = 0; i < atlas.subImageCount; ++i) {
            const AtlasSubImage& sub = atlas.subImages[i];
            const SDL_Rect rect{static_cast<int>(std::lround(sub.x * image.width)),
                                static_cast<int>(std::lround(sub.y * image.height)),
                                static_cast<int>(std::lround(sub.width * image.width)),
                                static_cast<int>(std::lround(sub.height * image.height))};
            // All sub-images of an atlas share one texture, which is why ownership lies in
            // textures and not in the entries.
            images.emplace(sub.name, Entry{texture, rect});
        }
    }

    void beginFrame() override {
        offset = TwoFloats(0.0f, 0.0f);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
    }

    void drawImage(const std::wstring& name, const TwoFloats& pos, const TwoFloats& scale,
                   const ThreeFloats& colour, float alpha) override {
        drawRotatedImage(name, pos, 0.0f, TwoFloats(0, 0), scale, colour, alpha);
    }
    void drawRotatedImage(const std::wstring& name, const TwoFloats& pos, float angle, const TwoFloats& pivot,
                          const TwoFloats& scale, const ThreeFloats& colour, float alpha) override {
        auto found = images.find(name);
        if (found == images.end())
            return;
        const Entry& e = found->second;
        // The tint is state of the texture, which other sub-images share, so it is set anew before
        // every copy.
        tint(e.texture, colour, alpha);
        const SDL_FRect dst{screenX(pos), screenY(pos), e.rect.w * scale.x, e.rect.h * scale.y};
        // SDL measures the centre from the destination's top left corner in scaled units, so the
        // pivot, given in unscaled image pixels, grows with the image.
        const SDL_FPoint centre{pivot.x * scale.x, pivot.y * scale.y};
        // The factor is 180 / pi, since SDL wants degrees: an angle of 1.5708 becomes about 90.
        SDL_RenderCopyExF(renderer, e.texture, &e.rect, &dst, angle * 57.295776, &centre, SDL_FLIP_NONE);
    }
    void drawSubImage(const std::wstring& name, const TwoFloats& pos, const TwoFloats& subPos,
                      const TwoFloats& subSize, const TwoFloats& scale, const ThreeFloats& colour,
                      float alpha) override {
        auto found = images.find(name);
        if (found == images.end())
            return;
        const Entry& e = found->second;
        tint(e.texture, colour, alpha);
        // subPos and subSize are fractions of the named image, cut down to whole pixels: half of a
        // 101 pixel width gives 50.
        const SDL_Rect src{e.rect.x + static_cast<int>(e.rect.w * subPos.x),
                           e.rect.y + static_cast<int>(e.rect.h * subPos.y),
                           static_cast<int>(e.rect.w * subSize.x), static_cast<int>(e.rect.h * subSize.y)};
        // Sized from the truncated source, so the drawn scale stays exactly the one asked for.
        const SDL_FRect dst{screenX(pos), screenY(pos), src.w * scale.x, src.h * scale.y};
        SDL_RenderCopyF(renderer, e.texture, &src, &dst);
    }
    // SDL's renderer cannot repeat a texture: one copy per whole or partial tile.
    void drawTiledImage(const std::wstring& name, const TwoFloats& pos, const TwoFloats& size,
                        const TwoFloats& texOffset, const TwoFloats& texExtent, const ThreeFloats& colour,
                        float alpha) override {
        auto found = images.find(name);
        // A zero extent would divide by zero below.
        if (found == images.end() || texExtent.x <= 0.0f)
            return;
        const Entry& e = found->second;
        tint(e.texture, colour, alpha);
        const float unitsPerTile = size.x / texExtent.x;
        const int srcTop = static_cast<int>(texOffset.y * e.rect.h);
        const int srcHeight = static_cast<int>(texExtent.y * e.rect.h);
        // Keeps only the fraction, in the range from 0 to 1, for negative offsets too: 2.25 gives
        // 0.25 and -0.25 gives 0.75.
        float s = texOffset.x - std::floor(texOffset.x);
        float x = screenX(pos);
        const float right = screenX(pos) + size.x;
        // With size.x 300, an extent of 1.5 and a start at 0.25, a tile is 200 units wide: the
        // first copy covers the remaining 150 units, the second starts at the tile's left edge and
        // is cut to the 150 left.
        while (x < right) {
            const float tileLeft = s;
            const float tileUnits = std::min((1.0f - tileLeft) * unitsPerTile, right - x);
            // At least one source pixel, so that a very narrow last piece still has something to
            // stretch.
            const SDL_Rect src{static_cast<int>(tileLeft * e.rect.w), srcTop,
                               std::max(1, static_cast<int>(tileUnits / unitsPerTile * e.rect.w)), srcHeight};
            const SDL_FRect dst{x, screenY(pos), tileUnits, size.y};
            SDL_RenderCopyF(renderer, e.texture, &src, &dst);
            x += tileUnits;
            s = 0.0f;
        }
    }
    void fillRect(const TwoFloats& pos, const TwoFloats& size, const ThreeFloats& colour,
                  float alpha) override {
        SDL_SetRenderDrawBlendMode(renderer, premultiplied);
        SDL_SetRenderDrawColor(renderer, byte(colour.x * alpha), byte(colour.y * alpha),
                               byte(colour.z * alpha), byte(alpha));
        const SDL_FRect rect{screenX(pos), screenY(pos), size.x, size.y};
        SDL_RenderFillRectF(renderer, &rect);
    }
    void fillGradientRect(const TwoFloats& pos, const TwoFloats& size, const ThreeFloats& top,
                          const ThreeFloats& bottom, float topAlpha, float bottomAlpha) override {
        const SDL_Color t{byte(top.x * topAlpha), byte(top.y * topAlpha), byte(top.z * topAlpha),
                          byte(topAlpha)};
        const SDL_Color b{byte(bottom.x * bottomAlpha), byte(bottom.y * bottomAlpha),
                          byte(bottom.z * bottomAlpha), byte(bottomAlpha)};
        const SDL_Vertex v[4] = {{{screenX(pos), screenY(pos)}, t, {0, 0}},
                                 {{screenX(pos) + size.x, screenY(pos)}, t, {0, 0}},
                                 {{screenX(pos), screenY(pos) + size.y}, b, {0, 0}},
                                 {{screenX(pos) + size.x, screenY(pos) + size.y}, b, {0, 0}}};
        // Two triangles that share the diagonal from top right to bottom left.
        const int indices[6] = {0, 1, 2, 1, 3, 2};
        // Geometry without a texture blends with the renderer's draw mode.
        SDL_SetRenderDrawBlendMode(renderer, premultiplied);
        SDL_RenderGeometry(renderer, nullptr, v, 4, indices, 6);
    }
    // Translation only (what the game's frames use), so the sunk view lands where it should.
    void translate(const TwoFloats& by) override {
        offset.x += by.x;
        offset.y += by.y;
    }

  private:
    struct Entry {
        SDL_Texture* texture;
        SDL_Rect rect;
    };
    static Uint8 byte(float value) {
        // Clamping comes first, so an overbright 1.5 becomes 255 and does not wrap around; 0.5
        // becomes 128.
        return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
    }
    SDL_Texture* upload(const ImageData& image) {
        if (!image.pixels)
            return nullptr;
        SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC,
                                                 image.width, image.height);
        if (!texture)
            return nullptr;
        // The pixels are copied during the call, so the image may be freed afterwards. Rows are
        // tightly packed at four bytes per pixel.
        SDL_UpdateTexture(texture, nullptr, image.pixels.get(), image.width * 4);
        SDL_SetTextureBlendMode(texture, premultiplied);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        textures.push_back(texture);
        return texture;
    }
    // Where a position lands after the translations so far.
    float screenX(const TwoFloats& pos) const { return pos.x + offset.x; }
    float screenY(const TwoFloats& pos) const { return pos.y + offset.y; }
    void tint(SDL_Texture* texture, const ThreeFloats& colour, float alpha) {
        // Alpha scales the colour as well, as the blend mode requires: white at alpha 0.5 sets all
        // four modulators to 128, fading the whole pixel evenly.
        SDL_SetTextureColorMod(texture, byte(colour.x * alpha), byte(colour.y * alpha),
                               byte(colour.z * alpha));
        SDL_SetTextureAlphaMod(texture, byte(alpha));
    }

    SDL_Renderer* renderer;
    SDL_BlendMode premultiplied;
    std::map<std::wstring, Entry> images;
    std::vector<SDL_Texture*> textures;
    TwoFloats offset{0.0f, 0.0f};
};
