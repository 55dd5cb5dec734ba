// ctest-env: SDL_VIDEODRIVER=dummy
#include "SDL2.0Backend/SDL2.0EventDispatcher.h"

#include "app/GameState.h"
#include "SDL2.0Backend/SDL2.0KeyManager.h"
#include "support/RecordingState.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

namespace {

using testsupport::Calls;
using testsupport::RecordingState;

// Type and key state are set together so the two can't disagree. The rest of the union stays zero,
// and passing 1 for repeat makes the event look like the keyboard's auto-repeat of a key already
// down.
SDL_Event keyEvent(Uint32 type, SDL_Keycode sym, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    return e;
}

// A hat event carries the whole new position, not a change, so letting go is simply a later event
// with SDL_HAT_CENTERED.
SDL_Event hatEvent(SDL_JoystickID which, Uint8 hat, Uint8 value) {
    SDL_Event e{};
    e.type = SDL_JOYHATMOTION;
    e.jhat.which = which;
    e.jhat.hat = hat;
    e.jhat.value = value;
    return e;
}

SDL_Event buttonEvent(Uint32 type, SDL_JoystickID which, Uint8 button) {
    SDL_Event e{};
    e.type = type;
    e.jbutton.which = which;
    e.jbutton.button = button;
    e.jbutton.state = type == SDL_JOYBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    return e;
}

// The value takes the full signed 16-bit range. The tests expect it divided by 32768, so -16384
// arrives as -0.5 and -32768 as exactly -1.
SDL_Event axisEvent(SDL_JoystickID which, Uint8 axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_JOYAXISMOTION;
    e.jaxis.which = which;
    e.jaxis.axis = axis;
    e.jaxis.value = value;
    return e;
}

// Motion and button events are different members of the SDL_Event union with their own layouts, so
// the coordinates must go into the member that matches the type. The button number is ignored for
// motion.
SDL_Event mouseEvent(Uint32 type, int x, int y, Uint8 button = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.x = x;
        e.button.y = y;
        e.button.button = button;
    }
    return e;
}

SDL_Event wheelEvent(Sint32 x, Sint32 y) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.x = x;
    e.wheel.y = y;
    return e;
}

