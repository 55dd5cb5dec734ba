// ctest-label: display
// ctest-env: LIBGL_ALWAYS_SOFTWARE=1
// What only the shader drawer has: its support test, the built-in shader, per-image vertex
// arrays and the text cache with its ageing. The drawing itself is checked, against both
// renderers, in GLDrawerDrawing_test and GLDrawerText_test.
#include "drawing/GLESDrawer.h"

#include "support/GLTestWindow.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <vector>

using testsupport::DrawerKind;
using testsupport::LogWatch;
using testsupport::Rgb;
using testsupport::solidImage;

namespace {

const ThreeFloats black(0, 0, 0);
const ThreeFloats white(1, 1, 1);

// Each test opens its own window through openDrawer and skips when that fails. Pixel checks work
// on the copy that readBack takes while the frame is still open, so the order is beginFrame, draw,
// readBack, endFrame, and only then pixelAt or inkIn.
class ShaderDrawerTest : public testsupport::GLDrawerTest {
  protected:
    // Runs before the test body, so the kind is already fixed when the body calls openDrawer.
    void SetUp() override { kind = DrawerKind::Shader; }
    // The cast is unchecked: it holds because SetUp asks for the shader kind, and it needs a
    // drawer, so call it only after openDrawer has succeeded.
    GLESDrawer& es() { return static_cast<GLESDrawer&>(*drawer); }

    // Ink (dark pixels) in a rectangle of the last read-back, on white paper.
    int inkIn(int left, int top, int w, int h) const {
        int count = 0;
        // The rectangle is not clipped to the window, so callers must keep it inside. On a 320 by
        // 80 window, (0, 0, 320, 80) is the largest that fits.
        for (int y = top; y < top + h; ++y)
            for (int x = left; x < left + w; ++x)
                count += pixelAt(x, y).r < 128 ? 1 : 0;
        return count;
    }
    // Leaves the frame open for the caller to draw in, read back and end. The white fill is needed
    // because a frame starts out black, which inkIn would count as ink everywhere.
    void clearToWhite() {
        drawer->beginFrame();
        drawer->fillRect(TwoFloats(0, 0), TwoFloats(float(windowWidth), float(windowHeight)), white, 1.0f);
    }
};

// Asks GL itself rather than the drawer, so a test can tell whether setShader really bound the
// program that the drawer reports.
GLint programInUse() {
    GLint program = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    return program;
}

// Splits a picture into halves by fractions of its size: a 16 by 8 image yields two pictures of 8
// by 8.
class TwoPartAtlas : public TextureAtlas {
  public:
    TwoPartAtlas() {
        table[0] = AtlasSubImage{L"Left", L"TestAtlas", 0.0f, 0.0f, 0.5f, 1.0f};
        table[1] = AtlasSubImage{L"Right", L"TestAtlas", 0.5f, 0.0f, 0.5f, 1.0f};
        subImageCount = 2;
        // Points into this very object, so a copy would still refer to the first object's table.
        // Pass it by reference and keep it alive while it is in use.
        subImages = table;
    }
    AtlasSubImage table[2];
};

} // namespace

TEST_F(ShaderDrawerTest, InitLoadsTheBuiltInShaderAndItsVertexArrays) {
    // Must exist before openDrawer, since the lines checked below are logged while the drawer
    // initialises.
    LogWatch log;
    if (!openDrawer(64, 32))
        GTEST_SKIP() << skipReason;
    for (const char* line :
         {"GLESDrawer: GL_MAX_TEXTURE_SIZE = ", "GLESDrawer: Loading default shader.",
          "GLESDrawer: Loading shader -default-shader-", "GLESDrawer: Default shader loaded.",
          "GLESDrawer: fillRect() VAO initialised.",
          "GLESDrawer: drawSubImage()/drawTiledImage() VAO initialised.",
          "GLESDrawer: Connected line VAO initialised.", "GLESDrawer: Frame buffer initialised.",
          "GLESDrawer: Single image -default-line- loaded."})
        EXPECT_TRUE(log.contains(line)) << line;
    EXPECT_FALSE(log.contains("Could not"));
    EXPECT_TRUE(GLESDrawer::isSupported());
    // The program texts keep their tab-separated form, starting with a tab.
    EXPECT_EQ(std::wstring(GLESDrawer::defaultVertexShader).rfind(L"\t#version 120\n\t", 0), 0u);
    // A search from the end that may start no later than position 0 can match only there, so a
    // result of 0 means the text begins with this prefix.
    EXPECT_EQ(std::wstring(GLESDrawer::defaultFragmentShader).rfind(L"\t#version 120\n\t", 0), 0u);
}

