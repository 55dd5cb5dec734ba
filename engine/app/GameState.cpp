/*
 * Forwards a state's requests to the application that holds it.
 */
#include "app/GameState.h"

#include "app/Application.h"

void GameState::quit() {
    application->quit();
}

ResourceList& GameState::getResources() {
    return application->getResources();
}

const TwoFloats& GameState::getDrawingAreaSize() {
    return application->getDrawingAreaSize();
}

void GameState::changeState(const std::wstring& name) {
    // The copy outlives this state, which the change may destroy along with a string that `name`
    // refers to.
    application->changeState(std::wstring(name));
}
