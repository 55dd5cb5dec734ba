// What both OpenGL renderers share: set-up arithmetic, images and textures, blend modes
// and reading the screen back. Drawing is in GLDrawerBaseDraw.cpp, shaders in
// GLDrawerBaseShaders.cpp, fonts and text in GLDrawerBaseText.cpp.
#include "drawing/GLDrawerBase.h"

#include "helper/DebugFile.h"

#include "drawing/GLApi.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <set>
#include <utility>

const std::wstring GLDrawerBase::defaultLineImageName = L"-default-line-";
const std::wstring GLDrawerBase::frameBufferImageName = L"-frame-buffer-image-";

namespace {

bool isPowerOfTwo(int value) {
    return value > 0 && (value & (value - 1)) == 0;
}

int paddedSide(int value) {
    int side = 1;
    while (side < value)
        side <<= 1;
    return side;
}

// The soft-edged band that lines are drawn with: 8 x 8 white pixels whose alpha runs
// across the width, premultiplied the same way as a decoded picture.
ImageData makeDefaultLineImage() {
    static const unsigned char alphas[8] = {2, 33, 192, 255, 255, 192, 33, 2};
    const int side = 8;
    std::unique_ptr<unsigned char[]> pixels(new unsigned char[side * side * 4]);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            unsigned char* p = pixels.get() + (y * side + x) * 4;
            const unsigned char colour = premultiplyChannel(255, alphas[x]);
            p[0] = p[1] = p[2] = colour;
            p[3] = alphas[x];
        }
    }
    return ImageData(std::move(pixels), side, side);
}

// Copies a width x height RGBA picture into the top-left of a paddedWidth x paddedHeight
// one. The padding repeats the last byte of each row (its last pixel's alpha) and the
// last row, so filtering at the picture's edges reads nothing foreign.
std::unique_ptr<unsigned char[]> padImage(const unsigned char* source, int width, int height, int paddedWidth,
                                          int paddedHeight) {
    const size_t sourceRow = static_cast<size_t>(width) * 4u;
    const size_t paddedRow = static_cast<size_t>(paddedWidth) * 4u;
    std::unique_ptr<unsigned char[]> padded(
        new (std::nothrow) unsigned char[paddedRow * static_cast<size_t>(paddedHeight)]());
    if (!padded)
        return padded;
    for (int y = 0; y < height; ++y) {
        unsigned char* row = padded.get() + paddedRow * y;
        const unsigned char* in = source + sourceRow * y;
        std::memcpy(row, in, sourceRow);
        std::memset(row + sourceRow, in[sourceRow - 1], paddedRow - sourceRow);
    }
    for (int y = height; y < paddedHeight; ++y)
        std::memcpy(padded.get() + paddedRow * y, padded.get() + paddedRow * (height - 1), paddedRow);
    return padded;
}

// A picture with pixels but no sensible size cannot be uploaded; it counts as no data.
bool hasPixels(const ImageData& image) {
    return image.pixels != nullptr && image.width > 0 && image.height > 0;
}

} // namespace

GLDrawerBase::GLDrawerBase(const wchar_t* logPrefix) : prefix(logPrefix) {
    // The empty name has no program: the fixed-function pipeline, or for the shader
    // renderer a name setShader sends elsewhere.
    shaders.emplace(std::wstring(), ShaderEntry());
}

GLDrawerBase::~GLDrawerBase() {
    // The application lets go of the drawer while its context is still current, so every
    // owner deletes its GL object as usual.
    shaders.clear();
    images.clear();
    fonts.clear();
    customBlendModes.clear();
}

void GLDrawerBase::init(int windowWidth, int windowHeight, const DrawingArea& area) {
    init(windowWidth, windowHeight, area.width, area.height, area.aspectMode);
}

void GLDrawerBase::notify(uint32_t) {}

// ---------------------------------------------------------------------------------------
// Fitting the drawing area into the window

