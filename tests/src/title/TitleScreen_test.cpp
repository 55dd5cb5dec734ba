/*
 * Checks the title screen from outside: what it draws, which sounds it asks for, and how it
 * answers keys and updates. The fixture gives each test new fakes for the application, sounder and
 * drawer; a screen is built on them by makeScreen(), and drawFrame() returns the calls of a single
 * frame. Settings that a screen reads while it is being built, such as the area height for the
 * waves, are made before makeScreen(). The fade level is static, so it outlives any one screen and
 * is set for every test.
 */
#include "title/TitleScreen.h"

#include "common/Random.h"
#include "helper/DebugFile.h"
#include "scenery/Wave.h"
#include "support/FakeApplication.h"
#include "support/FakeDrawer.h"
#include "support/FakeSounder.h"
#include "support/TestSupport.h"
#include "pictures/PictureNames.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <memory>
#include <string>
#include <vector>

namespace {

class TitleScreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fakeDrawer = std::make_shared<FakeDrawer>();
        drawer = fakeDrawer;
        sounder = std::make_shared<FakeSounder>();
        TitleScreen::fadeLevel() = 0.0f; // only the fade test wants the fade-in
    }

    // The screen gets a plain pointer to the fixture's application, which outlives the screens
    // since they are local to the test bodies. The sounder is shared, so requests from successive
    // screens gather in one list.
    std::unique_ptr<TitleScreen> makeScreen() { return std::make_unique<TitleScreen>(&application, sounder); }

    // Clearing first keeps earlier frames out of the result. The list is returned as a copy, while
    // fakeDrawer still holds the same frame for callsOf() until the next drawFrame().
    std::vector<FakeDrawer::Call> drawFrame(TitleScreen& screen) {
        fakeDrawer->clear();
        screen.draw(drawer, 0.0f);
        return fakeDrawer->calls;
    }

    FakeApplication application;
    std::shared_ptr<FakeSounder> sounder;
    std::shared_ptr<FakeDrawer> fakeDrawer;
    std::shared_ptr<Drawer> drawer;
};

TEST_F(TitleScreenTest, WavesStartFourHundredSixAboveTheBottom) {
    struct Case {
        float height;
        std::vector<float> baseLines;
    };
    // The first line is the height less 406, and the eight waves divide that 406 evenly: 406 / 8 =
    // 50.75. For 720 this gives 314, 364.75 and so on to 669.25. Quarters are exact in a float, so
    // plain equality works.
    const Case cases[] = {
        {720.0f, {314.0f, 364.75f, 415.5f, 466.25f, 517.0f, 567.75f, 618.5f, 669.25f}},
        {800.0f, {394.0f, 444.75f, 495.5f, 546.25f, 597.0f, 647.75f, 698.5f, 749.25f}},
    };
    for (const Case& c : cases) {
        application.drawingAreaSize = TwoFloats(1280.0f, c.height);
        auto screen = makeScreen();
        ASSERT_EQ(screen->getWaves().size(), 8u);
        for (size_t i = 0; i < 8; ++i) {
            EXPECT_EQ(screen->getWaves()[i]->getBaseY(), c.baseLines[i]) << "wave " << i;
            EXPECT_EQ(screen->getWaves()[i]->getTextureShift(), i % 2 == 1 ? 0.25f : 0.0f) << "wave " << i;
        }
    }
}

TEST_F(TitleScreenTest, DrawsSkyMoonWavesThenTitle) {
    auto screen = makeScreen();
    const std::vector<FakeDrawer::Call> calls = drawFrame(*screen);
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls.front().op, L"fillRect");
    EXPECT_EQ(calls.front().size.x, 1280.0f);
    EXPECT_EQ(calls.front().colour.x + calls.front().colour.y + calls.front().colour.z, 0.0f);

    std::vector<std::wstring> order;
    int stars = 0;
    for (const FakeDrawer::Call& call : calls) {
        // rfind with position 0 can match only at the start, so this asks whether the name begins
        // with "Star".
        if (call.name.rfind(L"Star", 0) == 0) {
            ++stars;
            EXPECT_LT(call.pos.x, 1280.0f);
            // A run of stars, and likewise of waves, is noted once. A layer drawn in two separate
            // parts would appear twice in order and fail the comparison below.
            if (order.empty() || order.back() != L"stars")
                order.push_back(L"stars");
        } else if (call.op == L"drawTiledImage") {
            if (order.back() != L"waves")
                order.push_back(L"waves");
        } else if (call.op == L"drawImage") {
            order.push_back(call.name);
        }
    }
    EXPECT_EQ(stars, 29);
    EXPECT_EQ(order, (std::vector<std::wstring>{L"stars", picture::Moon, L"waves", picture::Title}));
    EXPECT_EQ(fakeDrawer->callsOf(L"drawTiledImage").size(), 8u);

    // Index 29 is the thirtieth drawImage call, the first after the 29 stars. The waves are
    // recorded as drawTiledImage and do not shift the count.
    const FakeDrawer::Call moon = fakeDrawer->callsOf(L"drawImage")[29];
    // The whole moon (128 wide) in the top right, a little in from the edge.
    EXPECT_EQ(moon.pos.x, 1132.0f);
    EXPECT_LE(moon.pos.x + 128.0f, 1280.0f);
    EXPECT_EQ(moon.pos.y, 32.0f);
    // The title can be the last call only because SetUp() put the fade level at 0; otherwise a
    // veil would follow it.
    const FakeDrawer::Call title = calls.back();
    EXPECT_EQ(title.name, picture::Title);
    EXPECT_EQ(title.pos.x, 110.0f);
    EXPECT_EQ(title.pos.y, 16.0f);

    // Star i uses picture i mod 3; the first three are at (10, 10), (32, 128), (128, 64).
    const auto images = fakeDrawer->callsOf(L"drawImage");
    EXPECT_EQ(images[0].name, picture::Star1);
    EXPECT_EQ(images[1].name, picture::Star2);
    EXPECT_EQ(images[2].name, picture::Star3);
    EXPECT_EQ(images[1].pos.y, 128.0f);
}

