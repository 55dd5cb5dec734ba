// ctest-label: display
// ctest-env: LIBGL_ALWAYS_SOFTWARE=1
// Loading, registering and releasing images, shaders and blend modes of the fixed-function
// drawer, against a real GL context.
#include "drawing/GLImmediateDrawer.h"

#include "support/GLTestWindow.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <vector>

using testsupport::GLDrawerTest;
using testsupport::LogWatch;
using testsupport::Rgb;
using testsupport::solidImage;

namespace {

// A texture's level-0 pixels as RGBA bytes.
std::vector<unsigned char> texturePixels(GLuint texture, int width, int height) {
    // The product is formed in size_t because width is cast first. With four bytes a pixel, an 8 x
    // 8 texture gives 256 bytes, and glGetTexImage writes that many without checking the vector's
    // size, so width and height must be the real sides of level 0.
    std::vector<unsigned char> out(static_cast<size_t>(width) * height * 4);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    // The binding is set to 0 and not put back to what it was, so a caller can't rely on a texture
    // bound before the call. textureSide() does the same.
    glBindTexture(GL_TEXTURE_2D, 0);
    return out;
}

// Asks GL for the allocated side of level 0, with GL_TEXTURE_WIDTH or GL_TEXTURE_HEIGHT as the
// question. This is the padded size, which can be larger than the picture size held in ImageEntry:
// a picture 100 wide gives 128 here.
GLint textureSide(GLuint texture, GLenum which) {
    GLint value = 0;
    glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, which, &value);
    glBindTexture(GL_TEXTURE_2D, 0);
    return value;
}

// Every pixel different, so a misplaced row or column shows.
ImageData numberedImage(int width, int height) {
    std::unique_ptr<unsigned char[]> data(new unsigned char[static_cast<size_t>(width) * height * 4]);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            unsigned char* p = data.get() + (y * width + x) * 4;
            // Red holds the column and green the row, so a wrong texel tells where it came from.
            // Pixel (99, 59) is 99, 59, 158, 208. The bytes stay distinct while both sides are at
            // most 256; beyond that the casts wrap. Alpha runs from 200 to 249, so it also differs
            // between neighbours.
            p[0] = static_cast<unsigned char>(x);
            p[1] = static_cast<unsigned char>(y);
            p[2] = static_cast<unsigned char>(x + y);
            p[3] = static_cast<unsigned char>(200 + (x + y) % 50);
        }
    return ImageData(std::move(data), width, height);
}

// An atlas of two unequal parts under two names. The base class's subImages is pointed at this
// object's own table, so the object has to stay alive and in place while its sub-images are read.
class TwoPartAtlas : public TextureAtlas {
  public:
    // Left third and right two thirds of the picture, as fractions.
    TwoPartAtlas() {
        table[0] = AtlasSubImage{L"Left", L"TestAtlas", 0.0f, 0.0f, 1.0f / 3.0f, 1.0f};
        // The last two numbers are a width and a height, not a right and bottom edge. In a picture
        // 48 wide this part starts at 16 and is 32 wide. The fractions refer to the picture before
        // padding.
        table[1] = AtlasSubImage{L"Right", L"TestAtlas", 1.0f / 3.0f, 0.0f, 2.0f / 3.0f, 1.0f};
        subImageCount = 2;
        subImages = table;
    }
    AtlasSubImage table[2];
};

} // namespace

