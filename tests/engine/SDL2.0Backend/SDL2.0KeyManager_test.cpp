/*
 * Tests the way from an SDL input event to a name and from that name to the actions bound to it,
 * and then how a key configuration file is read and repaired. Key names come from a static lookup
 * that needs no manager. The fixture's tests add bindings by hand and query them by event, while
 * the last test writes a file, builds a manager from it, adds the default binding, calls
 * ensureKeyboardReachable() and reads the debug log. The names are the link between file and
 * input, so a changed spelling would orphan a player's bindings.
 */
#include "SDL2.0Backend/SDL2.0KeyManager.h"
#include "helper/DebugFile.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using Actions = std::vector<std::wstring>;

// keyconfig.txt files are shared between builds, so these names are written out here by
// hand rather than derived the way the key manager derives them.
std::map<SDL_Keycode, std::wstring> expectedKeyNames() {
    std::map<SDL_Keycode, std::wstring> names = {
        {SDLK_BACKSPACE, L"Backspace"},
        {SDLK_TAB, L"Tab"},
        {SDLK_RETURN, L"Return"},
        {SDLK_ESCAPE, L"Escape"},
        {SDLK_SPACE, L"Space"},
        {SDLK_DELETE, L"Delete"},
        {SDLK_F1, L"F1"},
        {SDLK_F2, L"F2"},
        {SDLK_F3, L"F3"},
        {SDLK_F4, L"F4"},
        {SDLK_F5, L"F5"},
        {SDLK_F6, L"F6"},
        {SDLK_F7, L"F7"},
        {SDLK_F8, L"F8"},
        {SDLK_F9, L"F9"},
        {SDLK_F10, L"F10"},
        {SDLK_F11, L"F11"},
        {SDLK_F12, L"F12"},
        {SDLK_PRINTSCREEN, L"PrintScreen"},
        {SDLK_PAUSE, L"Pause"},
        {SDLK_INSERT, L"Insert"},
        {SDLK_HOME, L"Home"},
        {SDLK_PAGEUP, L"PageUp"},
        {SDLK_END, L"End"},
        {SDLK_PAGEDOWN, L"PageDown"},
        {SDLK_RIGHT, L"CursorRight"},
        {SDLK_LEFT, L"CursorLeft"},
        {SDLK_DOWN, L"CursorDown"},
        {SDLK_UP, L"CursorUp"},
        {SDLK_KP_DIVIDE, L"NumPad/"},
        {SDLK_KP_MULTIPLY, L"NumPad*"},
        {SDLK_KP_MINUS, L"NumPad-"},
        {SDLK_KP_PLUS, L"NumPad+"},
        {SDLK_KP_ENTER, L"NumPadEnter"},
        {SDLK_KP_1, L"NumPad1"},
        {SDLK_KP_2, L"NumPad2"},
        {SDLK_KP_3, L"NumPad3"},
        {SDLK_KP_4, L"NumPad4"},
        {SDLK_KP_5, L"NumPad5"},
        {SDLK_KP_6, L"NumPad6"},
        {SDLK_KP_7, L"NumPad7"},
        {SDLK_KP_8, L"NumPad8"},
        {SDLK_KP_9, L"NumPad9"},
        {SDLK_KP_0, L"NumPad0"},
        {SDLK_KP_PERIOD, L"NumPad."},
        {SDLK_KP_EQUALS, L"NumPad="},
        {SDLK_F13, L"F13"},
        {SDLK_F14, L"F14"},
        {SDLK_F15, L"F15"},
        {SDLK_HELP, L"Help"},
        {SDLK_CLEAR, L"Clear"},
    };
    // SDL's code for a printable key is its character code, so each of these 63 characters is its
    // own name. '%' and the capital letters are absent because they have no name.
    for (char c : std::string("!\"#$&'()*+,-./0123456789:;<=>?@[\\]^_`abcdefghijklmnopqrstuvwxyz"))
        names[static_cast<SDL_Keycode>(c)] = std::wstring(1, static_cast<wchar_t>(c));
    return names;
}

