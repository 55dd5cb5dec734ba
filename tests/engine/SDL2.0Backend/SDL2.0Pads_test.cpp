// ctest-env: SDL_VIDEODRIVER=dummy
// Game pads, through SDL's own virtual pads: plugged in, pressed, and pulled out again,
// events going through SDL's queue and game-controller layer as they do in the game.
#include "SDL2.0Backend/SDL2.0Pads.h"

#include "SDL2.0Backend/SDL2.0EventDispatcher.h"
#include "SDL2.0Backend/SDL2.0KeyManager.h"
#include "support/RecordingState.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using testsupport::Calls;
using testsupport::RecordingState;

namespace {

class PadsTest : public ::testing::Test {
  protected:
    PadsTest() : dir(::testing::UnitTest::GetInstance()->current_test_info()->name()) {}

    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        SDL_GameControllerEventState(SDL_ENABLE);
    }
    void TearDown() override {
        pads.reset();
        for (SDL_Joystick* joystick : joysticks)
            SDL_JoystickClose(joystick);
        if (handle)
            SDL_JoystickClose(handle);
        if (deviceIndex >= 0)
            SDL_JoystickDetachVirtual(deviceIndex);
        SDL_Quit();
    }

    // keyconfig.txt with the given lines; the pads follow it.
    void useKeyConfig(const std::string& lines) {
        testsupport::writeBytes(dir.file("keyconfig.txt"), lines);
        keys = std::make_unique<SDL2_0KeyManager>(dir.filePath().join(L"keyconfig.txt"));
        dispatcher = std::make_unique<SDL2_0EventDispatcher>(*keys);
        pads = std::make_unique<SDL2_0Pads>(*keys, joysticks);
    }

    // Plugs in a virtual pad of the common layout (every game-controller button and axis).
    bool plugIn() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Saltmarrow test pad";
        deviceIndex = SDL_JoystickAttachVirtualEx(&desc);
        if (deviceIndex < 0)
            return false;
        handle = SDL_JoystickOpen(deviceIndex); // the test's hand on the pad's controls
        return handle != nullptr;
    }

    void unplug() {
        SDL_JoystickClose(handle);
        handle = nullptr;
        SDL_JoystickDetachVirtual(deviceIndex);
        deviceIndex = -1;
    }

    // Runs SDL's event pump and the application's routing: the pads first, then the
    // ordinary dispatcher for whatever they leave.
    Calls pump() {
        SDL_PumpEvents();
        SDL_Event event;
        bool quit = false;
        while (SDL_PollEvent(&event))
            if (!pads->handle(event, &state))
                dispatcher->dispatch(event, state, TwoFloats(1, 1), TwoFloats(1, 1), quit);
        return state.takeCalls();
    }

    Calls press(SDL_GameControllerButton button, bool down) {
        SDL_JoystickSetVirtualButton(handle, button, down ? 1 : 0);
        return pump();
    }

    Calls moveStick(int axis, Sint16 value) {
        SDL_JoystickSetVirtualAxis(handle, axis, value);
        return pump();
    }

    testsupport::TempDir dir;
    std::unique_ptr<SDL2_0KeyManager> keys;
    std::unique_ptr<SDL2_0EventDispatcher> dispatcher;
    std::vector<SDL_Joystick*> joysticks;
    std::unique_ptr<SDL2_0Pads> pads;
    RecordingState state;
    int deviceIndex = -1;
    SDL_Joystick* handle = nullptr;
};

