/*
 * Gives SDL key and joystick events the textual names that bindings are written in, and checks
 * whether a name from the configuration is one it could produce. For an event, a name is put
 * together from a modifier prefix and key name, or from a joystick index and control, and passed
 * to getActions for the bound actions. For the check, the key table is searched by name and
 * joystick names are parsed piece by piece. The two directions must agree: a name built for an
 * event but not accepted by the parser would be treated as unknown.
 */
#include "SDL2.0Backend/SDL2.0KeyManager.h"

#include <cwctype>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace {

// Keycodes of keys without a character are 2^30 + the key's scancode.
constexpr SDL_Keycode scancodeKey(int scancode) {
    return (1 << 30) + scancode;
}

// The one source for both directions: getKeyName looks codes up in it, and isKeyboardKeyName
// collects its values. A key added here is therefore named and recognised at once.
std::unordered_map<SDL_Keycode, std::wstring> buildKeyNames() {
    std::unordered_map<SDL_Keycode, std::wstring> names;
    names[8] = L"Backspace";
    names[9] = L"Tab";
    names[13] = L"Return";
    names[27] = L"Escape";
    names[32] = L"Space";
    names[127] = L"Delete";
    // Printable keys name themselves. "%" is left out, and so are capitals: SDL reports
    // letters by their lower-case codes whatever Shift does.
    auto printable = [&](SDL_Keycode first, SDL_Keycode last) {
        for (SDL_Keycode c = first; c <= last; ++c)
            names[c] = std::wstring(1, static_cast<wchar_t>(c));
    };
    printable(33, 36);
    printable(38, 64);
    printable(91, 96);
    printable(97, 122);
    // Function keys lie in two runs: 58 to 69 are F1 to F12, and 104 to 106, further down, are F13
    // to F15.
    for (int i = 0; i < 12; ++i)
        names[scancodeKey(58 + i)] = L"F" + std::to_wstring(i + 1);
    names[scancodeKey(70)] = L"PrintScreen";
    names[scancodeKey(72)] = L"Pause";
    names[scancodeKey(73)] = L"Insert";
    names[scancodeKey(74)] = L"Home";
    names[scancodeKey(75)] = L"PageUp";
    names[scancodeKey(77)] = L"End";
    names[scancodeKey(78)] = L"PageDown";
    names[scancodeKey(79)] = L"CursorRight";
    names[scancodeKey(80)] = L"CursorLeft";
    names[scancodeKey(81)] = L"CursorDown";
    names[scancodeKey(82)] = L"CursorUp";
    names[scancodeKey(84)] = L"NumPad/";
    names[scancodeKey(85)] = L"NumPad*";
    names[scancodeKey(86)] = L"NumPad-";
    names[scancodeKey(87)] = L"NumPad+";
    names[scancodeKey(88)] = L"NumPadEnter";
    // The keypad digits run 1 to 9 from 89 to 97, with 0 after them at 98, so it is named
    // separately.
    for (int i = 0; i < 9; ++i)
        names[scancodeKey(89 + i)] = L"NumPad" + std::to_wstring(i + 1);
    names[scancodeKey(98)] = L"NumPad0";
    names[scancodeKey(99)] = L"NumPad.";
    names[scancodeKey(103)] = L"NumPad=";
    for (int i = 0; i < 3; ++i)
        names[scancodeKey(104 + i)] = L"F" + std::to_wstring(13 + i);
    names[scancodeKey(117)] = L"Help";
    names[scancodeKey(156)] = L"Clear";
    return names;
}

// Gives the word for one axis and the side of 128 its value lies on: for axis 0, 127 gives "Left",
// 128 "Centre" and 129 "Right". Axes beyond the fifth give "", which leaves their events with the
// bare joystick name, such as "Joy5".
const wchar_t* axisWord(int axis, int value) {
    static const wchar_t* const words[5][3] = {
        {L"Left", L"Centre", L"Right"},
        {L"Up", L"Centre", L"Down"},
        {L"TriggerLeft", L"TriggerCentre", L"TriggerRight"},
        {L"Left2", L"Centre2", L"Right2"},
        {L"Up2", L"Centre2", L"Down2"},
    };
    if (axis < 0 || axis >= 5)
        return L"";
    // 128 is the centre in keyconfig.txt, whatever the device's rest position is.
    return words[axis][value < 128 ? 0 : value == 128 ? 1 : 2];
}

