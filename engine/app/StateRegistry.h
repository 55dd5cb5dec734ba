#pragma once

#include "app/GameState.h"

#include <map>
#include <memory>
#include <string>

class Application;
class Drawer;
class Sounder;

// The game's states by name, and the one that is current. A change destroys the current
// state before it makes the next, so two never hold the sounder's voices or the drawer's
// textures at once. A state may ask for a change from inside its own call (update, draw, an
// input): the registry holds it until that call returns, so the rest of the call runs on a
// whole object, and whatever comes after it goes to the new state.
//
// Changes are counted: the first state (the loading screen) is number 0 and each change adds
// one. With the update steps the current state has had, that number is the moment a
// recording stamps its inputs with.
class StateRegistry {
  public:
    // The name that asks for the registered start state.
    static const wchar_t* const startState;

    // The application is handed to every state made.
    explicit StateRegistry(Application* application) : application(application) {}

    // The first creator registered under a name wins; the start state is the last one
    // registered as such.
    void add(const std::wstring& name, GameStateCreatorBase* creator, bool isStartState);
    // The name a change to `name` makes: the start state's for startState ("" when none is
    // registered), else `name` itself.
    std::wstring resolve(const std::wstring& name) const;
    // Whether a creator is registered under the (resolved) name.
    bool knows(const std::wstring& name) const { return creators.count(name) != 0; }

    // Makes `first` current without counting a change: the program's first screen.
    void begin(std::shared_ptr<GameState> first);
    // Destroys the current state, then makes the one registered under `name` (resolved
    // first), and counts the change. An unknown name changes nothing and answers false.
    bool change(const std::wstring& name, std::shared_ptr<Sounder>& sounder);
    // Destroys the current state without making another (the program's end).
    void clear() { current.reset(); }

    // One update step of the current state, counted unless the state changed during it.
    void update();
    void draw(std::shared_ptr<Drawer>& drawer, float fraction);
    // Hands the current state to `call` (nothing when there is none). The state is looked
    // up anew each time, so of an event's calls, those after a change reach the new state.
    template <typename Call> void withCurrent(Call&& call) {
        if (const std::shared_ptr<GameState> state = current)
            call(*state); // held for the call
    }

    const std::shared_ptr<GameState>& getCurrent() const { return current; }
    unsigned long getNumber() const { return number; }
    unsigned long getStep() const { return step; }

  private:
    Application* application;
    std::map<std::wstring, GameStateCreatorBase*> creators;
    std::wstring startStateName;
    std::shared_ptr<GameState> current;
    unsigned long number = 0;
    unsigned long step = 0;
};
