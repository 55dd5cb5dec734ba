#pragma once

#include "drawing/Drawer.h"
#include "drawing/GLObjects.h"
#include "drawing/ImageCoverage.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

// An image as the renderers keep it: the seven public fields, then where the shader renderer
// finds its four vertices (0 for the fixed-function one), and where it has anything to show.
struct GLImageEntry : ImageEntry {
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLint firstVertex = 0;
    ImageCoverage coverage;
};

// The vertices a renderer keeps per image: the shader renderer makes one vertex array per
// picture or atlas; the fixed-function one keeps none and leaves this unset.
class GLImageGeometry {
  public:
    virtual ~GLImageGeometry() = default;
    // Makes one vertex array for `quads` (four vertices each, in that order) and answers it
    // and its buffer; false when nothing was made.
    virtual bool makeImageGeometry(const std::vector<ImageEntry>& quads, GLuint& vertexArray,
                                   GLuint& vertexBuffer) = 0;
    // The last image that used this geometry is gone.
    virtual void releaseImageGeometry(GLuint vertexArray, GLuint vertexBuffer) = 0;
    // A texture was deleted; anything that still draws with it must let go.
    virtual void textureDeleted(GLuint texture) = 0;
};

// The images of a GL drawer and the textures under them: uploads (padded to powers of two,
// measured for coverage), the registry by name with its release rules (the first image of a
// name stays; releasing one image of an atlas or font page releases every image on its
// texture), each texture deleted exactly once, and the texture bound for drawing.
//
// Log lines start with the renderer's prefix. The caller draws whatever it holds back
// before anything here touches a texture.
class GLTextureStore {
  public:
    using Images = std::map<std::wstring, GLImageEntry>;

    explicit GLTextureStore(const wchar_t* logPrefix) : prefix(logPrefix) {}
    ~GLTextureStore();
    GLTextureStore(const GLTextureStore&) = delete;
    GLTextureStore& operator=(const GLTextureStore&) = delete;

    // The renderer's per-image vertices (null: none are kept). Not owned.
    void setGeometry(GLImageGeometry* imageGeometry) { geometry = imageGeometry; }
    // The shader renderer words the log line for an image without pixels its own way.
    void setShortNoPixelsText(bool shortText) { shortNoPixelsText = shortText; }

    void loadSingleImage(ImageData image, const std::wstring& name);
    void loadTextureAtlas(ImageData image, const TextureAtlas& atlas);
    void releaseImage(const std::wstring& name);
    // The soft-edged band lines are drawn with, as "-default-line-".
    void loadDefaultLineImage();

    // The entry under `name`, registering an empty one (zero size, texture 0) if unknown.
    GLImageEntry& entry(const std::wstring& name) { return images[name]; }
    const GLImageEntry* find(const std::wstring& name) const;
    const Images& all() const { return images; }
    // Registers one image and gives it geometry of its own; false when the name is taken.
    bool registerSingleImage(const std::wstring& name, const GLImageEntry& entry);
    // The image a line operation draws with: the named one, else the default line.
    const GLImageEntry* lineImage(const std::wstring& imageName) const;
    GLuint lineTexture(const std::wstring& imageName) const;

    // A new texture owned by the store until released; 0 on failure.
    GLuint createTexture();
    // Deletes a texture (owned or not) and keeps the bound-texture cache truthful.
    void deleteTexture(GLuint texture);
    // Uploads width x height RGBA bytes into `texture` with the image filters and
    // clamp-to-edge wrapping, then unbinds it.
    void uploadTexture(GLuint texture, int width, int height, const unsigned char* pixels);
    // Sets the filters and clamp-to-edge wrapping on the bound texture.
    void setImageTextureParameters();
    // The frame buffer's colour texture of `size`, registered as "-frame-buffer-image-"
    // (replacing one from an earlier init); 0 on failure.
    GLuint createFrameBufferTexture(const TwoFloats& size);

    // The texture bound for drawing as far as the drawer knows; 0 after a bind it did not
    // track (uploads, glyph insertion), so that the next draw binds again.
    GLuint boundTexture() const { return bound; }
    void setBoundTexture(GLuint texture) { bound = texture; }
    void forgetBoundTexture() { bound = 0; }

    static const std::wstring defaultLineImageName; // "-default-line-"
    static const std::wstring frameBufferImageName; // "-frame-buffer-image-"

  private:
    // What an upload made: the texture and the image's share of it (0 when nothing was made).
    struct Upload {
        GLuint texture = 0;
        float shareX = 1.0f;
        float shareY = 1.0f;
    };
    Upload uploadImage(ImageData& image);
    bool registerImage(const std::wstring& name, const GLImageEntry& entry);
    void releaseGeometryOf(const std::vector<GLImageEntry>& erased);
    std::wstring noPixelsText(const std::wstring& name, bool atlas) const;

    const wchar_t* const prefix;
    GLImageGeometry* geometry = nullptr;
    bool shortNoPixelsText = false;
    bool linearFiltering = true;
    GLuint bound = 0;
    Images images;
    // Every texture the store made, by name, so each is deleted exactly once.
    std::map<GLuint, GLTexture> ownedTextures;
};
