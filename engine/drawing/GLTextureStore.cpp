// The images of the GL drawers and their textures: uploads, the registry by name, release.
#include "drawing/GLTextureStore.h"

#include "helper/DebugFile.h"

#include "drawing/GLApi.h"
#include "drawing/GLImagePreparation.h"

#include <set>
#include <utility>

// Turns decoded pictures into GL textures and keeps one entry per image name in `images`. A load
// measures coverage while the pixels are still at hand, pads and uploads them, registers the
// entries, and then asks `geometry` for vertices. Several names can share one texture, so a
// release erases all of them before it lets the texture and then the vertex arrays go. The
// geometry has to be set before images are loaded, as entries registered without it get no
// vertices later. Deletions and uploads also correct `bound`, which the drawer uses to skip
// repeated binds.
const std::wstring GLTextureStore::defaultLineImageName = L"-default-line-";
const std::wstring GLTextureStore::frameBufferImageName = L"-frame-buffer-image-";

GLTextureStore::~GLTextureStore() {
    // Images first, as the drawers always let them go; then every texture owner deletes its
    // texture (the context is still current when a drawer is let go).
    images.clear();
}

// ---------------------------------------------------------------------------------------
// Textures

GLuint GLTextureStore::createTexture() {
    // A failed creation gives name 0, which is answered without storing anything, so
    // `ownedTextures` never has a key 0.
    GLTexture texture = GLTexture::create();
    const GLuint name = texture.get();
    if (name != 0)
        ownedTextures[name] = std::move(texture);
    return name;
}

// Name 0 stands for no texture and is ignored, so the result of a failed creation can be passed
// in.
void GLTextureStore::deleteTexture(GLuint texture) {
    if (texture == 0)
        return;
    // GL may hand a deleted name out again; a cache still holding it would skip the bind.
    if (texture == bound)
        bound = 0;
    // Erasing the owner deletes the GL texture. A name the store did not make has no owner here
    // and is deleted directly; calling glDeleteTextures for an owned one as well would delete it
    // twice.
    auto owned = ownedTextures.find(texture);
    if (owned != ownedTextures.end())
        ownedTextures.erase(owned);
    else
        GL_CHECK(glDeleteTextures(1, &texture));
    // Told for owned and foreign textures alike, once the name is already gone from GL.
    if (geometry != nullptr)
        geometry->textureDeleted(texture);
}

// Acts on whatever texture is bound, so the caller binds first. Neither filter uses mipmaps:
// uploads here fill level 0 only, and a mipmap filter would leave such a texture incomplete.
void GLTextureStore::setImageTextureParameters() {
    const GLint filter = linearFiltering ? GL_LINEAR : GL_NEAREST;
    GL_CHECK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter));
    GL_CHECK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter));
    GL_CHECK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE));
    GL_CHECK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE));
}

void GLTextureStore::uploadTexture(GLuint texture, int width, int height, const unsigned char* pixels) {
    GL_CHECK(glBindTexture(GL_TEXTURE_2D, texture));
    // The first row of the buffer becomes the texture's first row: with y pointing down
    // in every projection, texture y = 0 is the picture's top.
    GL_CHECK(glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels));
    setImageTextureParameters();
    GL_CHECK(glBindTexture(GL_TEXTURE_2D, 0));
    // The unbind above went past the drawer's cache; a stale name here would make the next draw
    // skip a bind it needs.
    bound = 0;
}

// Takes the pixels out of `image` and leaves its width and height, so anything that reads pixels
// has to run before this call. Texture 0 in the answer means failure.
GLTextureStore::Upload GLTextureStore::uploadImage(ImageData& image) {
    Upload upload;
    int textureWidth = image.width;
    int textureHeight = image.height;
    std::unique_ptr<unsigned char[]> pixels = std::move(image.pixels);

    if (GLImagePreparation::needsPadding(image)) {
        LOG(prefix << L"Image is not power-of-two. Making it so.");
        textureWidth = GLImagePreparation::paddedSide(image.width);
        textureHeight = GLImagePreparation::paddedSide(image.height);
        pixels = GLImagePreparation::paddedPixels(image, std::move(pixels), textureWidth, textureHeight);
        if (!pixels) {
            LOG(prefix << L"Could not allocate a " << textureWidth << L"x" << textureHeight
                       << L" texture buffer.");
            return upload;
        }
        // The picture fills only part of a padded texture. For 300x200 pixels in a 512x256 texture
        // the shares are 300/512 = 0.586 and 200/256 = 0.781; without padding both stay 1.
        upload.shareX = static_cast<float>(image.width) / static_cast<float>(textureWidth);
        upload.shareY = static_cast<float>(image.height) / static_cast<float>(textureHeight);
        LOG(prefix << L"Updated image dimensions: " << image.width << L"x" << image.height << L"(image) : "
                   << textureWidth << L"x" << textureHeight << L"(texture)");
    }

    // Created only once the padding has succeeded, so the early return above leaves no texture
    // behind.
    upload.texture = createTexture();
    if (upload.texture != 0)
        uploadTexture(upload.texture, textureWidth, textureHeight, pixels.get());
    return upload;
}

