// ctest-label: display
// ctest-env: LIBGL_ALWAYS_SOFTWARE=1
// The shader drawer's shortcuts (fills over the untouched clear left out, pictures drawn
// only where they have something to show, opaque rows drawn without blending) change no
// pixel: real frames of the game, drawn with and without them, read back byte for byte
// the same. And the frames match the fixed-function drawer's. Pictures measured and padded
// ahead on a loading thread draw exactly as those measured and padded at upload.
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

// The title screen at a stage of its fade-in and after it, then the busy voyage frame.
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
