#include "creatures/Poseidon.h"

#include "creatures/CreatureCommon.h"

namespace {
// The pieces are tall; only their left edge decides whether they are in view, and nothing
// lies beyond them.
void drawWhenInView(std::shared_ptr<Drawer>& drawer, const wchar_t* picture, float x, float y,
                    float cameraX) {
    if (x < cameraX + creatures::drawingAreaWidth(drawer)) {
        creatures::drawPlain(drawer, picture, TwoFloats(x - cameraX, y));
    }
}
} // namespace

PoseidonHeadEntity::PoseidonHeadEntity(float p) : PoseidonStillPiece(p, -128.0f, L"PoseidonHead") {}

PoseidonHeadBack::PoseidonHeadBack(float p) : PoseidonStillPiece(p + 14.0f, 361.0f, L"PoseidonMouth") {}

void PoseidonStillPiece::draw(std::shared_ptr<Drawer>& drawer, float cameraX) {
    drawWhenInView(drawer, picture, x, y, cameraX);
}

// The jaw waits a while after it comes into view, drops slowly open, and closes again once
// the ship is inside.
PoseidonChinEntity::PoseidonChinEntity(float p)
    : position(p - 131.0f, 266.0f), home(position),
      dropTween(&position, position, TwoFloats(p - 631.0f, 766.0f), -0.5f, 0.002f, 0.5f) {}

void PoseidonChinEntity::draw(std::shared_ptr<Drawer>& drawer, float cameraX) {
    if (position.x >= cameraX + creatures::drawingAreaWidth(drawer)) {
        return;
    }
    // Moved by frames drawn, not by update steps: the jaw only works where it is seen. Wide
    // open it waits for the ship, however long the player takes to come, and shuts only
    // over it.
    if (!dropTween.isFinished()) {
        dropTween.update(1.0f);
    }
    if (dropTween.isFinished() && shipInside && !creatures::sameSpot(position, home)) {
        dropTween.delay = 0.0f;
        dropTween.restart(home);
    }
    drawWhenInView(drawer, L"PoseidonChin", position.x, position.y, cameraX);
}

bool PoseidonChinEntity::hasClosed() const {
    // Before the drop the tweener is still waiting (its progress below 0), so a finished
    // tweener at home means the jaw has been open and come back.
    return dropTween.isFinished() && creatures::sameSpot(position, home);
}