// With sides that are already powers of two there is no padding, so the texture rectangle is the
// full 0 to 1 and the texels must equal the source byte for byte. The log must not mention the
// power-of-two step either.
TEST_F(GLDrawerTest, ImagesOfPowerOfTwoSidesAreUploadedAsTheyAre) {
    if (!openDrawer(64, 64))
        GTEST_SKIP() << skipReason;
    LogWatch log;
    drawer->loadSingleImage(numberedImage(8, 8), L"Eight");
    const ImageEntry* entry = drawer->getImage(L"Eight");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->width, 8.0f);
    EXPECT_EQ(entry->height, 8.0f);
    EXPECT_EQ(entry->texX, 0.0f);
    EXPECT_EQ(entry->texY, 0.0f);
    EXPECT_EQ(entry->texWidth, 1.0f);
    EXPECT_EQ(entry->texHeight, 1.0f);
    EXPECT_EQ(textureSide(entry->texture, GL_TEXTURE_WIDTH), 8);
    // The first picture was handed over to the drawer, so the reference is built again.
    // numberedImage() depends on nothing but the coordinates and gives the same bytes.
    ImageData reference = numberedImage(8, 8);
    EXPECT_EQ(texturePixels(entry->texture, 8, 8),
              std::vector<unsigned char>(reference.pixels.get(), reference.pixels.get() + 8 * 8 * 4));
    EXPECT_TRUE(log.contains("GLImmediateDrawer: Loading single image: Eight"));
    EXPECT_TRUE(log.contains("GLImmediateDrawer: Single image Eight loaded."));
    EXPECT_FALSE(log.contains("power-of-two"));
}

// Each side is raised on its own to the next power of two: 100 to 128 and 60 to 64. The entry
// keeps the picture's size for drawing, while the texture rectangle shrinks to the part in use,
// 100 / 128 = 0.78125 and 60 / 64 = 0.9375.
TEST_F(GLDrawerTest, OtherSidesArePaddedToPowersOfTwo) {
    if (!openDrawer(64, 64))
        GTEST_SKIP() << skipReason;
    LogWatch log;
    drawer->loadSingleImage(numberedImage(100, 60), L"Odd");
    const ImageEntry* entry = drawer->getImage(L"Odd");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->width, 100.0f);
    EXPECT_EQ(entry->height, 60.0f);
    EXPECT_FLOAT_EQ(entry->texWidth, 0.78125f);
    EXPECT_FLOAT_EQ(entry->texHeight, 0.9375f);
    ASSERT_EQ(textureSide(entry->texture, GL_TEXTURE_WIDTH), 128);
    ASSERT_EQ(textureSide(entry->texture, GL_TEXTURE_HEIGHT), 64);
    EXPECT_TRUE(log.contains("GLImmediateDrawer: Image is not power-of-two. Making it so."));
    EXPECT_TRUE(log.contains("GLImmediateDrawer: Updated image dimensions: 100x60(image) : 128x64(texture)"));

    // The picture sits top-left; each row's padding repeats the row's last byte, and the
    // rows below repeat the last padded row.
    const std::vector<unsigned char> texels = texturePixels(entry->texture, 128, 64);
    ImageData source = numberedImage(100, 60);
    // The two lookups differ in their row stride: 128 texels in the padded texture and 100 pixels
    // in the source. Both return int so that a failure prints numbers and not characters.
    auto texel = [&](int x, int y, int c) { return static_cast<int>(texels[(y * 128 + x) * 4 + c]); };
    auto sourceByte = [&](int x, int y, int c) {
        return static_cast<int>(source.pixels[(y * 100 + x) * 4 + c]);
    };
    for (int y : {0, 1, 30, 59})
        for (int x : {0, 1, 50, 99})
            for (int c = 0; c < 4; ++c)
                ASSERT_EQ(texel(x, y, c), sourceByte(x, y, c)) << x << "," << y;
    // The last byte of a row is the alpha of pixel 99, and it fills all four channels of the
    // padding. In row 17 that is 200 + (99 + 17) % 50 = 216, so the padding texels there are 216,
    // 216, 216, 216.
    for (int y : {0, 17, 59})
        for (int x : {100, 101, 127})
            for (int c = 0; c < 4; ++c)
                ASSERT_EQ(texel(x, y, c), sourceByte(99, y, 3)) << x << "," << y;
    // Compared with row 59 of the texture and not with the source, because column 127 lies in the
    // padding and has no source pixel.
    for (int y : {60, 63})
        for (int x : {0, 42, 99, 127})
            for (int c = 0; c < 4; ++c)
                ASSERT_EQ(texel(x, y, c), texel(x, 59, c)) << x << "," << y;
}

