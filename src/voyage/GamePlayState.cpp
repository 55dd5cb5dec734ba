#include "voyage/GamePlayState.h"

#include "scenery/Wave.h"
#include "drawing/Drawer.h"

#include <cmath>

namespace {
const ThreeFloats black(0.0f, 0.0f, 0.0f);
const ThreeFloats white(1.0f, 1.0f, 1.0f);
const ThreeFloats moonlight(0.95f, 0.9f, 0.75f);
const TwoFloats unscaled(1.0f, 1.0f);

// Eight overlapping bands of swell from the horizon down, as on the title screen; the ship
// rides among them, its keel hidden by the bands in front.
const int numWaves = 8;
const float wavesTop = 406.0f;
const float waveSpacing = 50.75f;
const int wavesBehindShip = 3;
} // namespace

GamePlayState::GamePlayState(Application* application, std::shared_ptr<Sounder> sounder_)
    : GameState(application), sounder(std::move(sounder_)) {
    const float firstWaveY = getDrawingAreaSize().y - wavesTop;
    for (int i = 0; i < numWaves; ++i)
        waves.push_back(std::make_shared<Wave>(firstWaveY + waveSpacing * static_cast<float>(i), i % 2 == 1));
}

GamePlayState::~GamePlayState() = default;

void GamePlayState::update() {
    for (auto& wave : waves)
        wave->update();
    shipPhase = std::fmod(shipPhase + 0.03f, 6.2831853f);
}

void GamePlayState::draw(std::shared_ptr<Drawer>& drawer, float /*fraction*/) {
    const TwoFloats size = drawer->getDrawingAreaSize();
    drawer->fillRect(TwoFloats(0.0f, 0.0f), size, black, 1.0f);
    drawer->drawImage(L"Moon", TwoFloats(size.x - 220.0f, 60.0f), unscaled, white, 1.0f);

    for (int i = 0; i < wavesBehindShip; ++i)
        waves[static_cast<size_t>(i)]->draw(drawer, 0.0f);
    const float bob = std::sin(shipPhase) * 6.0f;
    const float keelY = size.y - wavesTop + waveSpacing * wavesBehindShip + 70.0f;
    drawer->drawRotatedImage(L"Ship", TwoFloats(size.x / 2.0f - 128.0f, keelY - 224.0f + bob),
                             std::sin(shipPhase * 0.5f) * 0.04f, TwoFloats(128.0f, 200.0f), unscaled, white,
                             1.0f);
    for (size_t i = wavesBehindShip; i < waves.size(); ++i)
        waves[i]->draw(drawer, 0.0f);

    drawer->drawText(L"The islands lie beyond the horizon; the voyage is still being charted.\n"
                     L"Press Escape to return.",
                     L"JournalFont0", TwoFloats(size.x / 2.0f - 450.0f, 120.0f), 900.0f, 1, 1.0f, moonlight,
                     1.0f);
}

void GamePlayState::keyDown(const std::wstring& action, const std::wstring& /*keyName*/,
                            int /*modifierCode*/) {
    if (action == L"Escape") {
        // Last thing done here: the change destroys this state.
        changeState(L"TitleScreen");
    }
}
