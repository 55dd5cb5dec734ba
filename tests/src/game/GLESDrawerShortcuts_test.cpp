// ctest-label: display
// ctest-env: LIBGL_ALWAYS_SOFTWARE=1
// The shader drawer's shortcuts (fills over the untouched clear left out, pictures drawn
// only where they have something to show, opaque rows drawn without blending) change no
// pixel: real frames of the game, drawn with and without them, read back byte for byte
// the same. And the frames match the fixed-function drawer's. Pictures measured and padded
// ahead on a loading thread draw exactly as those measured and padded at upload.
// It lives with the game's tests because it draws the game's own frames on purpose: the
// shortcuts are judged on the pictures players see.
#include "drawing/GLESDrawer.h"
#include "drawing/GLImmediateDrawer.h"

#include "support/FakeApplication.h"
#include "support/GameFrames.h"
#include "support/GLTestWindow.h"
#include "common/Random.h"
#include "title/TitleScreen.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <vector>

namespace {

using testsupport::DrawerKind;

class ShortcutTest : public testsupport::GLDrawerTest {
  protected:
    bool open(DrawerKind which, bool preparedAhead = false) {
        kind = which;
        if (!openDrawer(1280, 720))
            return false;
        testsupport::loadGamePictures(*drawer, preparedAhead);
        return true;
    }
    std::vector<unsigned char> frame(const std::function<void(std::shared_ptr<Drawer>&)>& draw) {
        std::shared_ptr<Drawer> asDrawer = drawer;
        drawer->beginFrame();
        draw(asDrawer);
        readBack();
        drawer->endFrame();
        return pixels;
    }
    // Largest channel difference between two read-backs, and how many bytes differ.
    static std::pair<int, size_t> difference(const std::vector<unsigned char>& a,
                                             const std::vector<unsigned char>& b) {
        int largest = 0;
        size_t count = 0;
        for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
            const int d = std::abs(int(a[i]) - int(b[i]));
            largest = std::max(largest, d);
            count += d != 0;
        }
        return {largest, count};
    }
};

// The title screen at a stage of its fade-in and after it, then the busy voyage frame,
// standing and scrolling by a fraction of a pixel.
std::vector<std::function<void(std::shared_ptr<Drawer>&)>> gameFrames(TitleScreen* title,
                                                                      testsupport::BusyVoyageFrame* busy) {
    return {
        [title](std::shared_ptr<Drawer>& d) {
            TitleScreen::fadeLevel() = 0.4f;
            title->draw(d, 0.0f);
        },
        [title](std::shared_ptr<Drawer>& d) {
            TitleScreen::fadeLevel() = 0.0f;
            title->draw(d, 0.0f);
        },
        [busy](std::shared_ptr<Drawer>& d) { busy->draw(d, 40); },
        [busy](std::shared_ptr<Drawer>& d) { busy->draw(d, 41, true); },
        // The whale's ending: the deep sea's gradient under tinted, turned and tiled pictures.
        [undersea = std::make_shared<testsupport::UnderseaFrame>()](std::shared_ptr<Drawer>& d) {
            undersea->draw(d);
        },
    };
}

TEST_F(ShortcutTest, RealFramesComeOutTheSameWithAndWithoutTheShortcuts) {
    if (!open(DrawerKind::Shader))
        GTEST_SKIP() << skipReason;
    FakeApplication application;
    TitleScreen title(&application, nullptr);
    testsupport::BusyVoyageFrame busy;
    auto& es = static_cast<GLESDrawer&>(*drawer);
    int index = 0;
    for (const auto& draw : gameFrames(&title, &busy)) {
        SCOPED_TRACE(index++);
        es.setPixelShortcuts(false);
        const std::vector<unsigned char> plain = frame(draw);
        es.setPixelShortcuts(true);
        const std::vector<unsigned char> quick = frame(draw);
        ASSERT_EQ(plain.size(), quick.size());
        const auto [largest, count] = difference(plain, quick);
        EXPECT_EQ(count, 0u) << "largest difference " << largest;
    }
}

