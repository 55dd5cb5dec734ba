#include "drawing/GLImmediateDrawer.h"

#include "AppSettings.h"
#include "drawing/DrawingAreaFit.h"
#include "helper/DebugFile.h"

#include <GL/glew.h>
#include <GL/glu.h>
#include <SDL_video.h>

#include <cstring>

const std::wstring GLImmediateDrawer::defaultLineImageName = L"-default-line-";
const std::wstring GLImmediateDrawer::frameBufferImageName = L"-frame-buffer-image-";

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

} // namespace

GLImmediateDrawer::GLImmediateDrawer() {
    // The empty name stands for "no shader": program 0, the fixed-function pipeline.
    shaders.emplace(std::wstring(), ShaderEntry());
}

GLImmediateDrawer::~GLImmediateDrawer() {
    // The application deletes the GL context before it lets go of the drawer; the
    // context's end has then taken every texture, buffer and program along, and no GL
    // call may be made any more. While a context is still current (tests, tools that
    // make and drop drawers) the owners delete their objects as usual.
    if (SDL_GL_GetCurrentContext() == nullptr) {
        for (auto& texture : ownedTextures)
            texture.second.abandon();
        for (auto& shader : shaders)
            shader.second.program.abandon();
        frameBuffer.abandon();
        frameBufferDepth.abandon();
    }
    images.clear();
    shaders.clear();
    fonts.clear();
    customBlendModes.clear();
}

void GLImmediateDrawer::init(int windowWidth, int windowHeight, const AppSettings& settings) {
    init(windowWidth, windowHeight, settings.drawingAreaWidth, settings.drawingAreaHeight,
         settings.aspectMode);
}

void GLImmediateDrawer::init(int windowWidth, int windowHeight, int areaWidth, int areaHeight,
                             int aspectMode) {
    windowSize = TwoFloats(static_cast<float>(windowWidth), static_cast<float>(windowHeight));
    this->aspectMode = aspectMode;
    const DrawingAreaFit fit = fitDrawingArea(
        windowSize, TwoFloats(static_cast<float>(areaWidth), static_cast<float>(areaHeight)), aspectMode);
    drawingAreaSize = fit.drawingAreaSize;

    LOG(L"GLImmediateDrawer: Window dimensions: " << windowWidth << L"x" << windowHeight);
    LOG(L"GLImmediateDrawer: Drawing area dimensions: " << drawingAreaSize.x << L"x" << drawingAreaSize.y);

    GLenum glewStatus = glewInit();
    // GLEW loads the GL entry points first and the GLX ones after; on an EGL context
    // (Wayland, or X11 through EGL) there is no GLX display, but the GL entry points it
    // loaded for the current context are good, and they are all this drawer needs.
    if (glewStatus == GLEW_ERROR_NO_GLX_DISPLAY) {
        LOG(L"GLImmediateDrawer: No GLX display (an EGL context); using GLEW's OpenGL entry points without "
            L"GLX.");
        glewStatus = GLEW_OK;
    }
    // GLEW's own query of GL_EXTENSIONS can leave an error behind on core-less drivers;
    // it is not ours to report.
    for (int i = 0; i < glcheck::maxErrorsPerCheck && glGetError() != GL_NO_ERROR; ++i) {
    }
    if (glewStatus != GLEW_OK)
        LOG(L"GLImmediateDrawer: Could not initialise GLEW: "
            << reinterpret_cast<const char*>(glewGetErrorString(glewStatus)));
    else
        LOG(L"GLImmediateDrawer: GLEW initalised. Using version: "
            << reinterpret_cast<const char*>(glewGetString(GLEW_VERSION)));

    GLint maxTextureSize = 0;
    GL_CHECK(glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize));
    LOG(L"GLImmediateDrawer: GL_MAX_TEXTURE_SIZE = " << maxTextureSize);
    GLint proxyWidth = 0;
    GL_CHECK(
        glTexImage2D(GL_PROXY_TEXTURE_2D, 0, GL_RGBA, 2048, 2048, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr));
    GL_CHECK(glGetTexLevelParameteriv(GL_PROXY_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &proxyWidth));
    LOG(L"GLImmediateDrawer: GL_TEXTURE_WIDTH = " << proxyWidth);

    GL_CHECK(glViewport(0, 0, windowWidth, windowHeight));
    GL_CHECK(glClearColor(0.0f, 0.0f, 0.0f, 1.0f));
    GL_CHECK(glClear(GL_COLOR_BUFFER_BIT));

    viewport = fit.viewport;
    if (fit.letterboxed) {
        LOG(L"GLImmediateDrawer: KeepRatio; setting viewport to: "
            << viewport.x << L"x" << viewport.y << L" : " << viewport.width << L"x" << viewport.height);
        GL_CHECK(glViewport(static_cast<GLint>(viewport.x), static_cast<GLint>(viewport.y),
                            static_cast<GLsizei>(viewport.width), static_cast<GLsizei>(viewport.height)));
    }

    createFrameBuffer();

    GL_CHECK(glMatrixMode(GL_PROJECTION));
    GL_CHECK(glLoadIdentity());
    GL_CHECK(gluOrtho2D(0.0, drawingAreaSize.x, drawingAreaSize.y, 0.0));
    GL_CHECK(glMatrixMode(GL_MODELVIEW));
    GL_CHECK(glLoadIdentity());
    GL_CHECK(glShadeModel(GL_SMOOTH));
    GL_CHECK(glClearDepth(1.0));
    GL_CHECK(glDisable(GL_DEPTH_TEST));
    GL_CHECK(glDepthFunc(GL_LEQUAL));
    GL_CHECK(glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST));
    GL_CHECK(glEnable(GL_TEXTURE_2D));
    // Everything is premultiplied, so the source colour is taken as it is.
    GL_CHECK(glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA));
    GL_CHECK(glEnable(GL_BLEND));

    if (images.find(defaultLineImageName) == images.end())
        loadDefaultLineImage();
}