TEST_F(TitleScreenTest, WiderAreaShowsMoreStars) {
    // The drawer's width decides which stars are shown, so it is the drawer's area that is widened
    // here and not the application's.
    fakeDrawer->drawingAreaSize = TwoFloats(1920.0f, 720.0f);
    auto screen = makeScreen();
    int stars = 0;
    for (const FakeDrawer::Call& call : drawFrame(*screen)) {
        stars += call.name.rfind(L"Star", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(stars, 44); // all but the one at x = 1920
}

TEST_F(TitleScreenTest, FadesInOncePerRun) {
    DebugFile::instance().setActive(true);
    const std::string fadedIn = "TitleScreen: Faded in.\n";
    // The log may already hold this line, so the test compares against the count taken beforehand.
    const size_t before = testsupport::occurrences(testsupport::newestDebugLog(), fadedIn);
    TitleScreen::fadeLevel() = 1.0f;
    auto screen = makeScreen();
    std::vector<float> fades;
    // Only drawing moves the fade; update() is not called. The level falls from 1 to 0.5 in ten
    // frames, so the veil covers frames 0 to 19 and frame 20 is the first without it.
    for (int frame = 0; frame < 25; ++frame) {
        const auto calls = drawFrame(*screen);
        // The veil is a fillRect drawn last. The black background is a fillRect too, but comes
        // first, so it is not mistaken for one.
        if (calls.back().op == L"fillRect")
            fades.push_back(calls.back().alpha);
        // The first frame without the veil says so in the log (a test waits on it), once.
        EXPECT_EQ(testsupport::occurrences(testsupport::newestDebugLog(), fadedIn),
                  before + (frame >= 20 ? 1 : 0))
            << "frame " << frame;
    }
    ASSERT_EQ(fades.size(), 20u);
    EXPECT_FLOAT_EQ(fades[0], 1.0f);
    EXPECT_NEAR(fades[10], 0.75f, 1e-5); // the level is 0.5 here
    for (size_t i = 1; i < fades.size(); ++i) {
        EXPECT_LT(fades[i], fades[i - 1]);
    }
    // Back from a voyage: no fade.
    screen = makeScreen();
    // The new screen leaves the static level where the first one brought it, so nothing is drawn
    // over the title.
    EXPECT_EQ(drawFrame(*screen).back().name, picture::Title);
}

TEST_F(TitleScreenTest, MusicStartsOnlyWhenNonePlays) {
    auto first = makeScreen();
    ASSERT_EQ(sounder->requestsOf(L"playMusic").size(), 1u);
    EXPECT_EQ(sounder->requestsOf(L"playMusic")[0].name, L"Music");
    first.reset(); // leaving does not stop it
    auto second = makeScreen();
    // This counts requests of every kind, so neither a stop on leaving nor a second start would
    // pass.
    EXPECT_EQ(sounder->requests.size(), 1u);
}

TEST_F(TitleScreenTest, KeyRules) {
    struct Case {
        const wchar_t* action;
        const wchar_t* key;
        bool quits;
        bool plays;
    };
    const Case cases[] = {
        {L"Escape", L"Escape", true, false},
        {L"Escape", L"F10", true, false}, // the action wins over the key name
        {L"", L"a", false, true},         // unbound keys start play
        {L"Action", L"Space", false, true},
        {L"P1Up", L"CursorUp", false, true},
        {L"", L"Joy0Button2", false, true},
        {L"", L"F9", false, false},
        {L"", L"F10", false, false},
        {L"Journal", L"F9", false, false},
        {L"", L"f9", false, true}, // names are case-sensitive
    };
    for (const Case& c : cases) {
        // The application is shared by all cases, so its records are emptied before each new
        // screen.
        application.stateChanges.clear();
        application.quitRequests = 0;
        auto screen = makeScreen();
        screen->keyDown(c.action, c.key, 0);
        // Copies the wide name character by character for the message, which works because the key
        // names are plain ASCII.
        std::string label(c.key, c.key + wcslen(c.key));
        EXPECT_EQ(application.quitRequests, c.quits ? 1 : 0) << label;
        EXPECT_EQ(application.stateChanges,
                  c.plays ? std::vector<std::wstring>{L"GamePlayState"} : std::vector<std::wstring>{})
            << label;
        screen->keyUp(c.action, c.key, 0); // releases do nothing
        EXPECT_EQ(application.stateChanges.size(), c.plays ? 1u : 0u) << label;
    }
}

TEST_F(TitleScreenTest, UpdateRollsEveryWave) {
    // Seeded before the screen is built, so that the waves start from the same random values in
    // every run.
    setRandomState(42);
    auto screen = makeScreen();
    std::vector<float> before;
    for (auto& wave : screen->getWaves())
        before.push_back(wave->getPhase());
    screen->update();
    for (size_t i = 0; i < 8; ++i) {
        const auto& wave = screen->getWaves()[i];
        // A phase that passes 1 restarts at 0 and drops the excess: 0.98 + 0.03 gives 0, not 0.01.
        const float expected = before[i] + wave->getSpeed();
        EXPECT_EQ(wave->getPhase(), expected > 1.0f ? 0.0f : expected);
    }
}

} // namespace
