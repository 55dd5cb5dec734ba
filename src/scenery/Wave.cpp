#include "scenery/Wave.h"

#include "common/EntityLayer.h"
#include "common/Plain.h"
#include "common/Random.h"
#include "drawing/Drawer.h"
#include "pictures/PictureNames.h"

#include <cmath>

namespace {
const float wavePictureWidth = 512.0f;
const float wavePictureHeight = 128.0f;
const float bobHeight = 4.0f;
// The top wave sits this far above the bottom edge; the bands are this far apart, so they
// overlap and the last one reaches below the bottom edge.
const float wavesTop = 406.0f;
const float waveSpacing = 50.75f;
// The picture pales into foam below this row; seen from below, the band is mirrored about it.
const float foamRow = 95.0f;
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

float Wave::currentTop() const {
    return baseY + bobHeight * std::sin(2.0f * 3.1415927f * phase);
}

void Wave::drawPiece(std::shared_ptr<Drawer>& drawer, float cameraX, float left, float width, float alpha) {
    // The texture repeats; dividing by the picture width keeps the pattern at its natural
    // size and moves it by exactly the camera's movement. The top 1% of rows is skipped
    // because the picture's first row bleeds when it wraps.
    drawer->drawTiledImage(picture::Waves, TwoFloats(left, currentTop()), TwoFloats(width, wavePictureHeight),
                           TwoFloats((cameraX + left) / wavePictureWidth + textureShift, 0.01f),
                           TwoFloats(width / wavePictureWidth, 0.99f), plain::white, alpha);
}

void Wave::draw(std::shared_ptr<Drawer>& drawer, float cameraX) {
    drawPiece(drawer, cameraX, 0.0f, drawer->getDrawingAreaSize().x, 1.0f);
}

void Wave::drawSpan(std::shared_ptr<Drawer>& drawer, float cameraX, float left, float width, float alpha) {
    drawPiece(drawer, cameraX, left, width, alpha);
}

void Wave::drawUnderside(std::shared_ptr<Drawer>& drawer, float cameraX) {
    const float width = drawer->getDrawingAreaSize().x;
    const float top = currentTop() + foamRow;
    // The rows above the foam once more, upside down, from the foam row back up to the crest
    // and the open water over it: the waves' undersides hang down where the pale foam
    // would show.
    drawer->drawTiledImage(picture::Waves, TwoFloats(0.0f, top), TwoFloats(width, foamRow - 1.0f),
                           TwoFloats(cameraX / wavePictureWidth + textureShift, foamRow / wavePictureHeight),
                           TwoFloats(width / wavePictureWidth, -(foamRow - 1.0f) / wavePictureHeight),
                           plain::white, 1.0f);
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
