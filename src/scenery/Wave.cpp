#include "scenery/Wave.h"

#include "common/EntityLayer.h"
#include "common/Plain.h"
#include "common/Random.h"
#include "drawing/Drawer.h"

#include <cmath>

namespace {
const float wavePictureWidth = 512.0f;
const float wavePictureHeight = 128.0f;
const float bobHeight = 4.0f;
// The top wave sits this far above the bottom edge; the bands are this far apart, so they
// overlap and the last one reaches below the bottom edge.
const float wavesTop = 406.0f;
const float waveSpacing = 50.75f;
} // namespace

Wave::Wave(float y, bool shifted) : baseY(y), textureShift(shifted ? 0.25f : 0.0f) {
    // Two draws, in this order, so a seeded run builds the same sea.
    phase = randomUnit();
    speed = randomUnit() * 0.004f + 0.002f;
}

void Wave::update() {
    phase += speed;
    // Back to exactly 0 rather than the excess: the cycle restarts at rest.
    if (phase > 1.0f) {
        phase = 0.0f;
    }
}

void Wave::draw(std::shared_ptr<Drawer>& drawer, float cameraX) {
    const float width = drawer->getDrawingAreaSize().x;
    const float top = baseY + bobHeight * std::sin(2.0f * 3.1415927f * phase);
    // The texture repeats; dividing by the picture width keeps the pattern at its natural
    // size and moves it by exactly the camera's movement. The top 1% of rows is skipped
    // because the picture's first row bleeds when it wraps.
    drawer->drawTiledImage(L"Waves", TwoFloats(0.0f, top), TwoFloats(width, wavePictureHeight),
                           TwoFloats(cameraX / wavePictureWidth + textureShift, 0.01f),
                           TwoFloats(width / wavePictureWidth, 0.99f), plain::white, 1.0f);
}

std::vector<std::shared_ptr<Wave>> fillWithWaves(EntityLayer* layers, int count, float drawingAreaHeight) {
    std::vector<std::shared_ptr<Wave>> waves;
    for (int i = 0; i < count; ++i) {
        auto wave = std::make_shared<Wave>(drawingAreaHeight - wavesTop + waveSpacing * static_cast<float>(i),
                                           i % 2 == 1);
        waves.push_back(wave);
        layers[i].add(wave);
    }
    return waves;
}