void GLDrawerBase::setSizes(int windowWidth, int windowHeight, int areaWidth, int areaHeight, int mode) {
    windowSize = TwoFloats(static_cast<float>(windowWidth), static_cast<float>(windowHeight));
    aspectMode = mode;
    fitted = fitDrawingArea(windowSize,
                            TwoFloats(static_cast<float>(areaWidth), static_cast<float>(areaHeight)), mode);
    drawingAreaSize = fitted.drawingAreaSize;
    LOG(prefix << L"Window dimensions: " << windowWidth << L"x" << windowHeight);
    LOG(prefix << L"Drawing area dimensions: " << drawingAreaSize.x << L"x" << drawingAreaSize.y);
}

void GLDrawerBase::applyViewportFit() {
    setViewport(0, 0, static_cast<int>(windowSize.x), static_cast<int>(windowSize.y));
    GL_CHECK(glClearColor(0.0f, 0.0f, 0.0f, 1.0f));
    GL_CHECK(glClear(GL_COLOR_BUFFER_BIT));
    viewport = fitted.viewport;
    if (fitted.letterboxed) {
        LOG(prefix << L"KeepRatio; setting viewport to: " << viewport.x << L"x" << viewport.y << L" : "
                   << viewport.width << L"x" << viewport.height);
        setViewport(static_cast<int>(viewport.x), static_cast<int>(viewport.y),
                    static_cast<int>(viewport.width), static_cast<int>(viewport.height));
    }
}

void GLDrawerBase::resize(int windowWidth, int windowHeight) {
    finishHeldDraws();
    windowSize = TwoFloats(static_cast<float>(windowWidth), static_cast<float>(windowHeight));
    viewport = refitDrawingArea(windowSize, drawingAreaSize, aspectMode).viewport;
    LOG(prefix << L"Window resized to " << windowWidth << L"x" << windowHeight << L"; viewport " << viewport.x
               << L"x" << viewport.y << L" : " << viewport.width << L"x" << viewport.height);
    resetViewport();
}

GLDrawerBase::PixelRect GLDrawerBase::subViewportRect(const TwoFloats& pos, const TwoFloats& size) const {
    const float W = drawingAreaSize.x;
    const float H = drawingAreaSize.y;
    PixelRect rect;
    rect.height = static_cast<int>(viewport.height * size.y / H);
    rect.x = static_cast<int>(pos.x / W * viewport.width) + static_cast<int>(viewport.x);
    rect.y = static_cast<int>(viewport.y) + static_cast<int>(viewport.height) -
             static_cast<int>(pos.y / H * viewport.height) - rect.height;
    rect.width = static_cast<int>(viewport.width * size.x / W);
    return rect;
}

bool GLDrawerBase::glVersionAtLeast2() {
    const GLubyte* version = glGetString(GL_VERSION);
    if (version == nullptr)
        return false;
    return glapi::versionNumber(reinterpret_cast<const char*>(version)) >= 2.0;
}

// ---------------------------------------------------------------------------------------
// Frame

void GLDrawerBase::readScreenPixels(std::vector<unsigned char>& out) {
    finishHeldDraws();
    const GLsizei width = static_cast<GLsizei>(windowSize.x);
    const GLsizei height = static_cast<GLsizei>(windowSize.y);
    const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
    // Read as RGBA, the one format every GL answers (OpenGL ES and WebGL read nothing else
    // for certain), and packed down to RGB here.
    std::vector<unsigned char> rgba(pixels * 4u, 0);
    GL_CHECK(glFinish());
    GL_CHECK(glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data()));
    out.resize(pixels * 3u);
    for (size_t i = 0; i < pixels; ++i) {
        out[3 * i] = rgba[4 * i];
        out[3 * i + 1] = rgba[4 * i + 1];
        out[3 * i + 2] = rgba[4 * i + 2];
    }
}

// ---------------------------------------------------------------------------------------
// Blend modes