// Large pictures (drawn band by band) at fractions of a pixel, scaled and mirrored, over
// the waves so that blending shows: every pixel's share of the picture must come out as
// from one plain draw, including where a band's edge falls on a pixel's centre.
TEST_F(ShortcutTest, PicturesBetweenPixelsScaledAndMirroredComeOutTheSame) {
    if (!open(DrawerKind::Shader))
        GTEST_SKIP() << skipReason;
    testsupport::BusyVoyageFrame busy;
    auto& es = static_cast<GLESDrawer&>(*drawer);
    const ThreeFloats white(1, 1, 1);
    struct Placement {
        const wchar_t* name;
        float x, y, scaleX, scaleY, alpha;
    };
    const Placement placements[] = {
        {L"Island", 100.0f, 200.0f, 1.0f, 1.0f, 1.0f},
        {L"BikiniWhale", 180.0f, 380.0f, -1.0f, 1.0f, 1.0f},
        {L"Tree", 700.0f, 40.0f, 1.0f, -1.0f, 1.0f},
        {L"Tree", 900.0f, 60.0f, 0.5f, 0.5f, 1.0f},
        {L"Ship", 420.0f, 300.0f, 1.37f, 1.37f, 1.0f},
        {L"AnimalGirager", 1000.0f, 420.0f, -0.8f, 1.1f, 1.0f},
        {L"IlvaneStanding", 1100.0f, 200.0f, 2.0f, 1.5f, 1.0f},
        {L"Island", 600.0f, 480.0f, 0.75f, 0.75f, 0.6f},
    };
    for (float fraction : {0.0f, 0.25f, 0.5f, 0.5001f, 0.7499f, 0.999f}) {
        SCOPED_TRACE(fraction);
        auto draw = [&](std::shared_ptr<Drawer>& d) {
            busy.draw(d, 10);
            for (const Placement& p : placements)
                d->drawImage(p.name, TwoFloats(p.x + fraction, p.y + fraction * 0.75f),
                             TwoFloats(p.scaleX, p.scaleY), white, p.alpha);
        };
        es.setPixelShortcuts(false);
        const std::vector<unsigned char> plain = frame(draw);
        es.setPixelShortcuts(true);
        const std::vector<unsigned char> quick = frame(draw);
        const auto [largest, count] = difference(plain, quick);
        EXPECT_EQ(count, 0u) << "largest difference " << largest;
    }
}