// Strips `prefix` from the front of `rest`; false (rest unchanged) when it is not there.
bool consume(std::wstring_view& rest, std::wstring_view prefix) {
    // substr stops at the end of a short text, so a rest shorter than the prefix simply compares
    // unequal.
    if (rest.substr(0, prefix.size()) != prefix)
        return false;
    rest.remove_prefix(prefix.size());
    return true;
}

// The key's own name, after the one modifier prefix a full name may have.
std::wstring_view withoutModifierPrefix(std::wstring_view name) {
    // Stops after the first match, so one prefix at most is removed. "Ctrl-Shift-z" becomes
    // "Shift-z", which is no key name and is thus refused.
    for (const wchar_t* prefix : {L"Ctrl-", L"Shift-", L"Alt-", L"Meta-"})
        if (consume(name, prefix))
            break;
    return name;
}

// Skips a run of digits at the front and tells whether there was one; the value itself is not
// needed. It takes nine digits at most, so a tenth stays in rest and makes the whole name fail.
bool consumeNumber(std::wstring_view& rest) {
    size_t digits = 0;
    while (digits < rest.size() && digits < 9 && std::iswdigit(rest[digits]))
        ++digits;
    rest.remove_prefix(digits);
    return digits > 0;
}

// Reads a name in the order the getJoy...Name methods write it, and accepts it only when nothing
// is left over. "Joy0Button3" passes; "Joy0Button" and "Joy0Button3x" do not.
bool isJoystickName(std::wstring_view rest) {
    if (!consume(rest, L"Joy") || !consumeNumber(rest))
        return false;
    if (consume(rest, L"Button"))
        return consumeNumber(rest) && rest.empty();
    if (consume(rest, L"Hat")) {
        if (!consumeNumber(rest))
            return false;
        // Both parts are optional, so the results are dropped; || tries the second word only when
        // the first is absent. The vertical word has to come first: "Joy0Hat0UpLeft" passes,
        // "Joy0Hat0LeftUp" fails, and "Joy0Hat0" is the centred hat.
        consume(rest, L"Up") || consume(rest, L"Down");
        consume(rest, L"Left") || consume(rest, L"Right");
        return rest.empty();
    }
    // One value below, one at and one above 128 bring out all three words of an axis, so the names
    // come from the same table the events use.
    for (int axis = 0; axis < 5; ++axis)
        for (int value : {0, 128, 255})
            if (rest == axisWord(axis, value))
                return true;
    return false;
}

} // namespace

SDL2_0KeyManager::SDL2_0KeyManager() : KeyManager() {
    // Runs once the base is built, when virtual calls such as isKnownInputName reach this class's
    // overrides; inside the base constructor they would not.
    logUnknownFileInputs();
}

SDL2_0KeyManager::SDL2_0KeyManager(const FilePath& file) : KeyManager(file) {
    logUnknownFileInputs();
}

bool SDL2_0KeyManager::isKeyboardKeyName(const std::wstring& inputName) const {
    static const std::unordered_set<std::wstring> keyNames = [] {
        std::unordered_set<std::wstring> names;
        for (const auto& entry : buildKeyNames())
            names.insert(entry.second);
        return names;
    }();
    // A prefix with nothing after it, such as "Ctrl-", leaves an empty name, which is not in the
    // set.
    return keyNames.count(std::wstring(withoutModifierPrefix(inputName))) != 0;
}

bool SDL2_0KeyManager::isWindowKeyName(const std::wstring& inputName) const {
    // Return counts with Alt alone, so these are compared as whole names before the prefix is
    // stripped; "Shift-Return" is not a window key.
    if (inputName == L"Alt-Return" || inputName == L"Alt-NumPadEnter")
        return true;
    const std::wstring_view key = withoutModifierPrefix(inputName);
    return key == L"F11" || key == L"F12";
}