TEST_F(ShaderDrawerTest, TheEmptyShaderNameSelectsTheBuiltInShader) {
    if (!openDrawer(32, 8))
        GTEST_SKIP() << skipReason;
    const GLuint builtIn = es().currentProgram();
    ASSERT_NE(builtIn, 0u);
    EXPECT_EQ(programInUse(), static_cast<GLint>(builtIn));

    // A shader of the game's own, using the built-in names: it shows only green.
    const std::wstring fragment = L"#version 120\nuniform vec4 xomColour; void main() { gl_FragColor = "
                                  L"vec4(0.0, xomColour.a, 0.0, 1.0); }";
    // Reusing the built-in vertex shader leaves only the colour to differ: a red fill with alpha 1
    // becomes (0, 1, 0), pure green.
    ASSERT_TRUE(drawer->loadShader(GLESDrawer::defaultVertexShader, fragment, L"Green"));
    drawer->setShader(L"Green");
    EXPECT_NE(programInUse(), static_cast<GLint>(builtIn));
    drawer->beginFrame();
    drawer->fillRect(TwoFloats(0, 0), TwoFloats(16, 8), ThreeFloats(1, 0, 0), 1.0f);
    // Switched back in the middle of the frame: the fill already issued must stay green, while the
    // next one comes out in its own red.
    drawer->setShader(L"");
    EXPECT_EQ(programInUse(), static_cast<GLint>(builtIn));
    drawer->fillRect(TwoFloats(16, 0), TwoFloats(16, 8), ThreeFloats(1, 0, 0), 1.0f);
    readBack();
    EXPECT_TRUE(pixelNear(8, 4, Rgb{0, 255, 0}, 0)) << "a shader of its own sees the projection too";
    EXPECT_TRUE(pixelNear(24, 4, Rgb{255, 0, 0}, 0));
}

TEST_F(ShaderDrawerTest, AnAtlasHasOneVertexArrayThatGoesWithIt) {
    if (!openDrawer(32, 8))
        GTEST_SKIP() << skipReason;
    // Counts are taken relative to this one because the drawer loads a picture of its own,
    // -default-line-, during initialisation.
    const size_t before = es().imageVertexArrayCount();
    TwoPartAtlas atlas;
    drawer->loadTextureAtlas(solidImage(16, 8, Rgb{255, 0, 0}), atlas);
    EXPECT_EQ(es().imageVertexArrayCount(), before + 1);
    drawer->loadSingleImage(solidImage(8, 8, Rgb{0, 0, 255}), L"Blue");
    EXPECT_EQ(es().imageVertexArrayCount(), before + 2);

    // Each picture is 8 pixels wide, so they cover x 0 to 7, 10 to 17 and 20 to 27. Pixel 19 falls
    // in the last gap and must keep the black of the cleared frame.
    drawer->beginFrame();
    drawer->drawImage(L"Right", TwoFloats(0, 0), TwoFloats(1, 1), white, 1.0f);
    drawer->drawImage(L"Left", TwoFloats(10, 0), TwoFloats(1, 1), white, 1.0f);
    drawer->drawImage(L"Blue", TwoFloats(20, 0), TwoFloats(1, 1), white, 1.0f);
    readBack();
    EXPECT_TRUE(pixelNear(4, 4, Rgb{255, 0, 0}, 2));
    EXPECT_TRUE(pixelNear(13, 4, Rgb{255, 0, 0}, 2));
    EXPECT_TRUE(pixelNear(19, 4, Rgb{0, 0, 0}, 0));
    EXPECT_TRUE(pixelNear(24, 4, Rgb{0, 0, 255}, 2));

    // Naming one part releases the whole atlas, because its parts share one vertex array: Right
    // disappears too, and the count drops by one, not two.
    drawer->releaseImage(L"Left");
    EXPECT_EQ(drawer->getImage(L"Right"), nullptr);
    EXPECT_EQ(es().imageVertexArrayCount(), before + 1) << "the atlas's array went with it";
    drawer->releaseImage(L"Blue");
    EXPECT_EQ(es().imageVertexArrayCount(), before);

    // Handed no pixels, this renderer says so in its own words, and nothing is made.
    LogWatch log;
    drawer->loadSingleImage(ImageData(), L"Nothing");
    drawer->loadTextureAtlas(ImageData(), atlas);
    EXPECT_EQ(es().imageVertexArrayCount(), before);
    EXPECT_TRUE(log.contains("GLESDrawer: Could not load image Nothing No data passed in!")) << log.text();
    EXPECT_TRUE(log.contains("GLESDrawer: Could not load image << TestAtlas No data passed in!"))
        << log.text();
    EXPECT_FALSE(log.contains("loadSingleImage() could not")) << log.text();
}

// The cached-text cases need a real font: the journal's.
class TextCacheTest : public ShaderDrawerTest {
  protected:
    // False has two causes. If the window failed, skipReason says why; if only the font is
    // missing, skipReason is empty and the callers supply their own message.
    bool openWithFont() {
        if (!openDrawer(320, 80))
            return false;
        drawer->loadFont(L"Janitor", 28.0f, L"JournalFont0");
        return drawer->getImage(L"JournalFont0A") != nullptr;
    }
    // The vector decides what happens: an empty one is laid out from the text and filled, a filled
    // one is drawn as it stands and the text is not consulted. Call it between beginFrame and
    // endFrame.
    void drawCached(std::vector<PlacedGlyph>& cache, const std::wstring& text) {
        drawer->drawTextCached(text, L"JournalFont0", cache, TwoFloats(10, 50), 300.0f, 0, 1.0f, black, 1.0f);
    }
};