void GLDrawerBase::setBlendMode(int32_t mode) {
    finishHeldDraws();
    initialBlending = false;
    if (mode == BlendMode::Normal || mode == BlendMode::Additive) {
        GL_CHECK(glBlendFunc(GL_SRC_ALPHA, mode == BlendMode::Normal ? GL_ONE_MINUS_SRC_ALPHA : GL_ONE));
        if (glapi::available(glBlendEquation))
            GL_CHECK(glBlendEquation(GL_FUNC_ADD));
        return;
    }
    auto found = customBlendModes.find(mode);
    if (found == customBlendModes.end() || found->second == nullptr) {
        LOG(prefix << L"Could not find custom blend mode: " << mode);
        return;
    }
    found->second->apply();
}

void GLDrawerBase::addCustomBlendMode(int32_t mode, CustomBlendMode* blendMode) {
    finishHeldDraws();
    customBlendModes.emplace(mode, blendMode);
}

// ---------------------------------------------------------------------------------------
// Geometry hooks: the fixed-function renderer keeps none.

bool GLDrawerBase::makeImageGeometry(const std::vector<ImageEntry>&, GLuint&, GLuint&) {
    return false;
}

void GLDrawerBase::releaseImageGeometry(GLuint, GLuint) {}

void GLDrawerBase::textureDeleted(GLuint) {}

// ---------------------------------------------------------------------------------------
// Textures

GLuint GLDrawerBase::createTexture() {
    GLTexture texture = GLTexture::create();
    const GLuint name = texture.get();
    if (name != 0)
        ownedTextures[name] = std::move(texture);
    return name;
}

void GLDrawerBase::deleteTexture(GLuint texture) {
    if (texture == 0)
        return;
    // GL may hand a deleted name out again; a cache still holding it would skip the bind.
    if (texture == boundTexture)
        boundTexture = 0;
    auto owned = ownedTextures.find(texture);
    if (owned != ownedTextures.end())
        ownedTextures.erase(owned);
    else
        GL_CHECK(glDeleteTextures(1, &texture));
    textureDeleted(texture);
}

void GLDrawerBase::bindTiledTexture(GLuint texture) {
    if (texture == boundTexture)
        return;
    bindTexture(texture);
    // Only on a fresh bind: a texture that is already bound keeps its wrap mode.
    if (texture != 0) {
        GL_CHECK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT));
        GL_CHECK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT));
    }
}

void GLDrawerBase::setImageTextureParameters() {
    const GLint filter = linearFiltering ? GL_LINEAR : GL_NEAREST;
    GL_CHECK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter));
    GL_CHECK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter));
    GL_CHECK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE));
    GL_CHECK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE));
}

void GLDrawerBase::uploadTexture(GLuint texture, int width, int height, const unsigned char* pixels) {
    GL_CHECK(glBindTexture(GL_TEXTURE_2D, texture));
    // The first row of the buffer becomes the texture's first row: with y pointing down
    // in every projection, texture y = 0 is the picture's top.
    GL_CHECK(glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels));
    setImageTextureParameters();
    GL_CHECK(glBindTexture(GL_TEXTURE_2D, 0));
    forgetBoundTexture();
}

