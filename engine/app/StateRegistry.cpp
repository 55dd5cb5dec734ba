#include "app/StateRegistry.h"

const wchar_t* const StateRegistry::startState = L"-start state-";

void StateRegistry::add(const std::wstring& name, GameStateCreatorBase* creator, bool isStartState) {
    creators.emplace(name, creator);
    if (isStartState)
        startStateName = name;
}

std::wstring StateRegistry::resolve(const std::wstring& name) const {
    return name == startState ? startStateName : name;
}

void StateRegistry::begin(std::shared_ptr<GameState> first) {
    current = std::move(first);
    number = 0;
    step = 0;
}

bool StateRegistry::change(const std::wstring& name, std::shared_ptr<Sounder>& sounder) {
    const auto found = creators.find(resolve(name));
    if (found == creators.end())
        return false;
    ++number;
    step = 0;
    // The old state goes first (a caller in the middle of its call still holds it).
    current.reset();
    current = found->second->create(application, sounder);
    return true;
}

void StateRegistry::update() {
    if (!current)
        return;
    const unsigned long updating = number;
    const std::shared_ptr<GameState> state = current; // held for the call
    state->update();
    // A state made during the update has had no step of its own yet.
    if (number == updating)
        ++step;
}

void StateRegistry::draw(std::shared_ptr<Drawer>& drawer, float fraction) {
    // Held for the call: the loading screen changes state from its own draw.
    if (const std::shared_ptr<GameState> state = current)
        state->draw(drawer, fraction);
}
