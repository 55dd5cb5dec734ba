#include "title/TitleScreen.h"

#include "scenery/Wave.h"
#include "common/Plain.h"
#include "drawing/Drawer.h"
#include "helper/DebugFile.h"
#include "sound/Sounder.h"
#include "pictures/PictureNames.h"

namespace {

const ThreeFloats black(0.0f, 0.0f, 0.0f);

} // namespace

float& TitleScreen::fadeLevel() {
    static float level = 1.0f;
    return level;
}

TitleScreen::TitleScreen(Application* application, std::shared_ptr<Sounder> sounder_)
    : GameState(application), stars(makeStars()), moon(makeMoon()), sounder(std::move(sounder_)) {
    // Coming back from a voyage the music is still playing; starting it again would fade
    // it out and in.
    if (sounder && sounder->getMusicChannel() < 0) {
        sounder->playMusic(L"Music");
    }

    waves = fillWithWaves(layers, numLayers, getDrawingAreaSize().y);
}

TitleScreen::~TitleScreen() = default;

void TitleScreen::update() {
    for (auto& wave : waves) {
        wave->update();
    }
}

void TitleScreen::draw(std::shared_ptr<Drawer>& drawer, float /*fraction*/) {
    const TwoFloats size = drawer->getDrawingAreaSize();
    drawer->fillRect(TwoFloats(0.0f, 0.0f), size, black, 1.0f);

    for (const SkyItem& star : stars) {
        if (star.x < size.x) {
            plain::draw(drawer, star.imageName, TwoFloats(star.x, star.y));
        }
    }
    plain::draw(drawer, moon.imageName, TwoFloats(moonPictureX(moon), moon.y));

    for (auto& layer : layers) {
        layer.drawAll(drawer, 0.0f);
    }

    plain::draw(drawer, picture::Title, TwoFloats(size.x / 2.0f - 530.0f, 16.0f));

    // Only the first title screen of a run fades in: the level is never raised again.
    // The curve is the LogTweener's, so the screen stays dark a little longer than a
    // straight fade would. The first clear frame says so in the log, once (the level then
    // drops to -1, out of the fade's way).
    float& fade = fadeLevel();
    if (fade > 0.0f) {
        drawer->fillRect(TwoFloats(0.0f, 0.0f), size, black, 3.0f * fade / (2.0f * fade + 1.0f));
        fade -= 0.05f;
    } else if (fade > -1.0f) {
        LOG(L"TitleScreen: Faded in.");
        fade = -1.0f;
    }
}

void TitleScreen::keyDown(const std::wstring& action, const std::wstring& keyName, int /*modifierCode*/) {
    if (action == L"Escape") {
        quit();
    } else if (keyName != L"F10" && keyName != L"F9") {
        // Last thing done here: the change destroys this state.
        changeState(L"GamePlayState");
    }
}