GLDrawerBase::Upload GLDrawerBase::uploadImage(ImageData& image) {
    Upload upload;
    int textureWidth = image.width;
    int textureHeight = image.height;
    std::unique_ptr<unsigned char[]> pixels = std::move(image.pixels);

    if (!isPowerOfTwo(image.width) || !isPowerOfTwo(image.height)) {
        LOG(prefix << L"Image is not power-of-two. Making it so.");
        textureWidth = paddedSide(image.width);
        textureHeight = paddedSide(image.height);
        auto* prepared = dynamic_cast<GLImagePreparation*>(image.prepared.get());
        if (prepared && prepared->padded && prepared->paddedWidth == textureWidth &&
            prepared->paddedHeight == textureHeight)
            pixels = std::move(prepared->padded); // padded ahead on the loading thread
        else
            pixels = padImage(pixels.get(), image.width, image.height, textureWidth, textureHeight);
        if (!pixels) {
            LOG(prefix << L"Could not allocate a " << textureWidth << L"x" << textureHeight
                       << L" texture buffer.");
            return upload;
        }
        upload.shareX = static_cast<float>(image.width) / static_cast<float>(textureWidth);
        upload.shareY = static_cast<float>(image.height) / static_cast<float>(textureHeight);
        LOG(prefix << L"Updated image dimensions: " << image.width << L"x" << image.height << L"(image) : "
                   << textureWidth << L"x" << textureHeight << L"(texture)");
    }

    upload.texture = createTexture();
    if (upload.texture != 0)
        uploadTexture(upload.texture, textureWidth, textureHeight, pixels.get());
    return upload;
}

GLuint GLDrawerBase::createFrameBufferTexture() {
    // A second init replaces the frame buffer and its texture.
    auto previous = images.find(frameBufferImageName);
    if (previous != images.end())
        releaseImage(frameBufferImageName);
    const GLuint texture = createTexture();
    if (texture == 0)
        return 0;
    GL_CHECK(glBindTexture(GL_TEXTURE_2D, texture));
    GL_CHECK(glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, static_cast<GLsizei>(drawingAreaSize.x),
                          static_cast<GLsizei>(drawingAreaSize.y), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr));
    GL_CHECK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE));
    GL_CHECK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE));
    GL_CHECK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR));
    GL_CHECK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR));

    GLImageEntry entry;
    entry.width = drawingAreaSize.x;
    entry.height = drawingAreaSize.y;
    entry.texWidth = 1.0f;
    entry.texHeight = 1.0f;
    entry.texture = texture;
    registerSingleImage(frameBufferImageName, entry);
    return texture;
}

void GLDrawerBase::loadDefaultLineImage() {
    loadSingleImage(makeDefaultLineImage(), defaultLineImageName);
}

// ---------------------------------------------------------------------------------------
// Images

void GLDrawerBase::loadSingleImage(ImageData image, const std::wstring& name) {
    finishHeldDraws();
    LOG(prefix << L"Loading single image: " << name);
    if (!hasPixels(image)) {
        LOG(prefix << noPixelsText(name, false));
        return;
    }
    const int width = image.width;
    const int height = image.height;
    const GLImagePreparation* prepared = preparationOf(image, nullptr);
    const Coverage coverage = prepared ? prepared->coverage.front()
                                       : measureCoverage(image.pixels.get(), width, 0, 0, width, height);
    const Upload upload = uploadImage(image);
    if (upload.texture == 0)
        return;

    GLImageEntry entry;
    entry.width = static_cast<float>(width);
    entry.height = static_cast<float>(height);
    entry.texWidth = upload.shareX;
    entry.texHeight = upload.shareY;
    entry.texture = upload.texture;
    entry.coverage = coverage;
    if (!registerSingleImage(name, entry)) {
        // The first image of a name stays; a texture nothing refers to would only take memory.
        LOG(prefix << L"Image " << name << L" already loaded; keeping the first one.");
        deleteTexture(upload.texture);
        return;
    }
    LOG(prefix << L"Single image " << name << L" loaded.");
}

std::wstring GLDrawerBase::noPixelsText(const std::wstring& name, bool atlas) const {
    return (atlas ? L"loadTextureAtlas()" : L"loadSingleImage()") +
           std::wstring(L" could not load image << ") + name + L" No data passed in!";
}

