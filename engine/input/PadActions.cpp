/*
 * Turns pad button and stick reports into keyDown and keyUp calls on the GameState passed in. Both
 * button() and stick() go through press() and release(), which consult the set of held controls
 * per pad, so repeated reports of an unchanged control send nothing. unplug() walks that same set
 * to let go of what a lost pad still held.
 */
#include "input/PadActions.h"

#include "app/GameState.h"

namespace {

// Indexed by Control's value, so the order must match the enum. A control added there without a
// name here leaves a null pointer at the end, which nameOf() would then read as text.
const wchar_t* const controlNames[PadActions::ControlCount] = {L"A",
                                                               L"B",
                                                               L"X",
                                                               L"Y",
                                                               L"Back",
                                                               L"Guide",
                                                               L"Start",
                                                               L"LeftStick",
                                                               L"RightStick",
                                                               L"LeftShoulder",
                                                               L"RightShoulder",
                                                               L"DpadUp",
                                                               L"DpadDown",
                                                               L"DpadLeft",
                                                               L"DpadRight",
                                                               L"StickUp",
                                                               L"StickDown",
                                                               L"StickLeft",
                                                               L"StickRight"};

} // namespace

// The strings are static because callers get a reference that must outlive the call.
const std::wstring& PadActions::actionOf(Control control) {
    static const std::wstring none, up = L"P1Up", down = L"P1Down", left = L"P1Left", right = L"P1Right",
                                    action = L"Action", journal = L"Journal", escape = L"Escape";
    switch (control) {
    case DpadUp:
    case StickUp:
        return up;
    case DpadDown:
    case StickDown:
        return down;
    case DpadLeft:
    case StickLeft:
        return left;
    case DpadRight:
    case StickRight:
        return right;
    case A:
        return action;
    case Y:
        return journal;
    case Start:
        return escape;
    default:
        return none;
    }
}

// A control outside the enum's range yields the bare pad name, such as "Pad1".
std::wstring PadActions::nameOf(int pad, Control control) {
    const wchar_t* name = control >= 0 && control < ControlCount ? controlNames[control] : L"";
    return L"Pad" + std::to_wstring(pad) + name;
}

bool PadActions::isHeld(int pad, Control control) const {
    auto found = held.find(pad);
    return found != held.end() && found->second.count(control) != 0;
}

void PadActions::press(int pad, Control control, GameState& state) {
    if (!held[pad].insert(control).second)
        return; // already held: one press per press
    state.keyDown(actionOf(control), nameOf(pad, control), 0);
}

void PadActions::release(int pad, Control control, GameState& state) {
    auto found = held.find(pad);
    if (found == held.end() || found->second.erase(control) == 0)
        return; // a release of something never pressed (held before the game started)
    state.keyUp(actionOf(control), nameOf(pad, control), 0);
}

// StickUp and the values after it are refused: those controls are driven by stick() alone.
void PadActions::button(int pad, Control control, bool down, GameState& state) {
    if (control < 0 || control >= StickUp)
        return;
    if (down)
        press(pad, control, state);
    else
        release(pad, control, state);
}

void PadActions::stick(int pad, int axis, float value, GameState& state) {
    if (axis != 0 && axis != 1)
        return;
    const Control negative = axis == 0 ? StickLeft : StickUp;
    const Control positive = axis == 0 ? StickRight : StickDown;
    // Release first: a stick flicked across from one side to the other lets go before it presses.
    if (value > -stickRelease)
        release(pad, negative, state);
    // Between the two thresholds a direction keeps its state: at 0.4 a held StickRight stays held,
    // since 0.4 is not below a third, and an unheld one is not pressed, since 0.4 is under 0.5.
    if (value < stickRelease)
        release(pad, positive, state);
    if (value <= -stickPress)
        press(pad, negative, state);
    if (value >= stickPress)
        press(pad, positive, state);
}

void PadActions::unplug(int pad, GameState& state) {
    auto found = held.find(pad);
    if (found == held.end())
        return;
    // A copy, because release() erases from the set in `held`, which would invalidate the loop's
    // iterator.
    const std::set<Control> controls = found->second;
    for (Control control : controls)
        release(pad, control, state);
    // Only after the loop: release() looks the pad up again and would send no keyUp if its entry
    // were already gone.
    held.erase(pad);
}