bool SDL2_0KeyManager::isKnownInputName(const std::wstring& inputName) const {
    return isKeyboardKeyName(inputName) || isJoystickName(inputName);
}

// The reference points into a table that lives as long as the program, so callers may keep it.
const std::wstring& SDL2_0KeyManager::getKeyName(SDL_Keycode keycode) {
    static const std::unordered_map<SDL_Keycode, std::wstring> names = buildKeyNames();
    static const std::wstring none;
    auto it = names.find(keycode);
    return it == names.end() ? none : it->second;
}

// The order of the tests is the ranking, and one prefix is given however many modifiers are down:
// Ctrl, Shift and z together make "Shift-z".
const wchar_t* SDL2_0KeyManager::getModifierPrefix(Uint16 modifiers) {
    if (modifiers & KMOD_GUI)
        return L"Meta-";
    if (modifiers & KMOD_ALT)
        return L"Alt-";
    if (modifiers & KMOD_SHIFT)
        return L"Shift-";
    if (modifiers & KMOD_CTRL)
        return L"Ctrl-";
    return L"";
}

void SDL2_0KeyManager::getKeyActions(const SDL_Keysym& keysym, std::vector<std::wstring>& out) {
    // assign starts the shared buffer afresh for each lookup. A key without a name leaves the
    // prefix alone, so the lookup is then for "Shift-" or "".
    nameBuffer.assign(getModifierPrefix(keysym.mod));
    nameBuffer += getKeyName(keysym.sym);
    getActions(nameBuffer, out);
}

int SDL2_0KeyManager::getJoystickIndex(SDL_JoystickID instanceId) {
    auto known = joystickIndices.find(instanceId);
    if (known != joystickIndices.end())
        return known->second;
    if (SDL_WasInit(SDL_INIT_JOYSTICK) != 0) {
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (SDL_JoystickGetDeviceInstanceID(i) == instanceId) {
                // Kept, so a device's last events after it was unplugged (SDL recentres
                // its controls) still carry the name its presses had.
                joystickIndices.emplace(instanceId, i);
                return i;
            }
        }
    }
    // Without the joystick subsystem (or for an event made up by a test) the instance id
    // is the best guess: SDL numbers the devices it finds at start-up from 0 as well.
    return static_cast<int>(instanceId);
}

std::wstring SDL2_0KeyManager::getJoyAxisName(const SDL_JoyAxisEvent& event) {
    return L"Joy" + std::to_wstring(getJoystickIndex(event.which)) + axisWord(event.axis, event.value);
}

std::wstring SDL2_0KeyManager::getJoyButtonName(const SDL_JoyButtonEvent& event) {
    return L"Joy" + std::to_wstring(getJoystickIndex(event.which)) + L"Button" +
           std::to_wstring(event.button);
}

// Diagonals carry two bits and get both words, vertical first, as isJoystickName expects: up and
// left on hat 0 of joystick 0 is "Joy0Hat0UpLeft". A centred hat has no bits set and keeps the
// bare name.
std::wstring SDL2_0KeyManager::getJoyHatName(const SDL_JoyHatEvent& event) {
    std::wstring name =
        L"Joy" + std::to_wstring(getJoystickIndex(event.which)) + L"Hat" + std::to_wstring(event.hat);
    if (event.value & SDL_HAT_UP)
        name += L"Up";
    else if (event.value & SDL_HAT_DOWN)
        name += L"Down";
    if (event.value & SDL_HAT_LEFT)
        name += L"Left";
    else if (event.value & SDL_HAT_RIGHT)
        name += L"Right";
    return name;
}

void SDL2_0KeyManager::getJoyAxisActions(const SDL_JoyAxisEvent& event, std::vector<std::wstring>& out) {
    getActions(getJoyAxisName(event), out);
}

void SDL2_0KeyManager::getJoyButtonActions(const SDL_JoyButtonEvent& event, std::vector<std::wstring>& out) {
    getActions(getJoyButtonName(event), out);
}

void SDL2_0KeyManager::getJoyHatActions(const SDL_JoyHatEvent& event, std::vector<std::wstring>& out) {
    getActions(getJoyHatName(event), out);
}