// One counts as a power of two, so the width stays 1, while 3 rows become 4 and the height
// fraction is 3 / 4 = 0.75.
TEST_F(GLDrawerTest, SidesOfOneAndBadPicturesAreHandled) {
    if (!openDrawer(64, 64))
        GTEST_SKIP() << skipReason;
    LogWatch log;
    drawer->loadSingleImage(numberedImage(1, 3), L"Thin");
    const ImageEntry* thin = drawer->getImage(L"Thin");
    ASSERT_NE(thin, nullptr);
    EXPECT_EQ(textureSide(thin->texture, GL_TEXTURE_WIDTH), 1);
    EXPECT_EQ(textureSide(thin->texture, GL_TEXTURE_HEIGHT), 4);
    EXPECT_FLOAT_EQ(thin->texWidth, 1.0f);
    EXPECT_FLOAT_EQ(thin->texHeight, 0.75f);

    drawer->loadSingleImage(ImageData(), L"Nothing");
    // This picture has a buffer but no width, so testing the pointer alone would not catch it.
    // Both bad pictures are logged as having no data, and neither name gets an entry.
    drawer->loadSingleImage(ImageData(std::unique_ptr<unsigned char[]>(new unsigned char[4]), 0, 1),
                            L"NoWidth");
    EXPECT_EQ(drawer->getImage(L"Nothing"), nullptr);
    EXPECT_EQ(drawer->getImage(L"NoWidth"), nullptr);
    EXPECT_TRUE(log.contains(
        "GLImmediateDrawer: loadSingleImage() could not load image << Nothing No data passed in!"));
    EXPECT_TRUE(log.contains(
        "GLImmediateDrawer: loadSingleImage() could not load image << NoWidth No data passed in!"));
}

TEST_F(GLDrawerTest, LoadingANameAgainKeepsTheFirstImage) {
    if (!openDrawer(64, 64))
        GTEST_SKIP() << skipReason;
    drawer->loadSingleImage(numberedImage(8, 8), L"Twice");
    // The entry is copied and not just pointed to, so the checks below compare with the first
    // load's values even if a second load were to change the stored entry in place.
    const ImageEntry first = *drawer->getImage(L"Twice");
    drawer->loadSingleImage(numberedImage(16, 4), L"Twice");
    const ImageEntry* after = drawer->getImage(L"Twice");
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->width, 8.0f);
    EXPECT_EQ(after->texture, first.texture);
    EXPECT_EQ(textureSide(first.texture, GL_TEXTURE_WIDTH), 8);
}

// Sub-image sizes come from the unpadded picture, 48 / 3 = 16 and 48 x 2 / 3 = 32, but texture
// coordinates must be scaled by 48 / 64 = 0.75. Right therefore starts at 1/3 x 0.75 = 0.25 and
// spans 2/3 x 0.75 = 0.5. The height of 16 needs no padding, so its fraction stays 1.
TEST_F(GLDrawerTest, AtlasSubImagesShareOneTextureScaledByThePadding) {
    if (!openDrawer(64, 64))
        GTEST_SKIP() << skipReason;
    LogWatch log;
    TwoPartAtlas atlas;
    drawer->loadTextureAtlas(numberedImage(48, 16), atlas); // padded to 64 x 16
    const ImageEntry* left = drawer->getImage(L"Left");
    const ImageEntry* right = drawer->getImage(L"Right");
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(left->texture, right->texture);
    EXPECT_FLOAT_EQ(left->width, 16.0f);
    EXPECT_FLOAT_EQ(right->width, 32.0f);
    EXPECT_FLOAT_EQ(right->height, 16.0f);
    EXPECT_FLOAT_EQ(right->texX, 0.25f);    // 16 of 64 texels
    EXPECT_FLOAT_EQ(right->texWidth, 0.5f); // 32 of 64
    EXPECT_FLOAT_EQ(right->texY, 0.0f);
    EXPECT_FLOAT_EQ(right->texHeight, 1.0f);
    EXPECT_TRUE(log.contains("GLImmediateDrawer: Loading texture atlas: TestAtlas"));
    EXPECT_TRUE(log.contains("GLImmediateDrawer: Atlas num images: 2"));
    EXPECT_TRUE(log.contains("GLImmediateDrawer: Atlas dimensions: 48x16"));
    EXPECT_TRUE(log.contains("GLImmediateDrawer: TextureAtlas image TestAtlas loaded."));

    drawer->loadTextureAtlas(ImageData(), atlas);
    EXPECT_TRUE(log.contains(
        "GLImmediateDrawer: loadTextureAtlas() could not load image << TestAtlas No data passed in!"));
}