void GLDrawerBase::loadTextureAtlas(ImageData image, const TextureAtlas& atlas) {
    finishHeldDraws();
    const std::wstring atlasName = (atlas.subImageCount > 0 && atlas.subImages != nullptr)
                                       ? atlas.subImages[0].atlasName
                                       : std::wstring();
    LOG(prefix << L"Loading texture atlas: " << atlasName);
    LOG(prefix << L"Atlas num images: " << atlas.subImageCount);
    LOG(prefix << L"Atlas dimensions: " << image.width << L"x" << image.height);
    if (!hasPixels(image)) {
        LOG(prefix << noPixelsText(atlasName, true));
        return;
    }
    const float width = static_cast<float>(image.width);
    const float height = static_cast<float>(image.height);
    const int count = atlas.subImages != nullptr ? atlas.subImageCount : 0;
    const GLImagePreparation* prepared = preparationOf(image, &atlas);
    const std::vector<Coverage> coverages =
        prepared ? prepared->coverage : measureAtlasCoverage(image, atlas);
    const Upload upload = uploadImage(image);
    if (upload.texture == 0)
        return;

    std::vector<ImageEntry> quads;
    std::vector<GLImageEntry*> registered; // null where an earlier image kept the name
    for (int i = 0; i < count; ++i) {
        const AtlasSubImage& sub = atlas.subImages[i];
        GLImageEntry entry;
        entry.width = sub.width * width;
        entry.height = sub.height * height;
        entry.texX = sub.x * upload.shareX;
        entry.texY = sub.y * upload.shareY;
        entry.texWidth = sub.width * upload.shareX;
        entry.texHeight = sub.height * upload.shareY;
        entry.texture = upload.texture;
        entry.coverage = coverages[static_cast<size_t>(i)];
        quads.push_back(entry);
        if (registerImage(sub.name, entry)) {
            registered.push_back(&images[sub.name]);
        } else {
            registered.push_back(nullptr);
            LOG(prefix << L"Image " << sub.name << L" already loaded; keeping the first one.");
        }
    }
    bool anyRegistered = false;
    for (const GLImageEntry* entry : registered)
        anyRegistered = anyRegistered || entry != nullptr;
    if (!anyRegistered) {
        deleteTexture(upload.texture);
    } else {
        // One vertex array for the whole atlas, four vertices per sub-image in table order.
        GLuint vertexArray = 0;
        GLuint vertexBuffer = 0;
        if (makeImageGeometry(quads, vertexArray, vertexBuffer)) {
            for (size_t i = 0; i < registered.size(); ++i) {
                if (registered[i] == nullptr)
                    continue;
                registered[i]->vertexArray = vertexArray;
                registered[i]->vertexBuffer = vertexBuffer;
                registered[i]->firstVertex = static_cast<GLint>(4 * i);
            }
        }
    }
    LOG(prefix << L"TextureAtlas image " << atlasName << L" loaded.");
}

void GLDrawerBase::releaseImage(const std::wstring& name) {
    finishHeldDraws();
    LOG(prefix << L"Releasing image " << name);
    auto found = images.find(name);
    if (found == images.end()) {
        LOG(prefix << L"Could not find image " << name << L" to release.");
        return;
    }
    const GLuint texture = found->second.texture;
    std::vector<GLImageEntry> erased{found->second};
    images.erase(found);
    // Every sub-image of an atlas (or glyph of a font) lives on the same texture.
    for (auto it = images.begin(); it != images.end();) {
        if (it->second.texture == texture) {
            erased.push_back(it->second);
            it = images.erase(it);
        } else {
            ++it;
        }
    }
    deleteTexture(texture);
    releaseGeometryOf(erased);
    LOG(prefix << L"Image " << name << L" released.");
}

void GLDrawerBase::releaseGeometryOf(const std::vector<GLImageEntry>& erased) {
    std::set<std::pair<GLuint, GLuint>> geometry;
    for (const GLImageEntry& entry : erased)
        if (entry.vertexArray != 0 || entry.vertexBuffer != 0)
            geometry.emplace(entry.vertexArray, entry.vertexBuffer);
    // An image of an empty name (never loaded) may share texture 0 with nothing real; a
    // vertex array still used by a remaining image stays.
    for (const auto& image : images)
        geometry.erase(std::make_pair(image.second.vertexArray, image.second.vertexBuffer));
    for (const auto& pair : geometry)
        releaseImageGeometry(pair.first, pair.second);
}