// SDL 2 builds the code of a non-printing key from its scancode with bit 30 set: F1 is scancode
// 58, so 1073741824 + 58 = 1073741882. Other numbering stops the build here.
static_assert(SDLK_F1 == 1073741882 && SDLK_UP == 1073741906 && SDLK_CLEAR == 1073741980,
              "keyconfig.txt relies on SDL 2's keycode numbering");

TEST(SDL2_0KeyManager, KeyNamesCoverExactlyTheListedKeycodes) {
    const std::map<SDL_Keycode, std::wstring> expected = expectedKeyNames();
    // 51 keys written out plus 63 characters. A keycode entered twice would silently merge in the
    // map, and this count would expose it.
    ASSERT_EQ(expected.size(), 114u);
    // Every code of both keycode ranges SDL uses, named or not.
    int named = 0;
    auto check = [&](SDL_Keycode first, SDL_Keycode last) {
        for (SDL_Keycode code = first; code <= last; ++code) {
            auto it = expected.find(code);
            // The conditional makes a temporary string in either case; binding it to a const
            // reference keeps it alive until the end of the loop body.
            const std::wstring& want = it == expected.end() ? std::wstring() : it->second;
            EXPECT_EQ(SDL2_0KeyManager::getKeyName(code), want) << "keycode " << code;
            named += SDL2_0KeyManager::getKeyName(code).empty() ? 0 : 1;
        }
    };
    // Character codes start at 0 and scancode-based ones at 1 << 30. Starting five below each also
    // tries values just outside the range, negative ones included.
    check(-5, 400);
    check((1 << 30) - 5, (1 << 30) + 400);
    // Together with the comparison of each code, this total shows that every expected key lies
    // inside the two ranges and was really visited.
    EXPECT_EQ(named, 114);

    // SDL reports a letter key by its lower-case code and Shift as a modifier, so 'A' and 'Z' are
    // not keys of their own. The last value is the largest a keycode can hold.
    const SDL_Keycode unnamed[] = {'%',
                                   'A',
                                   'Z',
                                   SDLK_LSHIFT,
                                   SDLK_RCTRL,
                                   SDLK_CAPSLOCK,
                                   SDLK_NUMLOCKCLEAR,
                                   SDLK_SCROLLLOCK,
                                   SDLK_F16,
                                   SDLK_KP_00,
                                   SDLK_UNKNOWN,
                                   0x7FFFFFFF};
    for (SDL_Keycode code : unnamed)
        EXPECT_EQ(SDL2_0KeyManager::getKeyName(code), L"") << "keycode " << code;
}

class SDL2_0KeyManagerTest : public ::testing::Test {
  protected:
    SDL2_0KeyManagerTest() : dir(::testing::UnitTest::GetInstance()->current_test_info()->name()) {}

    // An empty file of the player's: nothing bound, and nothing written at the end.
    static FilePath emptyKeyConfig(const testsupport::TempDir& dir) {
        testsupport::writeBytes(dir.file("keyconfig.txt"), "");
        return dir.filePath().join(L"keyconfig.txt");
    }
    // Binds each name to an action of the same name, so an action shows the name looked up.
    void bindToThemselves(const std::vector<std::wstring>& names) {
        // The same name may come more than once, as Shift-z does in the modifier test. Binding a
        // pair again must not make the lookup return its action twice.
        for (const std::wstring& name : names)
            keys.addBinding(name, name, false);
    }

    // The directory comes first because the key manager opens a file in it while being
    // constructed.
    testsupport::TempDir dir;
    SDL2_0KeyManager keys{emptyKeyConfig(dir)};
    // Shared by successive lookups, so each lookup has to replace the contents rather than append
    // to them.
    Actions out;
};

