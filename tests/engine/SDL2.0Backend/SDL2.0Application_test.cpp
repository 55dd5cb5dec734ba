// State registry and switching, driven on an application that has not opened a window. A
// state that changes to another is destroyed only once its own call has returned: the order
// of events says so, and AddressSanitizer sees it if the state were used after it went.
#include "SDL2.0Backend/SDL2.0Application.h"
#include "helper/DebugFile.h"
#include "support/ProcessRunner.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

std::vector<std::string> events;

class ProbeState : public GameState {
  public:
    ProbeState(Application* app, std::shared_ptr<Sounder>& sounder, std::string name)
        : GameState(app), label(std::move(name)), sounder(sounder) {
        events.push_back("create " + label);
    }
    ~ProbeState() override { events.push_back("destroy " + label); }
    void update() override {
        events.push_back("update " + label);
        if (!switchTo.empty()) {
            changeState(switchTo);
            // The state is still whole for the rest of its call (AddressSanitizer sees it if not).
            events.push_back("left " + label);
        }
    }
    void keyDown(const std::wstring& action, const std::wstring&, int) override {
        events.push_back("key " + std::string(action.begin(), action.end()) + " " + label);
        if (action == L"Go" && !switchTo.empty()) {
            changeState(switchTo);
            events.push_back("left " + label);
        }
    }
    void draw(std::shared_ptr<Drawer>&, float) override {}
    std::wstring getName() override { return std::wstring(label.begin(), label.end()); }

    static std::wstring switchTo;
    std::string label;
    std::shared_ptr<Sounder> sounder;
};
std::wstring ProbeState::switchTo;

struct Red : ProbeState {
    Red(Application* app, std::shared_ptr<Sounder> s) : ProbeState(app, s, "Red") {}
};
struct Blue : ProbeState {
    Blue(Application* app, std::shared_ptr<Sounder> s) : ProbeState(app, s, "Blue") {}
};

GameStateCreator<Red> redCreator;
GameStateCreator<Blue> blueCreator;

class ApplicationStates : public ::testing::Test {
  protected:
    void SetUp() override {
        events.clear();
        ProbeState::switchTo.clear();
        DebugFile::instance().setActive(true);
    }
    AppSettings settings;
    SDL2_0Application app{settings};
};

} // namespace

TEST_F(ApplicationStates, ChangeDestroysTheOldStateBeforeCreatingTheNew) {
    app.addGameStateCreator(L"Red", &redCreator, true);
    app.addGameStateCreator(L"Blue", &blueCreator, false);
    app.changeState(L"-start state-");
    app.changeState(L"Blue");
    app.changeState(L"Blue"); // its own name: a fresh instance
    EXPECT_EQ(events, (std::vector<std::string>{"create Red", "destroy Red", "create Blue", "destroy Blue",
                                                "create Blue"}));
    EXPECT_EQ(app.getCurrentState()->getName(), L"Blue");
    EXPECT_NE(testsupport::newestDebugLog().find("SDL2_0Application: New state created: Blue"),
              std::string::npos);
}

TEST_F(ApplicationStates, UnknownNamesAreLoggedAndTheStateStays) {
    app.changeState(L"-start state-"); // no start state registered: the empty name
    EXPECT_EQ(app.getCurrentState(), nullptr);
    app.addGameStateCreator(L"Red", &redCreator, false);
    app.changeState(L"Red");
    app.changeState(L"red");
    EXPECT_EQ(app.getCurrentState()->getName(), L"Red");
    std::string log = testsupport::newestDebugLog();
    EXPECT_NE(log.find("SDL2_0Application: Could not find a GameStateCreator for red\n"), std::string::npos);
    EXPECT_NE(log.find("SDL2_0Application: Could not find a GameStateCreator for \n"), std::string::npos);
}

TEST_F(ApplicationStates, FirstCreatorWinsButStartStateMoves) {
    app.addGameStateCreator(L"Red", &redCreator, false);
    app.addGameStateCreator(L"Red", &blueCreator, true); // ignored creator, but now the start state
    app.changeState(L"-start state-");
    EXPECT_EQ(app.getCurrentState()->getName(), L"Red");
}

