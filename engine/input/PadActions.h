#pragma once

#include <map>
#include <set>
#include <string>

class GameState;

// The game's built-in layout for a common game pad, used for every pad whose controls the
// player has not bound in keyconfig.txt:
//   d-pad and left stick   "P1Up", "P1Down", "P1Left", "P1Right"
//   south button (A)       "Action"
//   north button (Y)       "Journal"
//   Start                  "Escape"
// Other buttons reach the state with no action (""), as unbound keys do, so any button
// still starts a voyage from the title screen.
//
// Presses become keyDown and releases keyUp, named "Pad" + pad number + control ("Pad0A",
// "Pad1DpadUp", "Pad0StickLeft"). The left stick works as four buttons: a direction is
// pressed past half its travel and released below a third, so a stick resting near the
// threshold does not chatter. What each pad holds is remembered, so a pad pulled out
// mid-voyage releases it all and the ship does not sail on by itself.
class PadActions {
  public:
    // Buttons in the order SDL's game-controller layer numbers them (Xbox naming by
    // position: A is the south button), then the left stick's four directions.
    enum Control {
        A,
        B,
        X,
        Y,
        Back,
        Guide,
        Start,
        LeftStick,
        RightStick,
        LeftShoulder,
        RightShoulder,
        DpadUp,
        DpadDown,
        DpadLeft,
        DpadRight,
        StickUp,
        StickDown,
        StickLeft,
        StickRight,
        ControlCount
    };

    static constexpr float stickPress = 0.5f;
    static constexpr float stickRelease = 1.0f / 3.0f;

    // The action a control drives, "" for none.
    static const std::wstring& actionOf(Control control);
    static std::wstring nameOf(int pad, Control control);

    void button(int pad, Control control, bool down, GameState& state);
    // The left stick moved; axis 0 is x (right positive), 1 is y (down positive), value -1..1.
    void stick(int pad, int axis, float value, GameState& state);
    // The pad is gone: every control it still holds is released.
    void unplug(int pad, GameState& state);

    bool isHeld(int pad, Control control) const;

  private:
    void press(int pad, Control control, GameState& state);
    void release(int pad, Control control, GameState& state);

    std::map<int, std::set<Control>> held;
};
