#include "creatures/Poseidon.h"

#include "common/EntityLayer.h"
#include "common/Plain.h"
#include "creatures/CreatureCommon.h"
#include "ship/PlayerShip.h"
#include "pictures/PictureNames.h"

namespace {
// The pieces are tall; only their left edge decides whether they are in view, and nothing
// lies beyond them.
void drawWhenInView(std::shared_ptr<Drawer>& drawer, PictureName picture, float x, float y, float cameraX) {
    if (x < cameraX + creatures::drawingAreaWidth(drawer)) {
        plain::draw(drawer, picture, TwoFloats(x - cameraX, y));
    }
}
} // namespace

PoseidonHead::PoseidonHead(float p) : PoseidonStillPiece(p, -128.0f, picture::PoseidonHead) {}

PoseidonHeadBack::PoseidonHeadBack(float p) : PoseidonStillPiece(p + 14.0f, 361.0f, picture::PoseidonMouth) {}

void PoseidonStillPiece::draw(std::shared_ptr<Drawer>& drawer, float cameraX) {
    drawWhenInView(drawer, picture, x, y, cameraX);
}

// The jaw waits a while after it comes into view, drops slowly open, and closes again once
// the ship is inside. It drops straight down, lip, chin and beard as one, until the lip
// lies below the open mouth.
PoseidonChin::PoseidonChin(float p)
    : position(p - 131.0f, 266.0f), home(position),
      dropTween(&position, position, TwoFloats(p - 131.0f, 266.0f + jawDrop), -0.5f, 0.002f, 0.5f) {}

void PoseidonChin::step(float viewRightX) {
    // The jaw only works where it is seen: off screen it waits. Wide open it waits for the
    // ship, however long the player takes to come, and shuts only over it. Moved by update
    // steps, not by frames drawn, so it keeps the same time on every screen and in a replay.
    if (position.x >= viewRightX) {
        return;
    }
    if (!dropTween.isFinished()) {
        dropTween.update(1.0f);
    }
    if (dropTween.isFinished() && shipInside && !creatures::sameSpot(position, home)) {
        dropTween.delay = 0.0f;
        dropTween.restart(home);
    }
}

void PoseidonChin::draw(std::shared_ptr<Drawer>& drawer, float cameraX) {
    drawWhenInView(drawer, picture::PoseidonChin, position.x, position.y, cameraX);
}

bool PoseidonChin::hasClosed() const {
    // Before the drop the tweener is still waiting (its progress below 0), so a finished
    // tweener at home means the jaw has been open and come back.
    return dropTween.isFinished() && creatures::sameSpot(position, home);
}

SeaGod::SeaGod(float p)
    : head(std::make_shared<PoseidonHead>(p)), mouth(std::make_shared<PoseidonHeadBack>(p)),
      chin(std::make_shared<PoseidonChin>(p)) {}

void SeaGod::enterLayers(EntityLayer* layers) const {
    layers[headLayer].add(head);
    layers[mouthLayer].add(mouth);
    layers[headLayer].add(chin);
}

void SeaGod::update(EncounterHost& host) {
    chin->step(host.view().rightX);
}

void SeaGod::lateUpdate(EncounterHost& host) {
    const PlayerShip& ship = host.theShip();
    if (head->getX() - endDistance < ship.getX()) {
        if (ship.getLane() != mouthLayer) {
            host.moveShipToLane(mouthLayer);
        }
        host.endVoyage(VoyageEnding::Swallowed);
    }
    // Once the whole ship is past the mouth's left edge it is inside, and the jaw, which
    // has stood open waiting for it, shuts over it.
    if (ship.isSailingOff() && ship.getSternX() > mouth->getX()) {
        chin->closeOver();
    }
}

float SeaGod::cameraLimit() const {
    return head->getX() - cameraStopBeforeHead;
}