void GLImmediateDrawer::createFrameBuffer() {
    const GLsizei width = static_cast<GLsizei>(drawingAreaSize.x);
    const GLsizei height = static_cast<GLsizei>(drawingAreaSize.y);

    // A second init replaces the frame buffer and its texture.
    auto previous = images.find(frameBufferImageName);
    if (previous != images.end()) {
        deleteTexture(previous->second.texture);
        images.erase(previous);
    }
    if (glGenFramebuffersEXT == nullptr || glGenRenderbuffersEXT == nullptr) {
        LOG(L"GLImmediateDrawer: Could not create frame buffer.");
        return;
    }
    frameBuffer = GLFramebuffer::create();
    GL_CHECK(glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, frameBuffer.get()));

    frameBufferDepth = GLRenderbuffer::create();
    GL_CHECK(glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, frameBufferDepth.get()));
    GL_CHECK(glRenderbufferStorageEXT(GL_RENDERBUFFER_EXT, GL_DEPTH_COMPONENT, width, height));
    GL_CHECK(glFramebufferRenderbufferEXT(GL_FRAMEBUFFER_EXT, GL_DEPTH_ATTACHMENT_EXT, GL_RENDERBUFFER_EXT,
                                          frameBufferDepth.get()));

    const GLuint texture = createTexture();
    GL_CHECK(glBindTexture(GL_TEXTURE_2D, texture));
    GL_CHECK(glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr));
    GL_CHECK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE));
    GL_CHECK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE));
    GL_CHECK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR));
    GL_CHECK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR));
    GL_CHECK(
        glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_TEXTURE_2D, texture, 0));

    ImageEntry entry;
    entry.width = drawingAreaSize.x;
    entry.height = drawingAreaSize.y;
    entry.texWidth = 1.0f;
    entry.texHeight = 1.0f;
    entry.texture = texture;
    images[frameBufferImageName] = entry;

    GLenum status = 0;
    GL_CHECK(status = glCheckFramebufferStatusEXT(GL_FRAMEBUFFER_EXT));
    if (status == GL_FRAMEBUFFER_COMPLETE_EXT)
        LOG(L"GLImmediateDrawer: Frame buffer initialised.");
    else
        LOG(L"GLImmediateDrawer: Could not create frame buffer.");

    GL_CHECK(glBindTexture(GL_TEXTURE_2D, 0));
    GL_CHECK(glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, 0));
    GL_CHECK(glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0));
    forgetBoundTexture();
}