TEST_F(ApplicationStates, ChangeInsideUpdateHandsTheRestOfTheTurnToTheNewState) {
    app.addGameStateCreator(L"Red", &redCreator, true);
    app.addGameStateCreator(L"Blue", &blueCreator, false);
    app.changeState(L"Red");
    ProbeState::switchTo = L"Blue";
    // A turn runs an update once a step's time has passed: turns until Red's has come.
    ASSERT_TRUE(testsupport::waitFor(30, [&] {
        app.runOneTurn();
        return events.size() >= 5;
    }));
    // Red finishes its update before it goes.
    EXPECT_EQ(
        std::vector<std::string>(events.begin(), events.begin() + 5),
        (std::vector<std::string>{"create Red", "update Red", "create Blue", "left Red", "destroy Red"}));
    ProbeState::switchTo.clear();
    EXPECT_TRUE(testsupport::waitFor(30, [&] {
        app.runOneTurn();
        return events.size() >= 6;
    }));
    EXPECT_EQ(events.back(), "update Blue");
}

TEST_F(ApplicationStates, WindowSizeFlagsRejectNonsense) {
    struct Case {
        const wchar_t* value;
        int expected;
    };
    const Case cases[] = {{L"800", 800}, {L"-1", -1},    {L"0", -1},
                          {L"-5", -1},   {L"abc", -1},   {L"12x", -1},
                          {L"", -1},     {L"16385", -1}, {L"99999999999999999999", -1},
                          {L"1.5", -1}};
    SDL2_0StartFlags& flags = app.getStartFlags();
    for (const Case& c : cases) {
        flags.handle(L"width", c.value);
        flags.handle(L"height", c.value);
        EXPECT_EQ(flags.getWindowWidth(), c.expected) << c.value;
        EXPECT_EQ(flags.getWindowHeight(), c.expected) << c.value;
        EXPECT_TRUE(flags.remembers(L"width", c.value));
    }
    // The most SDL accepts is read as a number, then kept within the largest screen (a window
    // 16384 pixels square takes gigabytes at a few frames a second), and then not remembered.
    flags.handle(L"width", L"16384");
    flags.handle(L"height", L"16384");
    // (The screens of a real display: SDL's drivers that draw into memory make up one of their own.)
    int widest = 0, tallest = 0;
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    for (int i = 0; driver != "offscreen" && driver != "dummy" && SDL_WasInit(SDL_INIT_VIDEO) &&
                    i < SDL_GetNumVideoDisplays();
         ++i) {
        SDL_Rect bounds{};
        if (SDL_GetDisplayBounds(i, &bounds) == 0) {
            widest = std::max(widest, bounds.w);
            tallest = std::max(tallest, bounds.h);
        }
    }
    EXPECT_EQ(flags.getWindowWidth(), widest > 0 ? std::min(widest, 16384) : 16384);
    EXPECT_EQ(flags.getWindowHeight(), tallest > 0 ? std::min(tallest, 16384) : 16384);
    EXPECT_EQ(flags.remembers(L"width", L"16384"), !(widest > 0 && widest < 16384));
    EXPECT_EQ(flags.remembers(L"height", L"16384"), !(tallest > 0 && tallest < 16384));
    flags.handle(L"mute", L"");
    flags.handle(L"window", L"");
    flags.handle(L"drawer", L"GLImmediateDrawer");
    flags.handle(L"audioAPI", L"ALSA");
    flags.handle(L"nonsense", L"1");
    EXPECT_TRUE(flags.isMuted());
    EXPECT_TRUE(flags.isWindowed());
    EXPECT_EQ(flags.getDrawerName(), L"GLImmediateDrawer");
    EXPECT_EQ(flags.getAudioApiName(), L"ALSA");
    EXPECT_FALSE(app.isQuitRequested());
    flags.handle(L"help", L"");
    EXPECT_TRUE(app.isQuitRequested());
}

TEST_F(ApplicationStates, AKeyThatChangesStateHandsItsOtherActionsToTheNewState) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    app.addGameStateCreator(L"Red", &redCreator, true);
    app.addGameStateCreator(L"Blue", &blueCreator, false);
    app.getKeyManager().addBinding(L"Go", L"F7", false);
    app.getKeyManager().addBinding(L"Note", L"F7", false);
    app.changeState(L"Red");
    ProbeState::switchTo = L"Blue";
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_Event press{};
    press.type = SDL_KEYDOWN;
    press.key.keysym.sym = SDLK_F7;
    ASSERT_EQ(SDL_PushEvent(&press), 1);
    app.runOneTurn();
    // Red finishes its call before it goes, and no call reaches Red after that.
    std::vector<std::string> expected = {"create Red", "key Go Red",  "create Blue",
                                         "left Red",   "destroy Red", "key Note Blue"};
    ASSERT_GE(events.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(events.begin(), events.begin() + 6), expected);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}