// For kinds of event whose type alone matters to the test; the payload stays all zero.
SDL_Event typedEvent(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

// Gives each test its own dispatcher, wired to a key manager with no bindings and to a state that
// writes down what it is told. Tests add bindings, send SDL events and compare the recorded
// strings, whose order counts as much as their text.
class DispatcherTest : public ::testing::Test {
  protected:
    // Event support is started once for the whole suite, because deliver() needs SDL's queue to
    // exist.
    static void SetUpTestSuite() { ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError(); }
    static void TearDownTestSuite() { SDL_Quit(); }

    DispatcherTest() : dir(::testing::UnitTest::GetInstance()->current_test_info()->name()) {}

    // The file exists but is empty, so a test sees no bindings except those it adds. It is called
    // while keys is being initialised, so dir must already be constructed.
    static FilePath emptyKeyConfig(const testsupport::TempDir& dir) {
        testsupport::writeBytes(dir.file("keyconfig.txt"), "");
        return dir.filePath().join(L"keyconfig.txt");
    }

    // Goes through SDL's own queue, as the main loop does.
    Calls deliver(std::initializer_list<SDL_Event> events) {
        // SDL_PushEvent copies the event into the queue, so the loop's own copy may go out of
        // scope. It returns 1 when queued, 0 when an event filter drops it and a negative number
        // on error, hence the exact comparison.
        for (SDL_Event e : events)
            EXPECT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        SDL_Event polled;
        // The whole batch is queued before the first event is taken out, then the queue is
        // emptied, so nothing is left over for the next deliver().
        while (SDL_PollEvent(&polled))
            dispatcher.dispatch(polled, state, windowSize, drawingAreaSize, quitRequested);
        // Taking the calls also clears the record, so each deliver() returns only what its own
        // events caused.
        return state.takeCalls();
    }

    // Members are built in the order written and destroyed in reverse: the directory must exist
    // before the key manager opens its file, and the key manager must outlive the dispatcher that
    // is given it.
    testsupport::TempDir dir;
    SDL2_0KeyManager keys{emptyKeyConfig(dir)};
    SDL2_0EventDispatcher dispatcher{keys};
    RecordingState state;
    // With the drawing area twice the window's size on both axes, mouse positions come out doubled
    // unless a test changes these sizes.
    TwoFloats windowSize{640, 360};
    TwoFloats drawingAreaSize{1280, 720};
    bool quitRequested = false;
};

TEST_F(DispatcherTest, AHeldKeyIsOnePressAndOneReleasePerBoundAction) {
    keys.addBinding(L"Action", L"Space", false);
    keys.addBinding(L"Journal", L"Space", false);
    // Key calls are recorded as action|key name|modifier code. Four events give four calls: the
    // press and the release each reach both actions in the order they were bound, and the two
    // repeats give nothing.
    Calls calls = deliver({keyEvent(SDL_KEYDOWN, SDLK_SPACE), keyEvent(SDL_KEYDOWN, SDLK_SPACE, KMOD_NONE, 1),
                           keyEvent(SDL_KEYDOWN, SDLK_SPACE, KMOD_NONE, 1), keyEvent(SDL_KEYUP, SDLK_SPACE)});
    EXPECT_EQ(calls, (Calls{L"keyDown Action|Space|0", L"keyDown Journal|Space|0", L"keyUp Action|Space|0",
                            L"keyUp Journal|Space|0"}));
}

// Modifiers pressed or let go while a key is held change its full name ("Shift-CursorRight"),
// but its release must still end what its press began, or the ship sails on by itself.
TEST_F(DispatcherTest, AReleaseEndsWhatItsPressStartedWhateverTheModifiersAreByThen) {
    keys.addBinding(L"P1Right", L"CursorRight", false);
    struct Case {
        const char* what;
        std::vector<SDL_Event> events;
        Calls calls;
    };
    // In the first case Shift itself has no key name, so its calls carry an empty action and name
    // with only the code, 2. Right is then released as Shift-CursorRight, which is unbound, yet
    // the call goes to P1Right because that is what the press started. The code sent with a
    // release is the one in force at that moment.
    const std::vector<Case> cases = {
        {"Shift pressed while Right is held",
         {keyEvent(SDL_KEYDOWN, SDLK_RIGHT), keyEvent(SDL_KEYDOWN, SDLK_LSHIFT, KMOD_LSHIFT),
          keyEvent(SDL_KEYUP, SDLK_RIGHT, KMOD_LSHIFT), keyEvent(SDL_KEYUP, SDLK_LSHIFT)},
         {L"keyDown P1Right|CursorRight|0", L"keyDown ||2", L"keyUp P1Right|CursorRight|2", L"keyUp ||0"}},
        {"Alt pressed while Right is held",
         {keyEvent(SDL_KEYDOWN, SDLK_RIGHT), keyEvent(SDL_KEYUP, SDLK_RIGHT, KMOD_LALT)},
         {L"keyDown P1Right|CursorRight|0", L"keyUp P1Right|CursorRight|3"}},
        // Shift-CursorRight is bound to nothing: its release after Shift goes is nothing too.
        {"Shift let go while Right is held",
         {keyEvent(SDL_KEYDOWN, SDLK_RIGHT, KMOD_LSHIFT), keyEvent(SDL_KEYUP, SDLK_RIGHT)},
         {L"keyDown |CursorRight|2", L"keyUp |CursorRight|0"}},
    };
    // All cases share one dispatcher, which remembers held keys, so each case must release what it
    // pressed or it would spill into the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (SDL_Event e : c.events)
            dispatcher.dispatch(e, state, windowSize, drawingAreaSize, quitRequested);
        EXPECT_EQ(state.takeCalls(), c.calls);
    }

    // The window losing the keyboard lets go of what was held, once.
    for (SDL_Event e : {keyEvent(SDL_KEYDOWN, SDLK_RIGHT), keyEvent(SDL_KEYDOWN, SDLK_LSHIFT, KMOD_LSHIFT)})
        dispatcher.dispatch(e, state, windowSize, drawingAreaSize, quitRequested);
    // Throws away the two presses so that the next comparison sees releases only.
    state.takeCalls();
    // releaseHeldKeys() doesn't know the state; it hands each release to a callback as an
    // InputCall, which the lambda delivers.
    auto toState = [this](const InputCall& call) { call.deliverTo(state); };
    dispatcher.releaseHeldKeys(toState);
    // Releases come in the order of the presses and with modifier code 0, although Shift was down.
    // The second call finds nothing held and stays silent.
    EXPECT_EQ(state.takeCalls(), (Calls{L"keyUp P1Right|CursorRight|0", L"keyUp ||0"}));
    dispatcher.releaseHeldKeys(toState);
    EXPECT_EQ(state.takeCalls(), Calls{});
}

