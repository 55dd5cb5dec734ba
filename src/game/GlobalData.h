#pragma once

// The game-wide data object the application keeps for the whole run and hands to any
// state that asks. Saltmarrow keeps nothing in it; it exists so the engine has a place
// for game data that outlives the states.
class GlobalData {
  public:
    virtual ~GlobalData() = default;
};
