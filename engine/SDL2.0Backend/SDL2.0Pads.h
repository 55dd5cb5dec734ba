#pragma once

#include "input/PadActions.h"

#include <SDL.h>

#include <map>
#include <string>
#include <vector>

class GameState;
class SDL2_0KeyManager;

// Game pads without editing keyconfig.txt. Through SDL's game-controller layer and its
// built-in database of pad layouts, every recognised pad drives the game's actions by
// PadActions' layout, unless keyconfig.txt binds any control of that joystick ("Joy0...")
// by number: then the pad is the player's, its raw joystick events go through the
// bindings as before, and the built-in layout keeps out of the way.
//
// Pads may come and go while the game runs. Plugged-in joysticks are opened (and added to
// the application's list) so the player's bindings work for them too; a pad pulled out
// releases whatever it held.
class SDL2_0Pads {
  public:
    // `joysticks` is the application's list of opened joysticks, kept up to date here.
    SDL2_0Pads(SDL2_0KeyManager& keyManager, std::vector<SDL_Joystick*>& joysticks);
    ~SDL2_0Pads();
    SDL2_0Pads(const SDL2_0Pads&) = delete;
    SDL2_0Pads& operator=(const SDL2_0Pads&) = delete;

    // Handles the event if it is the pads' business (devices coming and going, controller
    // events, the raw events of pads the built-in layout drives) and answers true; the
    // caller then dispatches it no further. `state` may be null before the first state.
    bool handle(const SDL_Event& event, GameState* state);

    // Opens the joysticks plugged in at start (SDL's joystick subsystem is up) and has the
    // game-controller layer announce pads as events, now and whenever one is plugged in.
    void openPresent();
    // Closes every pad (the application's shut-down; SDL is still up).
    void closeAll();

    size_t padCount() const { return pads.size(); }
    // Whether keyconfig.txt binds a control of joystick number `index`.
    bool playerBindsJoystick(int index) const;

  private:
    struct Pad {
        SDL_GameController* controller = nullptr;
        int index = 0;
    };

    void padAdded(int deviceIndex);
    void padRemoved(SDL_JoystickID instance, GameState* state);
    void joystickAdded(int deviceIndex);
    void joystickRemoved(SDL_JoystickID instance);

    SDL2_0KeyManager& keyManager;
    std::vector<SDL_Joystick*>& joysticks;
    std::map<SDL_JoystickID, Pad> pads;
    PadActions actions;
};
