/*
 * Turns input callbacks into lines of text, kept in the order they arrived, so a test can compare
 * what a state was sent with a list of expected strings. The callbacks format their arguments
 * through one shared helper, and drawing does nothing.
 */
#pragma once

#include "app/GameState.h"

#include <sstream>
#include <string>
#include <vector>

namespace testsupport {

using Calls = std::vector<std::wstring>;

// Writes down every input call as one line of text.
class RecordingState : public GameState {
  public:
    RecordingState() : GameState(nullptr) {}

    void draw(std::shared_ptr<Drawer>&, float) override {}
    std::wstring getName() override { return L"Recording"; }

    void keyDown(const std::wstring& action, const std::wstring& keyName, int modifierCode) override {
        record(L"keyDown ", action, L"|", keyName, L"|", modifierCode);
    }
    void keyUp(const std::wstring& action, const std::wstring& keyName, int modifierCode) override {
        record(L"keyUp ", action, L"|", keyName, L"|", modifierCode);
    }
    void mouseButtonDown(unsigned int button, const TwoFloats& p) override {
        record(L"mouseButtonDown ", button, L" ", p.x, L",", p.y);
    }
    void mouseButtonUp(unsigned int button, const TwoFloats& p) override {
        record(L"mouseButtonUp ", button, L" ", p.x, L",", p.y);
    }
    void mouseMoved(const TwoFloats& p) override { record(L"mouseMoved ", p.x, L",", p.y); }
    void mouseWheel(bool up) override { record(L"mouseWheel ", up ? L"up" : L"down"); }
    void joystickAxis(const std::wstring& action, float value, int joystick, int axis) override {
        record(L"joystickAxis ", action, L"|", value, L"|", joystick, L"|", axis);
    }

    // Swapping empties the stored list, so the next take holds only calls made after this one.
    Calls takeCalls() {
        Calls taken;
        taken.swap(calls);
        return taken;
    }

  private:
    // Parts are streamed left to right without separators of their own: keyDown with "Jump",
    // "Space" and 0 becomes "keyDown Jump|Space|0". Floats use the stream's default format, so
    // 2.0f reads "2".
    template <typename... Parts> void record(const Parts&... parts) {
        std::wostringstream text;
        (text << ... << parts);
        calls.push_back(text.str());
    }

    Calls calls;
};

} // namespace testsupport
