#include "SDL2.0Backend/SDL2.0ShortcutKeys.h"

#include <algorithm>

SDL2_0ShortcutKeys::Shortcut SDL2_0ShortcutKeys::filter(const SDL_Event& event,
                                                        std::vector<SDL_Event>& passOn) {
    const bool keyEvent = event.type == SDL_KEYDOWN || event.type == SDL_KEYUP;
    const SDL_Keycode key = keyEvent ? event.key.keysym.sym : SDLK_UNKNOWN;

    if (keyEvent && event.type == SDL_KEYUP) {
        auto swallowed = std::find(swallowedReleases.begin(), swallowedReleases.end(), key);
        if (swallowed != swallowedReleases.end()) {
            swallowedReleases.erase(swallowed);
            return Shortcut::None;
        }
    }

    if (keyEvent && event.type == SDL_KEYDOWN) {
        Shortcut shortcut = Shortcut::None;
        if (key == SDLK_F11 || (isEnter(key) && (event.key.keysym.mod & KMOD_ALT)))
            shortcut = Shortcut::ToggleFullScreen;
        else if (key == SDLK_F12)
            shortcut = Shortcut::Screenshot;
        if (shortcut != Shortcut::None) {
            if (isEnter(key) && heldAlt) {
                // The Alt press was half of the shortcut: the state sees neither it nor its release.
                swallowedReleases.push_back(heldAlt->key.keysym.sym);
                heldAlt.reset();
            }
            if (std::find(swallowedReleases.begin(), swallowedReleases.end(), key) == swallowedReleases.end())
                swallowedReleases.push_back(key);
            // A held key repeats; one switch per press.
            return event.key.repeat ? Shortcut::None : shortcut;
        }
        if (isAlt(key)) {
            if (!heldAlt && !event.key.repeat)
                heldAlt = event;
            return Shortcut::None;
        }
    }

    // Only another key tells what a held-back Alt was for. The pointer, a pad's axis or the
    // window moving under the pointer say nothing about it, so they pass on alone and Alt
    // stays held back: Alt, a nudge of the mouse, then Enter is still Alt+Enter.
    if (!keyEvent) {
        passOn.push_back(event);
        return Shortcut::None;
    }
    if (heldAlt) {
        passOn.push_back(*heldAlt);
        heldAlt.reset();
    }
    passOn.push_back(event);
    return Shortcut::None;
}
