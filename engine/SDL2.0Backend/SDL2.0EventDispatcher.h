#pragma once

#include "input/InputCall.h"
#include "Types.h"

#include <SDL.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

class GameState;
class SDL2_0KeyManager;

// Feeds one SDL event at a time to a game state: keys, joystick buttons and hats become
// keyDown/keyUp calls once per bound action (once with "" when nothing is bound), axes
// become joystickAxis calls, mouse positions are mapped from window pixels into the
// drawing area, and a quit event raises the caller's flag. Key repeats are dropped so a
// held key is one press, and a key's release goes to the actions its press went to.
//
// A hat works like a set of keys, one per position: moving onto a position presses it,
// moving off releases it, so a d-pad bound to the P1 actions steers like the arrows.
class SDL2_0EventDispatcher {
  public:
    explicit SDL2_0EventDispatcher(SDL2_0KeyManager& keyManager);

    // Receives each call in turn. The application looks its current state up afresh for
    // every call, so when one action of an event switches states the rest go to the new one.
    using Sink = std::function<void(const InputCall&)>;

    // windowSize and drawingAreaSize are the drawer's at the time of the event.
    void dispatch(const SDL_Event& event, const Sink& sink, const TwoFloats& windowSize,
                  const TwoFloats& drawingAreaSize, bool& quitRequested);
    // The same, every call going to `state`.
    void dispatch(const SDL_Event& event, GameState& state, const TwoFloats& windowSize,
                  const TwoFloats& drawingAreaSize, bool& quitRequested);

    // Releases every key still held, as if each were let go now: for a window that loses
    // the keyboard (another window took it), whose releases it would never hear.
    void releaseHeldKeys(const Sink& sink);

    // 4 GUI, 3 Alt, 2 Shift, 1 Ctrl, 0 none; the first of these held wins.
    static int modifierCode(Uint16 sdlModMask);

    // Window pixels to drawing-area units; a window side of 0 maps to 0.
    static TwoFloats toDrawingArea(int x, int y, const TwoFloats& windowSize,
                                   const TwoFloats& drawingAreaSize);

  private:
    void dispatchHat(const SDL_JoyHatEvent& event, const Sink& sink);

    SDL2_0KeyManager& keyManager;
    // Refilled for every event rather than made anew.
    std::vector<std::wstring> actionNames;
    // Each key held down -> the actions its press went to, which its release must end.
    std::map<SDL_Keycode, std::vector<std::wstring>> heldKeys;
    // (joystick index, hat index) -> last SDL hat value; absent means centred.
    std::map<std::pair<int, int>, Uint8> hatPositions;
};