// The sub-images share one GL texture, so deleting it for one name would leave the other pointing
// at a dead texture. Both entries must go together, while unrelated images and the drawer's
// reserved ones stay.
TEST_F(GLDrawerTest, ReleasingOneSubImageReleasesTheWholeAtlas) {
    if (!openDrawer(64, 64))
        GTEST_SKIP() << skipReason;
    TwoPartAtlas atlas;
    drawer->loadTextureAtlas(numberedImage(48, 16), atlas);
    drawer->loadSingleImage(numberedImage(8, 8), L"Other");
    // The texture name is saved now because the entry that holds it is gone after the release.
    const GLuint atlasTexture = drawer->getImage(L"Left")->texture;

    LogWatch log;
    drawer->releaseImage(L"Right");
    EXPECT_EQ(drawer->getImage(L"Right"), nullptr);
    EXPECT_EQ(drawer->getImage(L"Left"), nullptr);
    EXPECT_FALSE(glIsTexture(atlasTexture));
    EXPECT_NE(drawer->getImage(L"Other"), nullptr);
    EXPECT_NE(drawer->getImage(L"-default-line-"), nullptr);
    EXPECT_NE(drawer->getImage(L"-frame-buffer-image-"), nullptr);
    EXPECT_TRUE(log.contains("GLImmediateDrawer: Releasing image Right"));
    EXPECT_TRUE(log.contains("GLImmediateDrawer: Image Right released."));

    drawer->releaseImage(L"Right");
    EXPECT_TRUE(log.contains("GLImmediateDrawer: Could not find image Right to release."));
}

// Deleting a bound texture sets GL's binding back to 0 and frees its name for reuse. A drawer that
// remembered the last bound name would then take the new texture for the bound one and skip the
// bind. Red must be drawn before the release, so that its texture is the last one used.
TEST_F(GLDrawerTest, ATextureMadeAfterAReleaseIsBoundEvenIfGLReusesTheName) {
    if (!openDrawer(16, 16))
        GTEST_SKIP() << skipReason;
    drawer->loadSingleImage(solidImage(8, 8, Rgb{255, 0, 0}), L"Red");
    drawer->beginFrame();
    drawer->drawImage(L"Red", TwoFloats(0, 0), TwoFloats(1, 1), ThreeFloats(1, 1, 1), 1.0f);
    drawer->releaseImage(L"Red");
    drawer->loadSingleImage(solidImage(8, 8, Rgb{0, 255, 0}), L"Green");
    drawer->drawImage(L"Green", TwoFloats(8, 8), TwoFloats(1, 1), ThreeFloats(1, 1, 1), 1.0f);
    readBack();
    EXPECT_TRUE(pixelNear(12, 12, Rgb{0, 255, 0}, 2));
}

// Drawing an unknown name registers an entry of zero size with texture 0. After that getImage() no
// longer returns null for the name, so a non-null result does not prove that an image was loaded.
TEST_F(GLDrawerTest, UnknownNamesDrawNothingAndLeaveAnEmptyEntry) {
    if (!openDrawer(32, 32))
        GTEST_SKIP() << skipReason;
    EXPECT_EQ(drawer->getImage(L"Ghost"), nullptr);
    drawer->beginFrame();
    drawer->drawImage(L"Ghost", TwoFloats(0, 0), TwoFloats(4, 4), ThreeFloats(1, 1, 1), 1.0f);
    drawer->drawSubImage(L"Ghost2", TwoFloats(0, 0), TwoFloats(0, 0), TwoFloats(1, 1), TwoFloats(4, 4),
                         ThreeFloats(1, 1, 1), 1.0f);
    readBack();
    // The tolerance is 0 because nothing at all may reach the window.
    EXPECT_TRUE(pixelNear(16, 16, Rgb{0, 0, 0}, 0));
    const ImageEntry* ghost = drawer->getImage(L"Ghost");
    ASSERT_NE(ghost, nullptr);
    EXPECT_EQ(ghost->width, 0.0f);
    EXPECT_EQ(ghost->height, 0.0f);
    EXPECT_EQ(ghost->texture, 0u);
    EXPECT_NE(drawer->getImage(L"Ghost2"), nullptr);
}

