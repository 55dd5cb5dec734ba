#include "title/TitleScreen.h"

#include "scenery/Wave.h"
#include "drawing/Drawer.h"
#include "sound/Sounder.h"

namespace {

const TwoFloats starPositions[] = {
    {10, 10},    {32, 128},   {128, 64},   {160, 256},  {192, 32},   {208, 160},  {256, 16},   {384, 192},
    {320, 320},  {416, 128},  {394, 32},   {544, 192},  {512, 64},   {768, 256},  {640, 16},   {704, 320},
    {592, 160},  {576, 128},  {896, 128},  {778, 32},   {928, 64},   {800, 192},  {1088, 256}, {976, 320},
    {960, 16},   {1024, 160}, {1152, 128}, {1280, 16},  {1184, 320}, {1312, 64},  {1216, 192}, {1472, 32},
    {1280, 320}, {1344, 16},  {1408, 160}, {1312, 256}, {1600, 192}, {1792, 160}, {1632, 32},  {1920, 16},
    {1552, 64},  {1664, 16},  {1728, 320}, {1792, 128}, {1696, 256},
};

// Star i uses picture i mod 3.
const wchar_t* const starPictures[] = {L"Star1", L"Star2", L"Star3"};

const ThreeFloats white(1.0f, 1.0f, 1.0f);
const ThreeFloats black(0.0f, 0.0f, 0.0f);
const TwoFloats unscaled(1.0f, 1.0f);

// The top wave sits this far above the bottom edge; the bands are this far apart.
const float wavesTop = 406.0f;
const float waveSpacing = 50.75f;

} // namespace

float& TitleScreen::fadeLevel() {
    static float level = 1.0f;
    return level;
}

TitleScreen::TitleScreen(Application* application, std::shared_ptr<Sounder> sounder_)
    : GameState(application), moonPosition(1180.0f, 32.0f), sounder(std::move(sounder_)) {
    // Coming back from a voyage the music is still playing; starting it again would fade
    // it out and in.
    if (sounder && sounder->getMusicChannel() < 0) {
        sounder->playMusic(L"Music");
    }

    stars.assign(std::begin(starPositions), std::end(starPositions));

    float y = getDrawingAreaSize().y - wavesTop;
    for (int i = 0; i < numLayers; ++i) {
        auto wave = std::make_shared<Wave>(y, i % 2 == 1);
        waves.push_back(wave);
        layers[i].add(wave);
        y += waveSpacing;
    }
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

    for (size_t i = 0; i < stars.size(); ++i) {
        if (stars[i].x < size.x) {
            drawer->drawImage(starPictures[i % 3], stars[i], unscaled, white, 1.0f);
        }
    }
    drawer->drawImage(L"Moon", moonPosition, unscaled, white, 1.0f);

    for (auto& layer : layers) {
        layer.drawAll(drawer, 0.0f);
    }

    drawer->drawImage(L"Title", TwoFloats(size.x / 2.0f - 530.0f, 16.0f), unscaled, white, 1.0f);

    // Only the first title screen of a run fades in: the level is never raised again.
    // The curve is the LogTweener's, so the screen stays dark a little longer than a
    // straight fade would.
    float& fade = fadeLevel();
    if (fade > 0.0f) {
        drawer->fillRect(TwoFloats(0.0f, 0.0f), size, black, 3.0f * fade / (2.0f * fade + 1.0f));
        fade -= 0.05f;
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
