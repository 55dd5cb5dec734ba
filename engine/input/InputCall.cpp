/*
 * Turns input calls into values and back: into tab-separated text, out of it again, and into a
 * call on a game state. A live call enters through the forwarder, which packs its arguments into
 * an InputCall and passes that to the sink at once. toText and fromText are a matched pair: both
 * use the same name table, and the parser insists on the number of fields the writer puts out for
 * that kind. Which members mean something depends on the kind, so a new kind has to be added to
 * the table, the delivery, the writer and the parser together.
 */
#include "input/InputCall.h"

#include "app/GameState.h"

#include <cerrno>
#include <cstdlib>
#include <cwchar>
#include <vector>

namespace {

// Indexed by the numeric value of Kind, so the order must match the enum. Recordings hold these
// very words: renaming one makes lines already written unreadable.
const wchar_t* const kindNames[] = {L"keyDown",    L"keyUp",      L"mouseButtonDown", L"mouseButtonUp",
                                    L"mouseMoved", L"mouseWheel", L"joystickAxis"};
constexpr int kindCount = static_cast<int>(sizeof kindNames / sizeof kindNames[0]);

// "%a" is exact: the replayed state must see the very float the recorded one saw.
std::wstring floatText(float value) {
    wchar_t buffer[64];
    // Widening a float to double loses nothing, so the cast back in readFloat gives the same
    // float.
    std::swprintf(buffer, 64, L"%a", static_cast<double>(value));
    return buffer;
}

// The whole text must be a number: `end` has to reach the terminator, so "1.5x" fails. A failed
// read may already have overwritten `out`, so callers must look at the result first.
bool readFloat(const std::wstring& text, float& out) {
    if (text.empty())
        return false;
    wchar_t* end = nullptr;
    // wcstod sets errno on a range error but does not clear it on success; a stale value would
    // refuse a good number.
    errno = 0;
    double value = std::wcstod(text.c_str(), &end);
    out = static_cast<float>(value);
    return errno == 0 && end && *end == L'\0';
}

bool readLong(const std::wstring& text, long& out) {
    if (text.empty())
        return false;
    wchar_t* end = nullptr;
    errno = 0;
    out = std::wcstol(text.c_str(), &end, 10);
    return errno == 0 && end && *end == L'\0';
}

// The range is checked before the cast, since long can be wider than int. 1000001 is refused and
// `out` keeps its value.
bool readInt(const std::wstring& text, int& out) {
    long value = 0;
    if (!readLong(text, value) || value < -1000000 || value > 1000000)
        return false;
    out = static_cast<int>(value);
    return true;
}

// Gives at least one field even for empty text, which lets fromText look at f[0] unchecked. Empty
// fields are kept, so positions hold: "a", tab, tab, "b" gives three fields, the middle one empty.
std::vector<std::wstring> splitTabs(const std::wstring& text) {
    std::vector<std::wstring> fields;
    size_t start = 0;
    for (;;) {
        size_t tab = text.find(L'\t', start);
        fields.push_back(text.substr(start, tab == std::wstring::npos ? std::wstring::npos : tab - start));
        if (tab == std::wstring::npos)
            return fields;
        start = tab + 1;
    }
}

} // namespace

InputCall InputCall::key(bool down, const std::wstring& action, const std::wstring& keyName,
                         int modifierCode) {
    InputCall call;
    call.kind = down ? Kind::KeyDown : Kind::KeyUp;
    call.action = action;
    call.keyName = keyName;
    call.modifierCode = modifierCode;
    return call;
}

InputCall InputCall::pointer(Kind kind, unsigned int button, const TwoFloats& position) {
    InputCall call;
    call.kind = kind;
    call.button = button;
    call.position = position;
    return call;
}

void InputCall::deliverTo(GameState& state) const {
    switch (kind) {
    case Kind::KeyDown:
        state.keyDown(action, keyName, modifierCode);
        break;
    case Kind::KeyUp:
        state.keyUp(action, keyName, modifierCode);
        break;
    case Kind::MouseButtonDown:
        state.mouseButtonDown(button, position);
        break;
    case Kind::MouseButtonUp:
        state.mouseButtonUp(button, position);
        break;
    case Kind::MouseMoved:
        state.mouseMoved(position);
        break;
    case Kind::MouseWheel:
        state.mouseWheel(wheelUp);
        break;
    case Kind::JoystickAxis:
        state.joystickAxis(action, value, joystick, axis);
        break;
    }
}