GLuint GLTextureStore::createFrameBufferTexture(const TwoFloats& size) {
    // A second init replaces the frame buffer and its texture.
    auto previous = images.find(frameBufferImageName);
    // Goes through releaseImage so that the old entry and its vertices go along with the texture;
    // an entry left under this name would make the registration below refuse the new one.
    if (previous != images.end())
        releaseImage(frameBufferImageName);
    const GLuint texture = createTexture();
    if (texture == 0)
        return 0;
    GL_CHECK(glBindTexture(GL_TEXTURE_2D, texture));
    // Null pixels reserve storage with undefined contents. Fractional sizes are cut off, so 720.9
    // gives 720 rows.
    GL_CHECK(glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, static_cast<GLsizei>(size.x),
                          static_cast<GLsizei>(size.y), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr));
    GL_CHECK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE));
    GL_CHECK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE));
    GL_CHECK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR));
    GL_CHECK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR));

    GLImageEntry entry;
    entry.width = size.x;
    entry.height = size.y;
    // The texture is made at the requested size without padding, so the picture's share is the
    // whole of it.
    entry.texWidth = 1.0f;
    entry.texHeight = 1.0f;
    entry.texture = texture;
    registerSingleImage(frameBufferImageName, entry);
    return texture;
}

// As an ordinary named image it follows the first-one-stays rule: a repeated call uploads a second
// texture and drops it again.
void GLTextureStore::loadDefaultLineImage() {
    loadSingleImage(makeDefaultLineImage(), defaultLineImageName);
}

// ---------------------------------------------------------------------------------------
// Images

