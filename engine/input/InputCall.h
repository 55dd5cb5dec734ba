#pragma once

#include "app/GameState.h"
#include "Types.h"

#include <functional>
#include <memory>

#include <string>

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

    static InputCall key(bool down, const std::wstring& action, const std::wstring& keyName,
                         int modifierCode);
    static InputCall pointer(Kind kind, unsigned int button, const TwoFloats& position);

    // Tab-separated fields, floats written so they read back bit for bit. Names never
    // hold tabs or line breaks (keyconfig.txt splits at the first space and reads lines).
    std::wstring toText() const;
    // False when `text` is not what toText() writes.
    static bool fromText(const std::wstring& text, InputCall& out);
};

// A stand-in state for code that calls a state directly (the game-pad layer): every call
// becomes an InputCall handed to `sink`, so it is recorded and reaches whichever state is
// current at that moment.
class InputCallForwarder : public GameState {
  public:
    InputCallForwarder(Application* application, std::function<void(const InputCall&)> sink);
    void draw(std::shared_ptr<Drawer>& drawer, float fraction) override;
    void keyDown(const std::wstring& action, const std::wstring& keyName, int modifierCode) override;
    void keyUp(const std::wstring& action, const std::wstring& keyName, int modifierCode) override;
    void mouseButtonDown(unsigned int button, const TwoFloats& position) override;
    void mouseButtonUp(unsigned int button, const TwoFloats& position) override;
    void mouseMoved(const TwoFloats& position) override;
    void mouseWheel(bool up) override;
    void joystickAxis(const std::wstring& action, float value, int joystick, int axis) override;
    std::wstring getName() override { return L"InputCallForwarder"; }

  private:
    std::function<void(const InputCall&)> sink;
};