TEST_F(TextCacheTest, AClearedVectorIsLaidOutAgainAndItsOldVerticesReplaced) {
    if (!openWithFont())
        GTEST_SKIP() << (skipReason.empty() ? "journal font not found" : skipReason);
    std::vector<PlacedGlyph> cache;
    clearToWhite();
    drawCached(cache, L"Salt");
    readBack();
    drawer->endFrame();
    // The entry is looked up by the vector, so the same vector must be passed here as was drawn.
    const GLuint first = es().textCacheArray(cache);
    ASSERT_NE(first, 0u);
    EXPECT_EQ(es().textCacheSize(), 1u);
    const int saltInk = inkIn(0, 0, 320, 80);
    EXPECT_GT(saltInk, 50);

    // The caller clears the vector because the text changed: new layout, new vertices.
    cache.clear();
    clearToWhite();
    drawCached(cache, L"Marrow Marrow");
    readBack();
    drawer->endFrame();
    // Six letters, a space and six letters: the space takes a place in the layout although it
    // leaves no ink.
    EXPECT_EQ(cache.size(), 13u);
    EXPECT_EQ(es().textCacheSize(), 1u);
    const GLuint second = es().textCacheArray(cache);
    ASSERT_NE(second, 0u);
    // GL may hand a deleted name out again. If both names are equal, the array under it is the new
    // one, and asking whether the old one still exists would prove nothing.
    if (second != first) {
        EXPECT_FALSE(glIsVertexArray(first)) << "the old vertex array was left behind";
    }
    EXPECT_GT(inkIn(0, 0, 320, 80), saltInk) << "the longer text shows";

    // Drawing the layout through the cache or glyph by glyph gives the same picture.
    const std::vector<unsigned char> cached = pixels;
    clearToWhite();
    drawer->drawText(L"Marrow Marrow", L"JournalFont0", TwoFloats(10, 50), 300.0f, 0, 1.0f, black, 1.0f);
    readBack();
    drawer->endFrame();
    EXPECT_TRUE(pixels == cached);
}

TEST_F(TextCacheTest, AnEntryNotDrawnFor1800FramesIsDroppedAndRebuiltFromItsVector) {
    if (!openWithFont())
        GTEST_SKIP() << (skipReason.empty() ? "journal font not found" : skipReason);
    std::vector<PlacedGlyph> cache;
    clearToWhite();
    drawCached(cache, L"Salt");
    drawer->endFrame();
    const std::vector<PlacedGlyph> layout = cache;
    // Starts at 1 because the frame that drew the text does not count: with a limit of 1800 this
    // runs 1799 empty frames, one short of dropping the entry.
    for (int frame = 1; frame < GLESDrawer::textCacheFrames; ++frame) {
        drawer->beginFrame();
        drawer->endFrame();
    }
    EXPECT_EQ(es().textCacheSize(), 1u) << "kept through the 1799th frame after its last draw";
    drawer->beginFrame();
    drawer->endFrame();
    EXPECT_EQ(es().textCacheSize(), 0u) << "dropped at the end of the 1800th";

    clearToWhite();
    // Four glyphs are still in the vector, so they are drawn and this sentence is not. Had it been
    // laid out, the size compared below would be far above four.
    drawCached(cache, L"ignored: the vector still holds the layout");
    readBack();
    drawer->endFrame();
    EXPECT_EQ(es().textCacheSize(), 1u);
    EXPECT_EQ(cache.size(), layout.size());
    EXPECT_GT(inkIn(0, 0, 320, 80), 50);
}

TEST_F(TextCacheTest, ReleasingTheFontDropsItsCachedTexts) {
    if (!openWithFont())
        GTEST_SKIP() << (skipReason.empty() ? "journal font not found" : skipReason);
    std::vector<PlacedGlyph> cache;
    clearToWhite();
    drawCached(cache, L"Salt");
    drawer->endFrame();
    // Fetched before the release, since afterwards there is no entry left to look the name up
    // from.
    const GLuint array = es().textCacheArray(cache);
    ASSERT_NE(array, 0u);
    drawer->releaseFont(L"JournalFont0");
    EXPECT_EQ(es().textCacheSize(), 0u);
    EXPECT_FALSE(glIsVertexArray(array));
    // Unknown font now: nothing drawn, nothing cached.
    clearToWhite();
    // The vector was not cleared and still holds its four glyphs, so the blank picture shows that
    // a finished layout is not enough: the font must be loaded too.
    drawCached(cache, L"Salt");
    readBack();
    drawer->endFrame();
    EXPECT_EQ(es().textCacheSize(), 0u);
    EXPECT_EQ(inkIn(0, 0, 320, 80), 0);
}
