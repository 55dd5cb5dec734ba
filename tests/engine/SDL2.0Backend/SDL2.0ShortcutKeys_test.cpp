// Alt+Enter, F11 and F12 belong to the window, not to the game: they never reach a state,
// while Alt on its own, and every other key, still does, in order.
#include "SDL2.0Backend/SDL2.0ShortcutKeys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Shortcut = SDL2_0ShortcutKeys::Shortcut;

SDL_Event key(bool down, SDL_Keycode code, Uint16 mod = KMOD_NONE, bool repeat = false) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.keysym.sym = code;
    event.key.keysym.mod = mod;
    event.key.repeat = repeat ? 1 : 0;
    return event;
}

SDL_Event mouseMotion() {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    return event;
}

// Feeds the events; answers what the state saw ("+a" press, "-a" release, "m" anything
// else) and the shortcuts triggered.
struct Outcome {
    std::string seen;
    std::vector<Shortcut> shortcuts;
};

Outcome feed(const std::vector<SDL_Event>& events) {
    SDL2_0ShortcutKeys keys;
    Outcome outcome;
    std::vector<SDL_Event> passOn;
    for (const SDL_Event& event : events) {
        passOn.clear();
        Shortcut shortcut = keys.filter(event, passOn);
        if (shortcut != Shortcut::None)
            outcome.shortcuts.push_back(shortcut);
        for (const SDL_Event& e : passOn) {
            if (!outcome.seen.empty())
                outcome.seen += ' ';
            if (e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) {
                outcome.seen += e.type == SDL_KEYDOWN ? '+' : '-';
                outcome.seen += SDL_GetKeyName(e.key.keysym.sym);
            } else {
                outcome.seen += 'm';
            }
        }
    }
    return outcome;
}

struct ShortcutCase {
    const char* name;
    std::vector<SDL_Event> events;
    std::string seen;
    std::vector<Shortcut> shortcuts;
};

class ShortcutTest : public ::testing::TestWithParam<ShortcutCase> {};

TEST_P(ShortcutTest, PassesOnWhatTheGameShouldSee) {
    const ShortcutCase& c = GetParam();
    Outcome outcome = feed(c.events);
    EXPECT_EQ(outcome.seen, c.seen);
    EXPECT_EQ(outcome.shortcuts, c.shortcuts);
}

const Shortcut toggle = Shortcut::ToggleFullScreen;

INSTANTIATE_TEST_SUITE_P(
    Keys, ShortcutTest,
    ::testing::Values(
        ShortcutCase{"AltEnterSwitchesAndTheStateSeesNothing",
                     {key(true, SDLK_LALT, KMOD_LALT), key(true, SDLK_RETURN, KMOD_LALT),
                      key(false, SDLK_RETURN, KMOD_LALT), key(false, SDLK_LALT)},
                     "",
                     {toggle}},
        ShortcutCase{"RightAltWithKeypadEnter",
                     {key(true, SDLK_RALT, KMOD_RALT), key(true, SDLK_KP_ENTER, KMOD_RALT),
                      key(false, SDLK_KP_ENTER, KMOD_RALT), key(false, SDLK_RALT)},
                     "",
                     {toggle}},
        ShortcutCase{"AltEnterTwiceWhileAltStaysDown",
                     {key(true, SDLK_LALT, KMOD_LALT), key(true, SDLK_RETURN, KMOD_LALT),
                      key(false, SDLK_RETURN, KMOD_LALT), key(true, SDLK_RETURN, KMOD_LALT),
                      key(false, SDLK_RETURN, KMOD_LALT), key(false, SDLK_LALT)},
                     "",
                     {toggle, toggle}},
        ShortcutCase{"F11SwitchesOncePerPress",
                     {key(true, SDLK_F11), key(true, SDLK_F11, KMOD_NONE, true), key(false, SDLK_F11)},
                     "",
                     {toggle}},
        ShortcutCase{
            "F12TakesAScreenshot", {key(true, SDLK_F12), key(false, SDLK_F12)}, "", {Shortcut::Screenshot}},
        // Alt alone is an ordinary key: pressed and released, in that order.
        ShortcutCase{"AltTappedAlone",
                     {key(true, SDLK_LALT, KMOD_LALT), key(false, SDLK_LALT)},
                     "+Left Alt -Left Alt",
                     {}},
        // Alt with another key: the held-back press comes first.
        ShortcutCase{"AltWithAnotherKey",
                     {key(true, SDLK_LALT, KMOD_LALT), key(true, SDLK_z, KMOD_LALT),
                      key(false, SDLK_z, KMOD_LALT), key(false, SDLK_LALT)},
                     "+Left Alt +Z -Z -Left Alt",
                     {}},
        // The pointer (or a pad's axis) moving while Alt is down decides nothing: Alt stays
        // held back, and Enter after it is still the shortcut, never a key for the state.
        ShortcutCase{"AltThenMouse", {key(true, SDLK_LALT, KMOD_LALT), mouseMotion()}, "m", {}},
        ShortcutCase{"AltMouseThenEnter",
                     {key(true, SDLK_LALT, KMOD_LALT), mouseMotion(), mouseMotion(),
                      key(true, SDLK_RETURN, KMOD_LALT), key(false, SDLK_RETURN, KMOD_LALT),
                      key(false, SDLK_LALT)},
                     "m m",
                     {toggle}},
        // Enter without Alt is a key like any other.
        ShortcutCase{"PlainEnter", {key(true, SDLK_RETURN), key(false, SDLK_RETURN)}, "+Return -Return", {}},
        // Alt already passed on (another key came between): Enter still switches, and Alt's
        // release, whose press the state saw, reaches it too.
        ShortcutCase{"AltPassedOnThenEnter",
                     {key(true, SDLK_LALT, KMOD_LALT), key(true, SDLK_z, KMOD_LALT),
                      key(false, SDLK_z, KMOD_LALT), key(true, SDLK_RETURN, KMOD_LALT),
                      key(false, SDLK_RETURN, KMOD_LALT), key(false, SDLK_LALT)},
                     "+Left Alt +Z -Z -Left Alt",
                     {toggle}}),
    [](const ::testing::TestParamInfo<ShortcutCase>& info) { return std::string(info.param.name); });

} // namespace