void GLImmediateDrawer::loadDefaultLineImage() {
    loadSingleImage(makeDefaultLineImage(), defaultLineImageName);
}

void GLImmediateDrawer::notify(uint32_t) {}

// ---------------------------------------------------------------------------------------
// Frame

void GLImmediateDrawer::beginFrame() {
    GL_CHECK(glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT));
    GL_CHECK(glMatrixMode(GL_MODELVIEW));
    GL_CHECK(glLoadIdentity());
}

void GLImmediateDrawer::endFrame() {
    boundTexture = 0;
}

void GLImmediateDrawer::readScreenPixels(std::vector<unsigned char>& out) {
    const GLsizei width = static_cast<GLsizei>(windowSize.x);
    const GLsizei height = static_cast<GLsizei>(windowSize.y);
    out.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 3u, 0);
    GL_CHECK(glFinish());
    // Rows of width x 3 bytes are rarely a multiple of four; read them tightly packed.
    GLint oldAlignment = 4;
    GL_CHECK(glGetIntegerv(GL_PACK_ALIGNMENT, &oldAlignment));
    GL_CHECK(glPixelStorei(GL_PACK_ALIGNMENT, 1));
    GL_CHECK(glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, out.data()));
    GL_CHECK(glPixelStorei(GL_PACK_ALIGNMENT, oldAlignment));
}

// ---------------------------------------------------------------------------------------
// Images and textures

GLuint GLImmediateDrawer::createTexture() {
    GLTexture texture = GLTexture::create();
    const GLuint name = texture.get();
    if (name != 0)
        ownedTextures[name] = std::move(texture);
    return name;
}

void GLImmediateDrawer::deleteTexture(GLuint texture) {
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
}

void GLImmediateDrawer::setImageTextureParameters() {
    const GLint filter = linearFiltering ? GL_LINEAR : GL_NEAREST;
    GL_CHECK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter));
    GL_CHECK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter));
    GL_CHECK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE));
    GL_CHECK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE));
}

void GLImmediateDrawer::uploadTexture(GLuint texture, int width, int height, const unsigned char* pixels) {
    GL_CHECK(glBindTexture(GL_TEXTURE_2D, texture));
    // The first row of the buffer becomes the texture's first row: with y pointing down
    // in every projection, texture y = 0 is the picture's top.
    GL_CHECK(glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels));
    setImageTextureParameters();
    GL_CHECK(glBindTexture(GL_TEXTURE_2D, 0));
    forgetBoundTexture();
}

GLImmediateDrawer::Upload GLImmediateDrawer::uploadImage(ImageData& image) {
    Upload upload;
    int textureWidth = image.width;
    int textureHeight = image.height;
    std::unique_ptr<unsigned char[]> pixels = std::move(image.pixels);

    if (!isPowerOfTwo(image.width) || !isPowerOfTwo(image.height)) {
        LOG(L"GLImmediateDrawer: Image is not power-of-two. Making it so.");
        textureWidth = paddedSide(image.width);
        textureHeight = paddedSide(image.height);
        pixels = padImage(pixels.get(), image.width, image.height, textureWidth, textureHeight);
        if (!pixels) {
            LOG(L"GLImmediateDrawer: Could not allocate a " << textureWidth << L"x" << textureHeight
                                                            << L" texture buffer.");
            return upload;
        }
        upload.shareX = static_cast<float>(image.width) / static_cast<float>(textureWidth);
        upload.shareY = static_cast<float>(image.height) / static_cast<float>(textureHeight);
        LOG(L"GLImmediateDrawer: Updated image dimensions: "
            << image.width << L"x" << image.height << L"(image) : " << textureWidth << L"x" << textureHeight
            << L"(texture)");
    }

    upload.texture = createTexture();
    if (upload.texture != 0)
        uploadTexture(upload.texture, textureWidth, textureHeight, pixels.get());
    return upload;
}

// A picture with pixels but no sensible size cannot be uploaded; it counts as no data.
static bool hasPixels(const ImageData& image) {
    return image.pixels != nullptr && image.width > 0 && image.height > 0;
}