TEST_F(SDL2_0KeyManagerTest, OneModifierPrefixTheStrongestHeldWins) {
    struct Case {
        Uint16 mod;
        SDL_Keycode key;
        std::wstring fullName;
    };
    // A full name has at most one prefix, chosen in the order Meta, Alt, Shift, Ctrl: with Ctrl,
    // Shift and Alt all held, z is Alt-z. Left and right keys give the same prefix, and lock keys
    // give none.
    const Case cases[] = {
        {KMOD_NONE, SDLK_z, L"z"},
        {KMOD_LSHIFT, SDLK_z, L"Shift-z"},
        {KMOD_RSHIFT, SDLK_z, L"Shift-z"},
        {KMOD_LCTRL | KMOD_LSHIFT, SDLK_z, L"Shift-z"},
        {KMOD_RCTRL, SDLK_UP, L"Ctrl-CursorUp"},
        {KMOD_LCTRL | KMOD_LSHIFT | KMOD_LALT, SDLK_z, L"Alt-z"},
        {KMOD_RALT, SDLK_SPACE, L"Alt-Space"},
        {KMOD_LGUI | KMOD_RALT | KMOD_LCTRL, SDLK_z, L"Meta-z"},
        {KMOD_RGUI, SDLK_F1, L"Meta-F1"},
        {KMOD_NUM | KMOD_CAPS | KMOD_MODE, SDLK_z, L"z"},
        // Keys without a name are bound by their prefix alone.
        {KMOD_LSHIFT, SDLK_LSHIFT, L"Shift-"},
        {KMOD_NONE, SDLK_CAPSLOCK, L""},
        {KMOD_LCTRL, '%', L"Ctrl-"},
    };
    std::vector<std::wstring> names;
    for (const Case& c : cases)
        names.push_back(c.fullName);
    // All names are bound before the first lookup, so a wrong prefix would find another case's
    // action and show which name was used.
    bindToThemselves(names);
    for (const Case& c : cases) {
        SDL_Keysym keysym{};
        keysym.sym = c.key;
        keysym.mod = c.mod;
        keys.getKeyActions(keysym, out);
        EXPECT_EQ(out, Actions{c.fullName}) << "mod " << c.mod << " key " << c.key;
    }
}