void GLTextureStore::loadSingleImage(ImageData image, const std::wstring& name) {
    LOG(prefix << L"Loading single image: " << name);
    if (!hasPixels(image)) {
        LOG(prefix << noPixelsText(name, false));
        return;
    }
    const int width = image.width;
    const int height = image.height;
    // Has to come before uploadImage, which moves the pixels away. Without an atlas the picture is
    // measured as one piece, hence the single front element.
    const ImageCoverage coverage = GLImagePreparation::coverageOf(image, nullptr).front();
    const Upload upload = uploadImage(image);
    // Nothing is registered on failure, so the name stays free for another attempt.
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

std::wstring GLTextureStore::noPixelsText(const std::wstring& name, bool atlas) const {
    if (shortNoPixelsText)
        return (atlas ? L"Could not load image << " : L"Could not load image ") + name +
               L" No data passed in!";
    // The choice yields a plain character pointer, and two pointers cannot be added; the
    // std::wstring makes the first + a concatenation.
    return (atlas ? L"loadTextureAtlas()" : L"loadSingleImage()") +
           std::wstring(L" could not load image << ") + name + L" No data passed in!";
}

void GLTextureStore::loadTextureAtlas(ImageData image, const TextureAtlas& atlas) {
    // Taken from the first sub-image and used for log lines only; entries are registered under
    // each sub-image's own name.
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
    // A null table counts as no sub-images. The picture is then still uploaded, but its texture is
    // deleted below because no entry refers to it.
    const int count = atlas.subImages != nullptr ? atlas.subImageCount : 0;
    const std::vector<ImageCoverage> coverages = GLImagePreparation::coverageOf(image, &atlas);
    const Upload upload = uploadImage(image);
    if (upload.texture == 0)
        return;

    std::vector<ImageEntry> quads;
    std::vector<GLImageEntry*> registered; // null where an earlier image kept the name
    for (int i = 0; i < count; ++i) {
        const AtlasSubImage& sub = atlas.subImages[i];
        GLImageEntry entry;
        // Sub-image values are fractions of the picture: sizes scale to picture pixels, texture
        // coordinates by the upload's share. With a 300 pixel wide picture in a 512 wide texture,
        // x 0.5 and width 0.25 give 75 pixels, texX 0.293 and texWidth 0.146.
        entry.width = sub.width * width;
        entry.height = sub.height * height;
        entry.texX = sub.x * upload.shareX;
        entry.texY = sub.y * upload.shareY;
        entry.texWidth = sub.width * upload.shareX;
        entry.texHeight = sub.height * upload.shareY;
        entry.texture = upload.texture;
        entry.coverage = coverages[static_cast<size_t>(i)];
        // Added even when the name is refused below, so that position i in `quads` matches
        // position i in the table.
        quads.push_back(entry);
        if (registerImage(sub.name, entry)) {
            // Inserting into a std::map does not move its elements, so this pointer survives the
            // registrations that follow.
            registered.push_back(&images[sub.name]);
        } else {
            registered.push_back(nullptr);
            LOG(prefix << L"Image " << sub.name << L" already loaded; keeping the first one.");
        }
    }
    bool anyRegistered = false;
    for (const GLImageEntry* entry : registered)
        anyRegistered = anyRegistered || entry != nullptr;
    // With every name refused, no entry could ever lead releaseImage to this texture.
    if (!anyRegistered) {
        deleteTexture(upload.texture);
    } else {
        // One vertex array for the whole atlas, four vertices per sub-image in table order.
        GLuint vertexArray = 0;
        GLuint vertexBuffer = 0;
        if (geometry != nullptr && geometry->makeImageGeometry(quads, vertexArray, vertexBuffer)) {
            for (size_t i = 0; i < registered.size(); ++i) {
                if (registered[i] == nullptr)
                    continue;
                registered[i]->vertexArray = vertexArray;
                registered[i]->vertexBuffer = vertexBuffer;
                // Refused sub-images keep their vertices in the array, so the offset follows the
                // table: the third sub-image starts at vertex 8 even if the second was refused.
                registered[i]->firstVertex = static_cast<GLint>(4 * i);
            }
        }
    }
    LOG(prefix << L"TextureAtlas image " << atlasName << L" loaded.");
}

void GLTextureStore::releaseImage(const std::wstring& name) {
    LOG(prefix << L"Releasing image " << name);
    auto found = images.find(name);
    if (found == images.end()) {
        LOG(prefix << L"Could not find image " << name << L" to release.");
        return;
    }
    const GLuint texture = found->second.texture;
    // Copies, because the vertex arrays are looked up after the entries have left the map.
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

// Expects the erased entries to be out of `images` already; otherwise they would count as
// remaining users and nothing would be released.
void GLTextureStore::releaseGeometryOf(const std::vector<GLImageEntry>& erased) {
    if (geometry == nullptr)
        return;
    // A set, since all sub-images of an atlas carry the same pair and it may be released only
    // once.
    std::set<std::pair<GLuint, GLuint>> unused;
    for (const GLImageEntry& entry : erased)
        if (entry.vertexArray != 0 || entry.vertexBuffer != 0)
            unused.emplace(entry.vertexArray, entry.vertexBuffer);
    // An image of an empty name (never loaded) may share texture 0 with nothing real; a
    // vertex array still used by a remaining image stays.
    for (const auto& image : images)
        unused.erase(std::make_pair(image.second.vertexArray, image.second.vertexBuffer));
    for (const auto& pair : unused)
        geometry->releaseImageGeometry(pair.first, pair.second);
}

bool GLTextureStore::registerImage(const std::wstring& name, const GLImageEntry& entry) {
    return images.emplace(name, entry).second;
}

bool GLTextureStore::registerSingleImage(const std::wstring& name, const GLImageEntry& entry) {
    if (!registerImage(name, entry))
        return false;
    GLImageEntry& stored = images[name];
    // Writes the names straight into the stored entry; the caller's `entry` stays unchanged.
    if (geometry != nullptr)
        geometry->makeImageGeometry({entry}, stored.vertexArray, stored.vertexBuffer);
    stored.firstVertex = 0;
    return true;
}

// Unlike entry(), an unknown name adds nothing to the registry. The pointer holds until that image
// is released.
const GLImageEntry* GLTextureStore::find(const std::wstring& name) const {
    auto found = images.find(name);
    return found == images.end() ? nullptr : &found->second;
}

GLuint GLTextureStore::lineTexture(const std::wstring& imageName) const {
    const GLImageEntry* image = lineImage(imageName);
    return image ? image->texture : 0;
}

// Null only when the default line image is not registered either; lineTexture turns that into 0.
const GLImageEntry* GLTextureStore::lineImage(const std::wstring& imageName) const {
    auto found = images.find(imageName);
    if (found == images.end())
        found = images.find(defaultLineImageName);
    return found == images.end() ? nullptr : &found->second;
}
