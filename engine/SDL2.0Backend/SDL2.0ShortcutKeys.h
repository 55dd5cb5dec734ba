#pragma once

#include <SDL.h>

#include <optional>
#include <vector>

// The desktop keys every game is expected to have, which are not game actions and never
// reach a game state: Alt+Enter and F11 switch between window and full screen, F12 saves a
// screenshot. keyconfig.txt cannot rebind them.
//
// Alt is the catch: on its own it is a key like any other (the title screen starts a voyage
// on it), but as the first half of Alt+Enter it must not start anything. So an Alt press is
// held back until the next key shows which it was: Enter swallows it, any other key
// (including Alt's own release) lets it through first, in its original order. Events that
// are not keys (pointer, pads) pass on meanwhile without deciding anything.
class SDL2_0ShortcutKeys {
  public:
    enum class Shortcut { None, ToggleFullScreen, Screenshot };

    // Feeds one event. Appends to `passOn` the events the game state should see now (none,
    // this one, or a held-back Alt press followed by this one) and answers the shortcut the
    // event triggered.
    Shortcut filter(const SDL_Event& event, std::vector<SDL_Event>& passOn);

  private:
    static bool isAlt(SDL_Keycode key) { return key == SDLK_LALT || key == SDLK_RALT; }
    static bool isEnter(SDL_Keycode key) { return key == SDLK_RETURN || key == SDLK_KP_ENTER; }

    std::optional<SDL_Event> heldAlt;
    // Keys whose press was a shortcut: their releases are swallowed too.
    std::vector<SDL_Keycode> swallowedReleases;
};
