#include "creatures/PoseidonsPunchingHand.h"

#include "creatures/CreatureCommon.h"

namespace {
// Under the sea, where the fist waits and where each punch drops back to.
const float loweredY = 768.0f;
const float firstRiseY = 256.0f;
const float punchY = 128.0f;
} // namespace

PoseidonsPunchingHand::PoseidonsPunchingHand(float x0)
    : x(x0), y(loweredY), punchTween(&y, loweredY, loweredY, 1.0f, 0.05f, 0.0f) {}

void PoseidonsPunchingHand::activate() {
    active = true;
    punchTween.restart(firstRiseY);
}

void PoseidonsPunchingHand::update() {
    if (!active) {
        return;
    }
    // A move that has just ended waits one step before the next begins.
    if (!punchTween.isFinished()) {
        punchTween.update(1.0f);
    } else {
        punchTween.restart(y <= punchY ? loweredY : punchY);
    }
}

void PoseidonsPunchingHand::draw(std::shared_ptr<Drawer>& drawer, float cameraX) {
    creatures::drawPlain(drawer, L"PoseidonHand", TwoFloats(x - cameraX - 149.0f, y));
}