TEST_F(DispatcherTest, AnUnboundKeyReachesTheStateOnceWithNoAction) {
    keys.addBinding(L"Action", L"Space", false);
    // A key without a binding still makes one call with an empty action, so the state can see it.
    // Shift and '%' have no name either, which leaves only the modifier code: 2 for Shift, 0 for
    // '%'.
    Calls calls = deliver({keyEvent(SDL_KEYDOWN, SDLK_q), keyEvent(SDL_KEYUP, SDLK_q),
                           keyEvent(SDL_KEYDOWN, SDLK_LSHIFT, KMOD_LSHIFT), keyEvent(SDL_KEYDOWN, '%')});
    EXPECT_EQ(calls, (Calls{L"keyDown |q|0", L"keyUp |q|0", L"keyDown ||2", L"keyDown ||0"}));
}

TEST_F(DispatcherTest, ModifierCodes) {
    struct Case {
        Uint16 mask;
        int code;
    };
    // The code is that of the strongest modifier held, not a sum: Ctrl with Shift gives 2, not 3.
    // Left and right keys count alike, and lock keys don't count at all.
    const Case cases[] = {
        {KMOD_NONE, 0},
        {KMOD_LCTRL, 1},
        {KMOD_RCTRL, 1},
        {KMOD_LSHIFT, 2},
        {KMOD_RSHIFT | KMOD_LCTRL, 2},
        {KMOD_LALT, 3},
        {KMOD_RALT | KMOD_SHIFT | KMOD_CTRL, 3},
        {KMOD_LGUI, 4},
        {KMOD_RGUI | KMOD_ALT | KMOD_SHIFT | KMOD_CTRL, 4},
        {KMOD_NUM | KMOD_CAPS | KMOD_MODE, 0},
        {KMOD_CAPS | KMOD_LSHIFT, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SDL2_0EventDispatcher::modifierCode(c.mask), c.code) << "mask " << std::hex << c.mask;

    // The state gets the key's own name and the code; the binding is found by the full name
    // (the release goes where the press went, whatever is held by then).
    keys.addBinding(L"Say", L"Shift-z", false);
    keys.addBinding(L"Shout", L"Alt-z", false);
    // The first press is looked up as Shift-z and reaches Say. The second, with Alt added, is
    // looked up as Alt-z and takes the first one's place as the held z, so the single release goes
    // to Shout alone, with code 1 because only Ctrl is still down.
    Calls calls = deliver({keyEvent(SDL_KEYDOWN, SDLK_z, KMOD_LSHIFT | KMOD_LCTRL),
                           keyEvent(SDL_KEYDOWN, SDLK_z, KMOD_LCTRL | KMOD_LSHIFT | KMOD_RALT),
                           keyEvent(SDL_KEYUP, SDLK_z, KMOD_LCTRL)});
    EXPECT_EQ(calls, (Calls{L"keyDown Say|z|2", L"keyDown Shout|z|3", L"keyUp Shout|z|1"}));
}

TEST_F(DispatcherTest, MousePositionsAreMappedIntoTheDrawingArea) {
    // Each coordinate is multiplied by drawing size over window size, so 639 becomes 639 * 1280 /
    // 640 = 1278. For the wheel only the sign of y matters: -2 is one step down, and a purely
    // sideways turn makes no call.
    Calls calls = deliver({mouseEvent(SDL_MOUSEMOTION, 320, 90), mouseEvent(SDL_MOUSEBUTTONDOWN, 0, 360, 3),
                           mouseEvent(SDL_MOUSEBUTTONUP, 639, 1, 1), wheelEvent(0, 1), wheelEvent(0, -2),
                           wheelEvent(3, 0)});
    EXPECT_EQ(calls, (Calls{L"mouseMoved 640,180", L"mouseButtonDown 3 0,720", L"mouseButtonUp 1 1278,2",
                            L"mouseWheel up", L"mouseWheel down"}));

    // Sizes are taken as they are at each event: a window of a different shape stretches.
    windowSize = TwoFloats(1920, 1200);
    // The axes scale separately: x by 1280/1920, so 960 becomes 640, and y by 720/1200, so 600
    // becomes 360.
    drawingAreaSize = TwoFloats(1280, 720);
    calls = deliver({mouseEvent(SDL_MOUSEMOTION, 960, 600)});
    EXPECT_EQ(calls, (Calls{L"mouseMoved 640,360"}));

    // A window without size must give 0,0 instead of a division by zero.
    windowSize = TwoFloats(0, 0);
    calls = deliver({mouseEvent(SDL_MOUSEMOTION, 5, 5)});
    EXPECT_EQ(calls, (Calls{L"mouseMoved 0,0"}));
}

TEST_F(DispatcherTest, JoystickAxesAndButtons) {
    keys.addBinding(L"Steer", L"Joy1Left", false);
    keys.addBinding(L"Action", L"Joy0Button2", false);
    keys.addBinding(L"Journal", L"Joy0Button2", false);
    // Axis calls read action|value|joystick|axis. The negative half of axis 0 is named Joy1Left
    // and finds Steer; the positive half has another name and no binding, but is still reported.
    // Buttons arrive as key calls with modifier code 0, once per bound action.
    Calls calls = deliver({axisEvent(1, 0, -16384), axisEvent(1, 0, 16384), axisEvent(0, 7, -32768),
                           buttonEvent(SDL_JOYBUTTONDOWN, 0, 2), buttonEvent(SDL_JOYBUTTONUP, 0, 2),
                           buttonEvent(SDL_JOYBUTTONDOWN, 1, 2)});
    EXPECT_EQ(calls, (Calls{L"joystickAxis Steer|-0.5|1|0", L"joystickAxis |0.5|1|0", L"joystickAxis |-1|0|7",
                            L"keyDown Action|Joy0Button2|0", L"keyDown Journal|Joy0Button2|0",
                            L"keyUp Action|Joy0Button2|0", L"keyUp Journal|Joy0Button2|0",
                            L"keyDown |Joy1Button2|0"}));
}

TEST_F(DispatcherTest, HatPositionsArePressedAndReleasedLikeKeys) {
    keys.addBinding(L"P1Up", L"Joy0Hat0Up", false);
    keys.addBinding(L"P1Left", L"Joy0Hat0Left", false);
    // A diagonal is a name of its own, not Up plus Left, so both actions must be bound to it as
    // well or they would stop on the diagonal.
    keys.addBinding(L"P1Up", L"Joy0Hat0UpLeft", false);
    keys.addBinding(L"P1Left", L"Joy0Hat0UpLeft", false);
    // Each change of position releases the old name before it presses the new one, so P1Up is let
    // go and pressed again on the way from Up to UpLeft. Reporting the same position twice gives
    // nothing, and the centre is never a press.
    Calls calls = deliver({hatEvent(0, 0, SDL_HAT_UP), hatEvent(0, 0, SDL_HAT_LEFTUP),
                           hatEvent(0, 0, SDL_HAT_LEFT), hatEvent(0, 0, SDL_HAT_LEFT),
                           hatEvent(0, 0, SDL_HAT_CENTERED), hatEvent(0, 0, SDL_HAT_CENTERED),
                           hatEvent(0, 0, SDL_HAT_DOWN), hatEvent(0, 0, SDL_HAT_CENTERED)});
    EXPECT_EQ(calls, (Calls{
                         L"keyDown P1Up|Joy0Hat0Up|0",
                         L"keyUp P1Up|Joy0Hat0Up|0",
                         L"keyDown P1Up|Joy0Hat0UpLeft|0",
                         L"keyDown P1Left|Joy0Hat0UpLeft|0",
                         L"keyUp P1Up|Joy0Hat0UpLeft|0",
                         L"keyUp P1Left|Joy0Hat0UpLeft|0",
                         L"keyDown P1Left|Joy0Hat0Left|0",
                         L"keyUp P1Left|Joy0Hat0Left|0",
                         // Unbound positions reach the state like unbound keys.
                         L"keyDown |Joy0Hat0Down|0",
                         L"keyUp |Joy0Hat0Down|0",
                     }));

    // Each hat of each joystick keeps its own position.
    calls = deliver({hatEvent(0, 0, SDL_HAT_UP), hatEvent(0, 1, SDL_HAT_UP), hatEvent(1, 0, SDL_HAT_UP),
                     hatEvent(0, 1, SDL_HAT_CENTERED), hatEvent(0, 0, SDL_HAT_CENTERED)});
    // Centring one hat releases only that hat. Joystick 1 is never centred, so it has no release
    // here.
    EXPECT_EQ(calls, (Calls{L"keyDown P1Up|Joy0Hat0Up|0", L"keyDown |Joy0Hat1Up|0", L"keyDown |Joy1Hat0Up|0",
                            L"keyUp |Joy0Hat1Up|0", L"keyUp P1Up|Joy0Hat0Up|0"}));
}

TEST_F(DispatcherTest, QuitRaisesTheFlagAndOtherEventsAreIgnored) {
    // The quit sets the flag and makes no call to the state; the window and user events leave no
    // trace.
    Calls calls = deliver({typedEvent(SDL_WINDOWEVENT), typedEvent(SDL_USEREVENT), typedEvent(SDL_QUIT),
                           keyEvent(SDL_KEYDOWN, SDLK_a)});
    EXPECT_TRUE(quitRequested);
    // Events after the quit in the same turn still arrive.
    EXPECT_EQ(calls, (Calls{L"keyDown |a|0"}));
}

} // namespace