void GLDrawerBase::prepareImage(ImageData& image, const TextureAtlas* atlas) const {
    if (!hasPixels(image))
        return;
    auto prepared = std::make_shared<GLImagePreparation>();
    prepared->atlas = atlas;
    if (atlas)
        prepared->coverage = measureAtlasCoverage(image, *atlas);
    else
        prepared->coverage.push_back(
            measureCoverage(image.pixels.get(), image.width, 0, 0, image.width, image.height));
    int textureWidth = image.width;
    int textureHeight = image.height;
    if (!isPowerOfTwo(image.width) || !isPowerOfTwo(image.height)) {
        textureWidth = prepared->paddedWidth = paddedSide(image.width);
        textureHeight = prepared->paddedHeight = paddedSide(image.height);
        prepared->padded = padImage(image.pixels.get(), image.width, image.height, prepared->paddedWidth,
                                    prepared->paddedHeight);
    }
    prepared->textureBytes = static_cast<size_t>(textureWidth) * static_cast<size_t>(textureHeight) * 4u;
    image.prepared = std::move(prepared);
}

const GLDrawerBase::GLImagePreparation* GLDrawerBase::preparationOf(const ImageData& image,
                                                                    const TextureAtlas* atlas) {
    const auto* prepared = dynamic_cast<const GLImagePreparation*>(image.prepared.get());
    if (!prepared || prepared->atlas != atlas)
        return nullptr;
    const size_t expected =
        atlas ? static_cast<size_t>(atlas->subImages ? std::max(atlas->subImageCount, 0) : 0) : 1u;
    return prepared->coverage.size() == expected ? prepared : nullptr;
}

GLDrawerBase::GLImageEntry& GLDrawerBase::imageEntry(const std::wstring& name) {
    return images[name];
}

bool GLDrawerBase::registerImage(const std::wstring& name, const GLImageEntry& entry) {
    return images.emplace(name, entry).second;
}

bool GLDrawerBase::registerSingleImage(const std::wstring& name, const GLImageEntry& entry) {
    if (!registerImage(name, entry))
        return false;
    GLImageEntry& stored = images[name];
    makeImageGeometry({entry}, stored.vertexArray, stored.vertexBuffer);
    stored.firstVertex = 0;
    return true;
}

const ImageEntry* GLDrawerBase::getImage(const std::wstring& name) {
    auto found = images.find(name);
    return found == images.end() ? nullptr : &found->second;
}

std::wstring GLDrawerBase::getFrameBufferImageName() {
    return frameBufferImageName;
}

GLuint GLDrawerBase::lineTexture(const std::wstring& imageName) const {
    const GLImageEntry* image = lineImage(imageName);
    return image ? image->texture : 0;
}

const GLDrawerBase::GLImageEntry* GLDrawerBase::lineImage(const std::wstring& imageName) const {
    auto found = images.find(imageName);
    if (found == images.end())
        found = images.find(defaultLineImageName);
    return found == images.end() ? nullptr : &found->second;
}

TwoFloats GLDrawerBase::normalBetween(const TwoFloats& a, const TwoFloats& b) {
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    if (length == 0.0f)
        return TwoFloats(0.0f, 0.0f);
    return TwoFloats(dy / length, -dx / length);
}

bool GLDrawerBase::connectedLineListsMatch(size_t count, size_t widths, size_t colours, size_t alphas) const {
    if (widths >= count && colours >= count && alphas >= count)
        return true;
    LOG(prefix << L"drawConnectedLines() needs a width, colour and alpha for each of its " << count
               << L" points; drawing nothing.");
    return false;
}