TEST_F(GLDrawerTest, InitRegistersTheReservedImages) {
    // The second pair of sizes is the frame buffer's. It differs from the window's 64 x 32, so an
    // entry registered with the wrong pair would show.
    if (!openDrawer(64, 32, 48, 24))
        GTEST_SKIP() << skipReason;
    EXPECT_EQ(drawer->getFrameBufferImageName(), L"-frame-buffer-image-");
    const ImageEntry* frame = drawer->getImage(L"-frame-buffer-image-");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->width, 48.0f);
    EXPECT_EQ(frame->height, 24.0f);
    EXPECT_EQ(frame->texWidth, 1.0f);
    EXPECT_EQ(frame->texHeight, 1.0f);

    const ImageEntry* line = drawer->getImage(L"-default-line-");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->width, 8.0f);
    EXPECT_EQ(line->height, 8.0f);
    EXPECT_EQ(line->texWidth, 1.0f);
    // White with a soft edge across the width, premultiplied like every picture.
    const unsigned char alphas[8] = {2, 33, 192, 255, 255, 192, 33, 2};
    // One expected value serves all four channels: white multiplied by an alpha of 33 / 255 is 33
    // in red, green and blue, and alpha itself is 33. The profile varies with x alone, so the
    // eight rows are alike.
    const std::vector<unsigned char> texels = texturePixels(line->texture, 8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            for (int c = 0; c < 4; ++c)
                ASSERT_EQ(texels[(y * 8 + x) * 4 + c], alphas[x]) << x << "," << y << "," << c;
}

TEST_F(GLDrawerTest, CanSupportAnswersAndLogsTheKnownFeaturesOnly) {
    if (!openDrawer(16, 16))
        GTEST_SKIP() << skipReason;
    LogWatch log;
    EXPECT_TRUE(drawer->canSupport(DrawerFeature::FrameBuffer));
    EXPECT_TRUE(drawer->canSupport(DrawerFeature::VertexArrayObjects));
    const bool shaders = drawer->canSupport(DrawerFeature::Shaders);
    // Shader support depends on the driver, so the answer is compared with whether GLEW found the
    // ARB entry point and is not required to be true.
    EXPECT_EQ(shaders, glUniform1iARB != nullptr);
    EXPECT_TRUE(log.contains("GLImmediateDrawer: canSupport(FrameBuffer): true"));
    EXPECT_TRUE(log.contains("GLImmediateDrawer: canSupport(VertexArrayObjects): true"));
    EXPECT_TRUE(
        log.contains(std::string("GLImmediateDrawer: canSupport(Shaders): ") + (shaders ? "true" : "false")));

    // A second watch, begun after the messages above, so its text holds just what the unknown
    // feature causes, which must be nothing.
    LogWatch quiet;
    EXPECT_FALSE(drawer->canSupport(static_cast<DrawerFeature>(7)));
    EXPECT_EQ(quiet.text(), "");
}

// ---------------------------------------------------------------------------------------
// Blend modes

namespace {
// Counts how often the drawer applies it, and sets a blend function that ignores what is already
// in the window, so its effect can be told from the built-in modes.
class CountingBlendMode : public CustomBlendMode {
  public:
    void apply() override {
        ++calls;
        glBlendFunc(GL_ONE, GL_ZERO); // replace
    }
    int calls = 0;
};
} // namespace