TEST_F(PadsTest, APadWithoutPlayerBindingsDrivesTheActions) {
    useKeyConfig("Action Space\n");
    ASSERT_TRUE(plugIn()) << SDL_GetError();
    pump();
    ASSERT_EQ(pads->padCount(), 1u);

    EXPECT_EQ(press(SDL_CONTROLLER_BUTTON_A, true), Calls{L"keyDown Action|Pad0A|0"});
    EXPECT_EQ(press(SDL_CONTROLLER_BUTTON_A, false), Calls{L"keyUp Action|Pad0A|0"});
    EXPECT_EQ(press(SDL_CONTROLLER_BUTTON_Y, true), Calls{L"keyDown Journal|Pad0Y|0"});
    EXPECT_EQ(press(SDL_CONTROLLER_BUTTON_START, true), Calls{L"keyDown Escape|Pad0Start|0"});
    EXPECT_EQ(press(SDL_CONTROLLER_BUTTON_DPAD_UP, true), Calls{L"keyDown P1Up|Pad0DpadUp|0"});
    EXPECT_EQ(press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true), Calls{L"keyDown P1Right|Pad0DpadRight|0"});
    // A button without a place in the layout still reaches the state, as an unbound key.
    EXPECT_EQ(press(SDL_CONTROLLER_BUTTON_B, true), Calls{L"keyDown |Pad0B|0"});

    // The left stick: pressed past half its travel, released below a third, no chatter between.
    EXPECT_EQ(moveStick(SDL_CONTROLLER_AXIS_LEFTX, -12000), Calls{});
    EXPECT_EQ(moveStick(SDL_CONTROLLER_AXIS_LEFTX, -20000), Calls{L"keyDown P1Left|Pad0StickLeft|0"});
    EXPECT_EQ(moveStick(SDL_CONTROLLER_AXIS_LEFTX, -14000), Calls{});
    EXPECT_EQ(moveStick(SDL_CONTROLLER_AXIS_LEFTX, -9000), Calls{L"keyUp P1Left|Pad0StickLeft|0"});
    EXPECT_EQ(moveStick(SDL_CONTROLLER_AXIS_LEFTY, 32767), Calls{L"keyDown P1Down|Pad0StickDown|0"});
    // Flicked across: let go of down before pressing up.
    EXPECT_EQ(moveStick(SDL_CONTROLLER_AXIS_LEFTY, -32768),
              (Calls{L"keyUp P1Down|Pad0StickDown|0", L"keyDown P1Up|Pad0StickUp|0"}));
}

TEST_F(PadsTest, ThePlayersOwnBindingsWin) {
    // The player bound a button of joystick 0 by hand: that pad is theirs, raw events and all.
    useKeyConfig("Action Space\nJournal Joy0Button3\n");
    ASSERT_TRUE(plugIn()) << SDL_GetError();
    pump();
    EXPECT_EQ(pads->padCount(), 0u);
    EXPECT_EQ(press(SDL_CONTROLLER_BUTTON_Y, true), Calls{L"keyDown Journal|Joy0Button3|0"});
    EXPECT_EQ(press(SDL_CONTROLLER_BUTTON_A, true), Calls{L"keyDown |Joy0Button0|0"});
}

TEST_F(PadsTest, BindingsOfAnotherJoystickLeaveThisPadToTheLayout) {
    useKeyConfig("Journal Joy1Button3\nAction Joy10Button0\n");
    ASSERT_TRUE(plugIn()) << SDL_GetError();
    pump();
    EXPECT_EQ(pads->padCount(), 1u);
    EXPECT_EQ(press(SDL_CONTROLLER_BUTTON_A, true), Calls{L"keyDown Action|Pad0A|0"});
}

TEST_F(PadsTest, PullingThePadOutReleasesWhatItHeld) {
    useKeyConfig("");
    ASSERT_TRUE(plugIn()) << SDL_GetError();
    pump();
    press(SDL_CONTROLLER_BUTTON_A, true);
    moveStick(SDL_CONTROLLER_AXIS_LEFTX, 30000);
    unplug();
    Calls calls = pump();
    std::sort(calls.begin(), calls.end());
    EXPECT_EQ(calls, (Calls{L"keyUp Action|Pad0A|0", L"keyUp P1Right|Pad0StickRight|0"}));
    EXPECT_EQ(pads->padCount(), 0u);
    EXPECT_TRUE(joysticks.empty());

    // Plugged in again mid-voyage: it works at once.
    ASSERT_TRUE(plugIn()) << SDL_GetError();
    pump();
    EXPECT_EQ(pads->padCount(), 1u);
    EXPECT_EQ(press(SDL_CONTROLLER_BUTTON_START, true).size(), 1u);
}

} // namespace