void GLImmediateDrawer::loadSingleImage(ImageData image, const std::wstring& name) {
    LOG(L"GLImmediateDrawer: Loading single image: " << name);
    if (!hasPixels(image)) {
        LOG(L"GLImmediateDrawer: loadSingleImage() could not load image << " << name
                                                                             << L" No data passed in!");
        return;
    }
    const int width = image.width;
    const int height = image.height;
    const Upload upload = uploadImage(image);
    if (upload.texture == 0)
        return;

    ImageEntry entry;
    entry.width = static_cast<float>(width);
    entry.height = static_cast<float>(height);
    entry.texWidth = upload.shareX;
    entry.texHeight = upload.shareY;
    entry.texture = upload.texture;
    if (!registerImage(name, entry)) {
        // The first image of a name stays; a texture nothing refers to would only take memory.
        LOG(L"GLImmediateDrawer: Image " << name << L" already loaded; keeping the first one.");
        deleteTexture(upload.texture);
        return;
    }
    LOG(L"GLImmediateDrawer: Single image " << name << L" loaded.");
}

void GLImmediateDrawer::loadTextureAtlas(ImageData image, const TextureAtlas& atlas) {
    const std::wstring atlasName = (atlas.subImageCount > 0 && atlas.subImages != nullptr)
                                       ? atlas.subImages[0].atlasName
                                       : std::wstring();
    LOG(L"GLImmediateDrawer: Loading texture atlas: " << atlasName);
    LOG(L"GLImmediateDrawer: Atlas num images: " << atlas.subImageCount);
    LOG(L"GLImmediateDrawer: Atlas dimensions: " << image.width << L"x" << image.height);
    if (!hasPixels(image)) {
        LOG(L"GLImmediateDrawer: loadTextureAtlas() could not load image << " << atlasName
                                                                              << L" No data passed in!");
        return;
    }
    const float width = static_cast<float>(image.width);
    const float height = static_cast<float>(image.height);
    const Upload upload = uploadImage(image);
    if (upload.texture == 0)
        return;

    bool anyRegistered = false;
    const int count = atlas.subImages != nullptr ? atlas.subImageCount : 0;
    for (int i = 0; i < count; ++i) {
        const AtlasSubImage& sub = atlas.subImages[i];
        ImageEntry entry;
        entry.width = sub.width * width;
        entry.height = sub.height * height;
        entry.texX = sub.x * upload.shareX;
        entry.texY = sub.y * upload.shareY;
        entry.texWidth = sub.width * upload.shareX;
        entry.texHeight = sub.height * upload.shareY;
        entry.texture = upload.texture;
        if (registerImage(sub.name, entry))
            anyRegistered = true;
        else
            LOG(L"GLImmediateDrawer: Image " << sub.name << L" already loaded; keeping the first one.");
    }
    if (!anyRegistered)
        deleteTexture(upload.texture);
    LOG(L"GLImmediateDrawer: TextureAtlas image " << atlasName << L" loaded.");
}

void GLImmediateDrawer::releaseImage(const std::wstring& name) {
    LOG(L"GLImmediateDrawer: Releasing image " << name);
    auto found = images.find(name);
    if (found == images.end()) {
        LOG(L"GLImmediateDrawer: Could not find image " << name << L" to release.");
        return;
    }
    const GLuint texture = found->second.texture;
    deleteTexture(texture);
    images.erase(found);
    // Every sub-image of an atlas (or glyph of a font) lives on the same texture.
    for (auto it = images.begin(); it != images.end();) {
        if (it->second.texture == texture)
            it = images.erase(it);
        else
            ++it;
    }
    LOG(L"GLImmediateDrawer: Image " << name << L" released.");
}

ImageEntry& GLImmediateDrawer::imageEntry(const std::wstring& name) {
    return images[name];
}

bool GLImmediateDrawer::registerImage(const std::wstring& name, const ImageEntry& entry) {
    return images.emplace(name, entry).second;
}

const ImageEntry* GLImmediateDrawer::getImage(const std::wstring& name) {
    auto found = images.find(name);
    return found == images.end() ? nullptr : &found->second;
}

std::wstring GLImmediateDrawer::getFrameBufferImageName() {
    return frameBufferImageName;
}