// Picture draws are held back until something else needs the screen. Whatever comes
// next (a fill, text, lines, another blend mode, a viewport, the frame buffer, a picture
// loaded or let go, a texture turned to repeat) must find them drawn, in their place: each
// sequence reads back byte for byte as when every draw is made at once.
TEST_F(ShortcutTest, HeldDrawsKeepTheirPlaceAmongOtherOperations) {
    if (!open(DrawerKind::Shader))
        GTEST_SKIP() << skipReason;
    drawer->loadFont(L"Janitor", 28.0f, L"HeldFont");
    auto& es = static_cast<GLESDrawer&>(*drawer);
    const ThreeFloats white(1, 1, 1), sea(0.1f, 0.3f, 0.5f);
    const TwoFloats one(1, 1);
    auto island = [&](std::shared_ptr<Drawer>& d) {
        d->drawImage(L"Island", TwoFloats(100.25f, 200.5f), one, white, 1.0f);
        d->drawImage(L"Tree", TwoFloats(300.0f, 40.0f), one, white, 1.0f);
        d->drawImage(L"AnimalGirager", TwoFloats(420.5f, 330.0f), one, ThreeFloats(0.9f, 0.55f, 0.3f), 1.0f);
    };
    auto waves = [&](std::shared_ptr<Drawer>& d, float top) {
        for (int i = 0; i < 3; ++i)
            d->drawTiledImage(L"Waves", TwoFloats(0.0f, top + 50.75f * i), TwoFloats(1280.0f, 128.0f),
                              TwoFloats(0.3f * i, 0.01f), TwoFloats(2.5f, 0.99f), white, 1.0f);
    };
    auto strip = [&](std::shared_ptr<Drawer>& d) {
        const std::vector<TwoFloats> points = {TwoFloats(100, 300), TwoFloats(300, 320), TwoFloats(500, 300),
                                               TwoFloats(700, 340), TwoFloats(900, 300)};
        d->drawConnectedLines(L"", points, {6, 6, 6, 6, 6}, {sea, sea, sea, sea, sea}, {1, 1, 1, 1, 1});
    };
    struct Sequence {
        const char* name;
        std::function<void(std::shared_ptr<Drawer>&)> draw;
    };
    std::vector<PlacedGlyph> cache;
    const std::vector<Sequence> sequences = {
        {"fill",
         [&](auto& d) {
             island(d);
             d->fillRect(TwoFloats(150, 250), TwoFloats(400, 200), sea, 0.5f);
             waves(d, 400);
         }},
        {"gradient",
         [&](auto& d) {
             island(d);
             d->fillGradientRect(TwoFloats(0, 300), TwoFloats(1280, 100), sea, white, 1.0f, 0.0f);
             waves(d, 380);
         }},
        {"text",
         [&](auto& d) {
             island(d);
             d->drawText(L"Saltmarrow", L"HeldFont", TwoFloats(200, 260), 600, 0, 1, sea, 1);
             d->drawTextCached(L"Lioningo", L"HeldFont", cache, TwoFloats(220, 300), 600, 0, 1, sea, 1);
             waves(d, 420);
         }},
        {"line",
         [&](auto& d) {
             island(d);
             d->drawLine(L"", TwoFloats(120, 220), TwoFloats(700, 480), sea, 1.0f);
             waves(d, 420);
         }},
        {"connected lines",
         [&](auto& d) {
             island(d);
             strip(d);
             waves(d, 420);
         }},
        {"line then connected lines",
         [&](auto& d) {
             island(d);
             d->drawLine(L"", TwoFloats(120, 220), TwoFloats(700, 480), sea, 1.0f);
             strip(d);
             waves(d, 420);
         }},
        {"viewport",
         [&](auto& d) {
             island(d);
             d->setSubViewport(TwoFloats(200, 250), TwoFloats(400, 200));
             waves(d, 0);
             d->resetViewport();
             waves(d, 440);
         }},
        {"frame buffer",
         [&](auto& d) {
             island(d);
             d->startDrawingToFrameBuffer();
             // The frame buffer keeps what the last frame left there: start it afresh.
             d->fillRect(TwoFloats(0, 0), d->getDrawingAreaSize(), sea, 1.0f);
             waves(d, 300);
             d->stopDrawingToFrameBuffer();
             d->drawImage(d->getFrameBufferImageName(), TwoFloats(0, 0), TwoFloats(0.25f, 0.25f), white,
                          1.0f);
             waves(d, 460);
         }},
        {"loaded and let go",
         [&](auto& d) {
             island(d);
             std::unique_ptr<unsigned char[]> red(new unsigned char[64 * 64 * 4]);
             for (int i = 0; i < 64 * 64; ++i)
                 red[i * 4] = 255, red[i * 4 + 1] = red[i * 4 + 2] = 0, red[i * 4 + 3] = 255;
             d->loadSingleImage(ImageData(std::move(red), 64, 64), L"HeldRed");
             d->drawImage(L"HeldRed", TwoFloats(260, 280), one, white, 1.0f);
             d->releaseImage(L"HeldRed");
             waves(d, 420);
         }},
        {"clamped then repeating",
         [&](auto& d) {
             d->drawImage(L"Waves", TwoFloats(0, 300), TwoFloats(3, 1), white, 1.0f);
             waves(d, 380);
         }},
    };
    for (const Sequence& sequence : sequences) {
        SCOPED_TRACE(sequence.name);
        es.setPixelShortcuts(false);
        const std::vector<unsigned char> plain = frame(sequence.draw);
        es.setPixelShortcuts(true);
        const std::vector<unsigned char> quick = frame(sequence.draw);
        const auto [largest, count] = difference(plain, quick);
        EXPECT_EQ(count, 0u) << "largest difference " << largest;
    }
    // Another blend mode stays for the rest of the run (Normal is not the blending init
    // sets up), so each way starts from a fresh drawer.
    std::vector<unsigned char> shots[2];
    for (bool shortcuts : {false, true}) {
        TearDown();
        if (!open(DrawerKind::Shader))
            GTEST_SKIP() << skipReason;
        static_cast<GLESDrawer&>(*drawer).setPixelShortcuts(shortcuts);
        shots[shortcuts] = frame([&](std::shared_ptr<Drawer>& d) {
            island(d);
            d->setBlendMode(BlendMode::Additive);
            d->drawImage(L"Cloud", TwoFloats(250, 260), one, white, 1.0f);
            d->setBlendMode(BlendMode::Normal);
            waves(d, 420);
        });
    }
    EXPECT_EQ(difference(shots[0], shots[1]).second, 0u) << "blend mode";
}

