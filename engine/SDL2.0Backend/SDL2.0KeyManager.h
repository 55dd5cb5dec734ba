#pragma once

#include "input/KeyManager.h"

#include <SDL.h>

#include <map>
#include <string>
#include <vector>

// Turns SDL keyboard and joystick events into the input names keyconfig.txt speaks of.
// These names are part of the file format, so they must never change between builds:
//   keys       "Space", "CursorUp", "z", "NumPad7", ... with at most one prefix,
//              "Ctrl-", "Shift-", "Alt-" or "Meta-" (the strongest modifier held wins);
//   buttons    "Joy0Button3";
//   hats       "Joy0Hat0" plus "Up"/"Down" and then "Left"/"Right" as pressed;
//   axes       "Joy0" plus a word for the axis and which side of 128 its value is.
class SDL2_0KeyManager : public KeyManager {
  public:
    SDL2_0KeyManager();
    explicit SDL2_0KeyManager(const FilePath& file);

    bool isKnownInputName(const std::wstring& inputName) const override;
    bool isKeyboardKeyName(const std::wstring& inputName) const override;
    // F11 and F12 with any modifier, and Alt with either Enter (SDL2_0ShortcutKeys).
    bool isWindowKeyName(const std::wstring& inputName) const override;

    // "" for keys without a name (Shift, Caps Lock, "%", ...).
    static const std::wstring& getKeyName(SDL_Keycode keycode);
    // The prefix chosen by the held modifiers, "" when none counts.
    static const wchar_t* getModifierPrefix(Uint16 modifiers);

    void getKeyActions(const SDL_Keysym& keysym, std::vector<std::wstring>& out);
    void getJoyAxisActions(const SDL_JoyAxisEvent& event, std::vector<std::wstring>& out);
    void getJoyButtonActions(const SDL_JoyButtonEvent& event, std::vector<std::wstring>& out);
    void getJoyHatActions(const SDL_JoyHatEvent& event, std::vector<std::wstring>& out);

    std::wstring getJoyAxisName(const SDL_JoyAxisEvent& event);
    std::wstring getJoyButtonName(const SDL_JoyButtonEvent& event);
    std::wstring getJoyHatName(const SDL_JoyHatEvent& event);

    // The device index a joystick was opened under (the "0" of "Joy0Button3"). SDL's
    // events carry instance ids, which drift from device indices when devices come and
    // go; names must follow the index so that bindings survive from run to run.
    int getJoystickIndex(SDL_JoystickID instanceId);

  private:
    // Reused for every lookup: key events are frequent, their names short.
    std::wstring nameBuffer;
    std::map<SDL_JoystickID, int> joystickIndices;
};