std::wstring InputCall::toText() const {
    std::wstring text = kindNames[static_cast<int>(kind)];
    switch (kind) {
    case Kind::KeyDown:
    case Kind::KeyUp:
        return text + L"\t" + action + L"\t" + keyName + L"\t" + std::to_wstring(modifierCode);
    case Kind::MouseButtonDown:
    case Kind::MouseButtonUp:
        return text + L"\t" + std::to_wstring(button) + L"\t" + floatText(position.x) + L"\t" +
               floatText(position.y);
    case Kind::MouseMoved:
        return text + L"\t" + floatText(position.x) + L"\t" + floatText(position.y);
    case Kind::MouseWheel:
        return text + (wheelUp ? L"\tup" : L"\tdown");
    case Kind::JoystickAxis:
        return text + L"\t" + action + L"\t" + floatText(value) + L"\t" + std::to_wstring(joystick) + L"\t" +
               std::to_wstring(axis);
    }
    return text;
}

// Fills a local call and moves it to `out` only once the fields have been accepted, so a refused
// line leaves `out` as it was.
bool InputCall::fromText(const std::wstring& text, InputCall& out) {
    std::vector<std::wstring> f = splitTabs(text);
    InputCall call;
    int kind = 0;
    while (kind < kindCount && f[0] != kindNames[kind])
        ++kind;
    if (kind == kindCount)
        return false;
    call.kind = static_cast<Kind>(kind);
    bool ok = false;
    switch (call.kind) {
    case Kind::KeyDown:
    case Kind::KeyUp:
        // The kind's name counts as a field: keyDown with an action, a key name and a modifier
        // code makes four. Testing the size first also keeps the indexing in range.
        ok = f.size() == 4 && readInt(f[3], call.modifierCode);
        if (ok) {
            call.action = f[1];
            call.keyName = f[2];
        }
        break;
    case Kind::MouseButtonDown:
    case Kind::MouseButtonUp: {
        // Read as a signed number so that -1 is refused instead of becoming a huge unsigned button
        // number.
        int button = 0;
        ok = f.size() == 4 && readInt(f[1], button) && button >= 0 && readFloat(f[2], call.position.x) &&
             readFloat(f[3], call.position.y);
        call.button = static_cast<unsigned int>(button);
        break;
    }
    case Kind::MouseMoved:
        ok = f.size() == 3 && readFloat(f[1], call.position.x) && readFloat(f[2], call.position.y);
        break;
    case Kind::MouseWheel:
        // Anything but the two words is refused rather than taken as a turn downwards.
        ok = f.size() == 2 && (f[1] == L"up" || f[1] == L"down");
        call.wheelUp = ok && f[1] == L"up";
        break;
    case Kind::JoystickAxis:
        ok = f.size() == 5 && readFloat(f[2], call.value) && readInt(f[3], call.joystick) &&
             readInt(f[4], call.axis);
        // A cut line has no action to take.
        if (ok)
            call.action = f[1];
        break;
    }
    if (ok)
        out = std::move(call);
    return ok;
}

// `sink_` must hold a function, because calling an empty std::function throws.
InputCallForwarder::InputCallForwarder(Application* application, std::function<void(const InputCall&)> sink_)
    : GameState(application), sink(std::move(sink_)) {}

void InputCallForwarder::draw(std::shared_ptr<Drawer>&, float) {}

// The InputCall handed over here is gone once the sink returns, so a sink that needs it later has
// to copy it. The same holds for the other calls below.
void InputCallForwarder::keyDown(const std::wstring& action, const std::wstring& keyName, int modifierCode) {
    sink(InputCall::key(true, action, keyName, modifierCode));
}

void InputCallForwarder::keyUp(const std::wstring& action, const std::wstring& keyName, int modifierCode) {
    sink(InputCall::key(false, action, keyName, modifierCode));
}

void InputCallForwarder::mouseButtonDown(unsigned int button, const TwoFloats& position) {
    sink(InputCall::pointer(InputCall::Kind::MouseButtonDown, button, position));
}

void InputCallForwarder::mouseButtonUp(unsigned int button, const TwoFloats& position) {
    sink(InputCall::pointer(InputCall::Kind::MouseButtonUp, button, position));
}

void InputCallForwarder::mouseMoved(const TwoFloats& position) {
    // Button 0 is a filler: neither toText nor deliverTo uses the button of a move.
    sink(InputCall::pointer(InputCall::Kind::MouseMoved, 0, position));
}

void InputCallForwarder::mouseWheel(bool up) {
    InputCall call;
    call.kind = InputCall::Kind::MouseWheel;
    call.wheelUp = up;
    sink(call);
}

void InputCallForwarder::joystickAxis(const std::wstring& action, float value, int joystick, int axis) {
    InputCall call;
    call.kind = InputCall::Kind::JoystickAxis;
    call.action = action;
    call.value = value;
    call.joystick = joystick;
    call.axis = axis;
    sink(call);
}