TEST_F(GLDrawerTest, BlendModes) {
    if (!openDrawer(32, 8))
        GTEST_SKIP() << skipReason;
    // Draws an opaque blue square and then a half-transparent red one over it, at column x. Each
    // mode gets its own 8 pixel column, so a single read at the end can check all four.
    auto drawHalfRedOverBlue = [&](int x) {
        drawer->fillRect(TwoFloats(float(x), 0), TwoFloats(8, 8), ThreeFloats(0, 0, 1), 1.0f);
        drawer->fillRect(TwoFloats(float(x), 0), TwoFloats(8, 8), ThreeFloats(1, 0, 0), 0.5f);
    };
    drawer->beginFrame();
    // init's premultiplied blending: red x 0.5 + blue x (1 - 0.5).
    drawHalfRedOverBlue(0);

    LogWatch log;
    GLint source = 0;
    drawer->setBlendMode(5);
    // Mode 5 is not registered yet, so the source factor must still be the GL_ONE that init set
    // for premultiplied colours.
    glGetIntegerv(GL_BLEND_SRC, &source);
    EXPECT_EQ(source, GL_ONE) << "an unknown mode leaves the blend state alone";
    EXPECT_TRUE(log.contains("GLImmediateDrawer: Could not find custom blend mode: 5"));

    drawer->setBlendMode(BlendMode::Additive); // source alpha, one
    drawHalfRedOverBlue(8);

    CountingBlendMode replace, other;
    drawer->addCustomBlendMode(5, &replace);
    drawer->addCustomBlendMode(5, &other); // the first registration stays
    drawer->setBlendMode(5);
    drawHalfRedOverBlue(16);
    // Two rectangles were drawn in this mode but apply() ran once, so it belongs to setBlendMode()
    // and not to each draw.
    EXPECT_EQ(replace.calls, 1);
    EXPECT_EQ(other.calls, 0);

    drawer->setBlendMode(BlendMode::Normal); // source alpha, one minus source alpha
    drawHalfRedOverBlue(24);
    readBack();
    // fillRect's colours arrive already multiplied by alpha, so half red is 0.5, or 128. The modes
    // that use source alpha as a factor multiply again, giving 0.25, or 64. Blue is halved to 128
    // under one minus source alpha, kept at 255 when adding, and lost when replaced.
    EXPECT_TRUE(pixelNear(4, 4, Rgb{128, 0, 128}, 2));
    EXPECT_TRUE(pixelNear(12, 4, Rgb{64, 0, 255}, 2)); // 0.5 x 0.5 red added
    EXPECT_TRUE(pixelNear(20, 4, Rgb{128, 0, 0}, 2));  // replaced
    EXPECT_TRUE(pixelNear(28, 4, Rgb{64, 0, 128}, 2));
}

// ---------------------------------------------------------------------------------------
// Shaders

namespace {
const wchar_t* const vertexSource =
    L"void main() { gl_TexCoord[0] = gl_MultiTexCoord0; gl_FrontColor = gl_Color;"
    L" gl_Position = ftransform(); }";
// Shows the texture's green channel scaled by a uniform, in the red channel.
const wchar_t* const fragmentSource = L"uniform sampler2D base; uniform float level;"
                                      L" void main() { vec4 t = texture2D(base, gl_TexCoord[0].st);"
                                      L" gl_FragColor = vec4(t.g * level, 0.0, 0.0, 1.0); }";
} // namespace