TEST_F(SDL2_0KeyManagerTest, JoystickNames) {
    auto button = [](SDL_JoystickID which, Uint8 index) {
        SDL_JoyButtonEvent e{};
        e.type = SDL_JOYBUTTONDOWN;
        e.which = which;
        e.button = index;
        return e;
    };
    // Joystick and button numbers go into the name unchanged, counted from 0. An index of 255 must
    // come out as digits, although Uint8 is a character type that a stream would print as a single
    // character.
    EXPECT_EQ(keys.getJoyButtonName(button(0, 3)), L"Joy0Button3");
    EXPECT_EQ(keys.getJoyButtonName(button(12, 0)), L"Joy12Button0");
    EXPECT_EQ(keys.getJoyButtonName(button(1, 255)), L"Joy1Button255");

    struct HatCase {
        SDL_JoystickID which;
        Uint8 hat;
        Uint8 value;
        const wchar_t* name;
    };
    // The vertical part always comes before the horizontal one, so SDL_HAT_LEFTUP is UpLeft. A
    // centred hat adds no direction and leaves just the stem.
    const HatCase hats[] = {
        {0, 0, SDL_HAT_CENTERED, L"Joy0Hat0"},
        {0, 0, SDL_HAT_UP, L"Joy0Hat0Up"},
        {0, 0, SDL_HAT_LEFTUP, L"Joy0Hat0UpLeft"},
        {1, 2, SDL_HAT_RIGHTDOWN, L"Joy1Hat2DownRight"},
        {0, 1, SDL_HAT_LEFT, L"Joy0Hat1Left"},
        {0, 0, SDL_HAT_RIGHTUP, L"Joy0Hat0UpRight"},
        {3, 0, SDL_HAT_DOWN, L"Joy3Hat0Down"},
        {0, 0, SDL_HAT_LEFTDOWN, L"Joy0Hat0DownLeft"},
        // A worn hat reporting opposite directions at once names the first of each pair.
        {0, 0, SDL_HAT_UP | SDL_HAT_DOWN | SDL_HAT_LEFT | SDL_HAT_RIGHT, L"Joy0Hat0UpLeft"},
    };
    for (const HatCase& c : hats) {
        SDL_JoyHatEvent e{};
        e.type = SDL_JOYHATMOTION;
        e.which = c.which;
        e.hat = c.hat;
        e.value = c.value;
        EXPECT_EQ(keys.getJoyHatName(e), c.name);
    }

    struct AxisCase {
        SDL_JoystickID which;
        Uint8 axis;
        Sint16 value;
        const wchar_t* name;
    };
    // The value is compared with 128: below it is Left or Up, equal is Centre, above is Right or
    // Down, so 0 and 127 are still Left. Axes 0 and 3 are horizontal, 1 and 4 vertical, and the
    // second pair ends in 2. Centre doesn't tell the axes of a pair apart: axes 0 and 1 both give
    // Joy0Centre. From axis 5 on only the joystick's stem is left.
    const AxisCase axes[] = {
        {0, 0, -32768, L"Joy0Left"},
        {0, 0, 0, L"Joy0Left"},
        {0, 0, 127, L"Joy0Left"},
        {0, 0, 128, L"Joy0Centre"},
        {0, 0, 129, L"Joy0Right"},
        {0, 0, 32767, L"Joy0Right"},
        {0, 1, 0, L"Joy0Up"},
        {0, 1, 128, L"Joy0Centre"},
        {0, 1, 200, L"Joy0Down"},
        {1, 2, -1, L"Joy1TriggerLeft"},
        {1, 2, 128, L"Joy1TriggerCentre"},
        {1, 2, 32767, L"Joy1TriggerRight"},
        {0, 3, -5, L"Joy0Left2"},
        {0, 3, 128, L"Joy0Centre2"},
        {0, 3, 1000, L"Joy0Right2"},
        {0, 4, -5, L"Joy0Up2"},
        {0, 4, 128, L"Joy0Centre2"},
        {0, 4, 1000, L"Joy0Down2"},
        {0, 5, -32768, L"Joy0"},
        {2, 5, 128, L"Joy2"},
        {0, 9, 32767, L"Joy0"},
    };
    for (const AxisCase& c : axes) {
        SDL_JoyAxisEvent e{};
        e.type = SDL_JOYAXISMOTION;
        e.which = c.which;
        e.axis = c.axis;
        e.value = c.value;
        // The axis is cast to int because a Uint8 would be printed as a character.
        EXPECT_EQ(keys.getJoyAxisName(e), c.name) << "axis " << int(c.axis) << " value " << c.value;
    }
}

TEST_F(SDL2_0KeyManagerTest, JoystickControlsLookUpTheirActionsByName) {
    keys.addBinding(L"Action", L"Joy0Button3", false);
    keys.addBinding(L"Journal", L"Joy0Button3", false);
    keys.addBinding(L"P1Up", L"Joy1Hat0Up", false);
    keys.addBinding(L"Steer", L"Joy0Left", false);

    // Zeroed fields mean joystick 0, and the event type is left unset because the lookup goes by
    // joystick and button number.
    SDL_JoyButtonEvent button{};
    button.button = 3;
    keys.getJoyButtonActions(button, out);
    EXPECT_EQ(out, (Actions{L"Action", L"Journal"}));
    // The joystick number is part of the name, so the same button on another joystick finds
    // nothing, and the two earlier results must be gone from out.
    button.which = 1;
    keys.getJoyButtonActions(button, out);
    EXPECT_EQ(out, Actions{});

    SDL_JoyHatEvent hat{};
    hat.which = 1;
    hat.value = SDL_HAT_UP;
    keys.getJoyHatActions(hat, out);
    EXPECT_EQ(out, Actions{L"P1Up"});
    // UpLeft doesn't fall back to Up: a diagonal without its own binding has no action.
    hat.value = SDL_HAT_LEFTUP;
    keys.getJoyHatActions(hat, out);
    EXPECT_EQ(out, Actions{});

    SDL_JoyAxisEvent axis{};
    // -20000 is below 128, so axis 0 reads as Joy0Left and finds Steer; 20000 reads as Joy0Right,
    // which is unbound.
    axis.value = -20000;
    keys.getJoyAxisActions(axis, out);
    EXPECT_EQ(out, Actions{L"Steer"});
    axis.value = 20000;
    keys.getJoyAxisActions(axis, out);
    EXPECT_EQ(out, Actions{});
}

} // namespace