// What a later opaque piece covers is left out of what is drawn: of two wave bands 50
// pixels apart, the rows of the first that the second's opaque body hides are not drawn,
// and the picture is the same as drawing both whole.
TEST_F(ShortcutTest, RowsALaterWaveHidesAreNotDrawn) {
    if (!open(DrawerKind::Shader))
        GTEST_SKIP() << skipReason;
    auto& es = static_cast<GLESDrawer&>(*drawer);
    auto twoWaves = [](std::shared_ptr<Drawer>& d) {
        for (int i = 0; i < 2; ++i)
            d->drawTiledImage(L"Waves", TwoFloats(0.0f, 300.0f + 50.0f * i), TwoFloats(1280.0f, 128.0f),
                              TwoFloats(0.0f, 0.01f), TwoFloats(2.5f, 0.99f), ThreeFloats(1, 1, 1), 1.0f);
    };
    es.setPixelShortcuts(false);
    const std::vector<unsigned char> plain = frame(twoWaves);
    es.setPixelShortcuts(true);
    const std::vector<unsigned char> quick = frame(twoWaves);
    EXPECT_EQ(difference(plain, quick).second, 0u);
    // The second band's body starts about 51 rows below its top and runs to its bottom:
    // the first band's last 20-odd rows lie under it, all across the window.
    EXPECT_GE(es.pixelsLeftOut(), 20L * 1280L);
    EXPECT_LE(es.pixelsLeftOut(), 30L * 1280L);
}

TEST_F(ShortcutTest, PicturesPreparedAheadDrawTheSame) {
    std::vector<std::vector<unsigned char>> shots[2];
    for (bool preparedAhead : {false, true}) {
        if (!open(DrawerKind::Shader, preparedAhead))
            GTEST_SKIP() << skipReason;
        setRandomState(1234);
        FakeApplication application;
        TitleScreen title(&application, nullptr);
        testsupport::BusyVoyageFrame busy;
        for (const auto& draw : gameFrames(&title, &busy))
            shots[preparedAhead].push_back(frame(draw));
        TearDown();
    }
    for (size_t i = 0; i < shots[0].size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(difference(shots[0][i], shots[1][i]).second, 0u);
    }
}

TEST_F(ShortcutTest, RealFramesMatchTheFixedFunctionRenderer) {
    std::vector<std::vector<unsigned char>> shots[2];
    for (DrawerKind which : {DrawerKind::Immediate, DrawerKind::Shader}) {
        if (!open(which))
            GTEST_SKIP() << skipReason;
        setRandomState(1234); // the same waves for both
        FakeApplication application;
        TitleScreen title(&application, nullptr);
        testsupport::BusyVoyageFrame busy;
        for (const auto& draw : gameFrames(&title, &busy))
            shots[which == DrawerKind::Shader].push_back(frame(draw));
        TearDown();
    }
    for (size_t i = 0; i < shots[0].size(); ++i) {
        SCOPED_TRACE(i);
        const auto [largest, count] = difference(shots[0][i], shots[1][i]);
        // Both rasterise the same quads; only rounding inside the pipelines may differ.
        EXPECT_LE(largest, 3);
        EXPECT_LT(count, shots[0][i].size() / 100) << "bytes differing";
    }
}

} // namespace
