#pragma once

#include "Types.h"

#include <string>

class GameState;

// One input call a game state receives (a key or button pressed or released with its
// action, the mouse, a joystick axis), as a value: the event dispatcher makes them, the
// application hands them to the current state, and a recording keeps them as text lines
// so a voyage can be played again exactly.
struct InputCall {
    enum class Kind { KeyDown, KeyUp, MouseButtonDown, MouseButtonUp, MouseMoved, MouseWheel, JoystickAxis };

    Kind kind = Kind::KeyDown;
    std::wstring action;
    std::wstring keyName;
    int modifierCode = 0;
    unsigned int button = 0;
    TwoFloats position;
    bool wheelUp = false;
    float value = 0.0f;
    int joystick = 0;
    int axis = 0;

    void deliverTo(GameState& state) const;

    // Tab-separated fields, floats written so they read back bit for bit. Names never
    // hold tabs or line breaks (keyconfig.txt splits at the first space and reads lines).
    std::wstring toText() const;
    // False when `text` is not what toText() writes.
    static bool fromText(const std::wstring& text, InputCall& out);
};