TEST_F(GLDrawerTest, ShadersCompileDrawAndRelease) {
    if (!openDrawer(32, 8))
        GTEST_SKIP() << skipReason;
    if (!drawer->canSupport(DrawerFeature::Shaders))
        GTEST_SKIP() << "no ARB shader objects";
    drawer->loadSingleImage(solidImage(8, 8, Rgb{0, 255, 0}), L"Green");

    LogWatch log;
    ASSERT_TRUE(drawer->loadShader(vertexSource, fragmentSource, L"Level"));
    EXPECT_TRUE(log.contains("GLImmediateDrawer: Loading shader Level"));
    EXPECT_TRUE(log.contains("GLImmediateDrawer: Vertex shader infolog for Level"));
    EXPECT_TRUE(log.contains("GLImmediateDrawer: Shader program infolog for Level"));
    EXPECT_TRUE(log.contains("GLImmediateDrawer: Shader Level loaded."));
    // This has to stand before the second releaseShader() below, which logs a "Could not find"
    // message of its own.
    EXPECT_FALSE(log.contains("Could not"));

    drawer->beginFrame();
    // The order matters: the shader is made current first, then addShaderUniform() looks the
    // uniform up in it, and only then can setShaderUniform() give it a value.
    drawer->setShader(L"Level");
    drawer->addShaderUniform(L"level");
    drawer->setShaderUniform(L"level", 0.5f);
    drawer->drawImage(L"Green", TwoFloats(0, 0), TwoFloats(1, 1), ThreeFloats(1, 1, 1), 1.0f);
    // Changing the level between two draws must not alter the first. Green is 1.0 in the texture,
    // so the first square shows red 0.5, or 128, and the second 255.
    drawer->setShaderUniform(L"level", 1.0f);
    drawer->drawImage(L"Green", TwoFloats(8, 0), TwoFloats(1, 1), ThreeFloats(1, 1, 1), 1.0f);
    // The empty name goes back to drawing without a shader, so the third square shows the image's
    // own green.
    drawer->setShader(L"");
    drawer->drawImage(L"Green", TwoFloats(16, 0), TwoFloats(1, 1), ThreeFloats(1, 1, 1), 1.0f);
    readBack();
    EXPECT_TRUE(pixelNear(4, 4, Rgb{128, 0, 0}, 2));
    EXPECT_TRUE(pixelNear(12, 4, Rgb{255, 0, 0}, 2));
    EXPECT_TRUE(pixelNear(20, 4, Rgb{0, 255, 0}, 2));

    drawer->releaseShader(L"Level");
    EXPECT_TRUE(log.contains("GLImmediateDrawer: Releasing shader Level"));
    EXPECT_TRUE(log.contains("GLImmediateDrawer: Shader Level released."));
    drawer->releaseShader(L"Level");
    EXPECT_TRUE(log.contains("GLImmediateDrawer: Could not find shader Level to release."));
    // The empty name stands for "no shader" and can be released like any other.
    drawer->releaseShader(L"");
    EXPECT_TRUE(log.contains("GLImmediateDrawer: Shader  released."));
}

// loadShader() returns true even though compiling and linking failed, and the name is registered
// all the same. A caller can't take the result as proof that the shader works; the failure shows
// in the log alone.
TEST_F(GLDrawerTest, ABrokenShaderIsLoggedAndStillRegistered) {
    if (!openDrawer(16, 16))
        GTEST_SKIP() << skipReason;
    if (!drawer->canSupport(DrawerFeature::Shaders))
        GTEST_SKIP() << "no ARB shader objects";
    LogWatch log;
    EXPECT_TRUE(drawer->loadShader(vertexSource, L"void main() { this is not glsl }", L"Broken"));
    EXPECT_TRUE(log.contains("GLImmediateDrawer: loadShader(); Could not compile Fragment shader Broken"));
    EXPECT_TRUE(log.contains("GLImmediateDrawer: loadShader(); Could not link shader Broken"));
    EXPECT_FALSE(log.contains("Could not compile Vertex"));
    EXPECT_TRUE(log.contains("GLImmediateDrawer: infologLength = "));

    // Setting a uniform that was never looked up sets nothing and says so.
    drawer->setShader(L"Broken");
    drawer->setShaderUniform(L"missing", 1.0f);
    EXPECT_TRUE(log.contains("GLImmediateDrawer: Could not find shader uniform missing of shader Broken"));
    drawer->setShader(L"");
}

// A plain TEST without the fixture, because the window must be deleted before the drawer and the
// test has to control that order itself.
TEST(GLImmediateDrawerLifetime, OutlivingItsContextIsSafe) {
    testsupport::GLTestWindow* window = new testsupport::GLTestWindow(16, 16);
    if (!window->isOpen()) {
        // The reason is copied into a string of its own before the window that supplied it is
        // deleted.
        const std::string reason = window->error();
        delete window;
        GTEST_SKIP() << reason;
    }
    auto drawer = std::make_shared<GLImmediateDrawer>();
    drawer->init(16, 16, 16, 16, AspectMode::KeepRatio);
    drawer->loadSingleImage(testsupport::solidImage(8, 8, Rgb{1, 2, 3}), L"Kept");
    // The application deletes its context before it lets go of the drawer.
    delete window;
    // The last reference goes here, so the drawer is destroyed with an image still loaded and its
    // context already gone. The test passes if execution gets past this line without a crash.
    drawer.reset();
    SUCCEED();
}