// A keyconfig.txt line with a misspelt or empty key does nothing; it is logged, and when it
// leaves Escape without a keyboard key the default comes back, so a full-screen player is
// never trapped in the game.
TEST(SDL2_0KeyManagerFile, UnknownKeysAreLoggedAndEscapeAlwaysHasAKey) {
    // The log has to be on before a manager is built, because the complaints about bad lines are
    // part of what each case checks.
    DebugFile::instance().setActive(true);
    // escapeKeyActions is what the Escape key triggers once everything is set up. An empty list
    // there means the key was left free because the file's own choice was good enough.
    struct Case {
        std::string lines;
        std::vector<std::string> logged;
        Actions escapeKeyActions;
        Actions otherKeyActions; // of the input named in `other`
        std::wstring other;
    };
    // A line that is not good enough is kept, not removed: after "Escape F12" the lookup of F12
    // still finds the action, and the Escape key is bound in addition. Only the line with an empty
    // key leaves no binding of its own behind.
    const std::vector<Case> cases = {
        {"Escape Esc\n",
         {"Line 1 of ", "names no known key: \"Esc\"", "binding its default key \"Escape\""},
         {L"Escape"},
         {L"Escape"},
         L"Esc"},
        {"Escape \n",
         {"names no known key: \"\"", "binding its default key \"Escape\""},
         {L"Escape"},
         {},
         L""},
        // A joystick button is a known name but not every player has one.
        {"Escape Joy0Button3\n",
         {"binding its default key \"Escape\""},
         {L"Escape"},
         {L"Escape"},
         L"Joy0Button3"},
        // Keys the window keeps for itself never reach the game: they do not count.
        {"Escape F12\n",
         {"binds \"F12\", which the window keeps for itself", "binding its default key \"Escape\""},
         {L"Escape"},
         {L"Escape"},
         L"F12"},
        {"Escape Shift-F11\n",
         {"binds \"Shift-F11\"", "binding its default key"},
         {L"Escape"},
         {L"Escape"},
         L"Shift-F11"},
        {"Escape Alt-Return\n",
         {"binds \"Alt-Return\"", "binding its default key"},
         {L"Escape"},
         {L"Escape"},
         L"Alt-Return"},
        // A real key the player chose stands, and Escape itself is left free.
        {"Escape F1\n", {}, {}, {L"Escape"}, L"F1"},
        {"Escape Shift-q\nAction Joy1Hat0UpLeft\nJournal Joy0TriggerRight\n",
         {},
         {},
         {L"Escape"},
         L"Shift-q"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        testsupport::TempDir dir("unknownKeys");
        testsupport::writeBytes(dir.file("keyconfig.txt"), c.lines);
        // The log keeps growing from case to case, so its length is noted first and only the text
        // added after that point is examined.
        std::string before = testsupport::newestDebugLog();
        // The order matters. The constructor reads the file, then the default is offered with
        // true, which lets a line in the file take precedence, so after "Escape F1" the Escape key
        // stays unbound. ensureKeyboardReachable() comes last because it judges the bindings as
        // they then stand.
        SDL2_0KeyManager keys{dir.filePath().join(L"keyconfig.txt")};
        keys.addBinding(L"Escape", L"Escape", true);
        keys.ensureKeyboardReachable(L"Escape");
        std::string log = testsupport::newestDebugLog().substr(before.size());
        for (const std::string& text : c.logged)
            EXPECT_NE(log.find(text), std::string::npos) << text << "\n" << log;
        // A good file must cause no key manager message at all, not merely none of the expected
        // ones.
        if (c.logged.empty()) {
            EXPECT_EQ(log.find("KeyManager:"), std::string::npos) << log;
        }
        Actions out;
        keys.getActions(L"Escape", out);
        EXPECT_EQ(out, c.escapeKeyActions);
        // Looks up the very name written in the file, to show whether the player's own line still
        // works beside the restored default.
        keys.getActions(c.other, out);
        EXPECT_EQ(out, c.otherKeyActions);
    }
}
