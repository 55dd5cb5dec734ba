/*
 * Paints the whole drawing area opaque black on each draw and changes to the title screen on the
 * "Escape" action.
 */
#include "GamePlayState.h"

#include "drawing/Drawer.h"

GamePlayState::GamePlayState(Application* application, std::shared_ptr<Sounder> sounder_)
    : GameState(application), sounder(std::move(sounder_)) {}

void GamePlayState::draw(std::shared_ptr<Drawer>& drawer, float /*fraction*/) {
    // The night sea's background before any colour cycling.
    drawer->fillRect(TwoFloats(0.0f, 0.0f), drawer->getDrawingAreaSize(), ThreeFloats(0.0f, 0.0f, 0.0f),
                     1.0f);
}

void GamePlayState::keyDown(const std::wstring& action, const std::wstring& /*keyName*/,
                            int /*modifierCode*/) {
    // Tests the action, not the key name, so whichever key is bound to it leaves.
    if (action == L"Escape") {
        changeState(L"TitleScreen");
    }
}
