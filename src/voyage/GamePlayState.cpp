// The voyage's rules: steering between lanes, landing, writing, the encounters, the sky
// and the end of the voyage.
#include "voyage/GamePlayState.h"

#include "common/Random.h"
#include "creatures/Poseidon.h"
#include "helper/DebugFile.h"
#include "islands/Animal.h"
#include "islands/Island.h"
#include "scenery/Scenery.h"
#include "scenery/Wave.h"
#include "sound/Sounder.h"
#include "ship/Player.h"
#include "ship/PlayerShip.h"
#include "pictures/PictureNames.h"

#include <iomanip>
#include <sstream>

namespace {

// An island's land, for a ship in its lane, runs the picture's width from its x: a ship
// that reaches its left shore sailing right lands; from any other side it runs aground.
const float islandLandWidth = 1024.0f;

// Escape at sea or ashore first asks; a second one this many steps later still leaves.
const int leavePromptSteps = 180;
// The hint on landing shows this many steps.
const int shoreHintSteps = 240;

// The ship carries the traveller 48 to the left of its own x, standing 8 higher.
const float travellerOffsetX = -48.0f;
const float travellerOffsetY = -8.0f;
// Seated in a sunk ship he is raised this much, so his crossed legs are behind the hull and
// he sits at the gunwale.
const float sunkSeatRaise = 71.0f;

// A page is written in 200 steps (the 201st completes it: float sums fall just short).
const float writingPerStep = 0.005f;

float hueToChannel(float p, float q, float t) {
    if (t < 0.0f)
        t += 1.0f;
    if (t > 1.0f)
        t -= 1.0f;
    if (t < 1.0f / 6.0f)
        return p + (q - p) * 6.0f * t;
    if (t < 0.5f)
        return q;
    if (t < 2.0f / 3.0f)
        return p + (q - p) * (2.0f / 3.0f - t) * 6.0f;
    return p;
}

ThreeFloats hslToRgb(float hue, float saturation, float lightness) {
    const float q = lightness + saturation - lightness * saturation;
    const float p = 2.0f * lightness - q;
    return ThreeFloats(hueToChannel(p, q, hue + 1.0f / 3.0f), hueToChannel(p, q, hue),
                       hueToChannel(p, q, hue - 1.0f / 3.0f));
}

// True when a ship at x would stand on the land of an island at islandX.
bool onIslandLand(float islandX, float x) {
    return islandX < x && x < islandX + islandLandWidth;
}

} // namespace

GamePlayState::~GamePlayState() {
    stopWritingSound();
    LOG(L"GamePlayState: Voyage ended: " << describeVoyage());
}

// ---- Input ---------------------------------------------------------------------------

void GamePlayState::keyDown(const std::wstring& action, const std::wstring& /*keyName*/,
                            int /*modifierCode*/) {
    if (action == L"Escape") {
        if (journalOpen) {
            journalOpen = false;
            matchWritingSound();
        } else if (leavePrompt > 0 || isVoyageOver()) {
            stopWritingSound();
            // Last thing done here: the change destroys this state.
            changeState(L"TitleScreen");
        } else {
            // A long voyage is not thrown away by one stray key: ask first.
            leavePrompt = leavePromptSteps;
        }
        return;
    }
    // Any other key means the player plays on.
    leavePrompt = 0;
    if (action == L"Journal") {
        journalOpen = !journalOpen;
        matchWritingSound();
        return;
    }
    if (journalOpen) {
        if (action == L"P1Left")
            journalView.turnPage(-1);
        else if (action == L"P1Right")
            journalView.turnPage(1);
        return;
    }
    if (!onIsland) {
        const int lane = ship->getLane();
        if (action == L"P1Up" && lane >= 1 && isLaneFree(lane - 1))
            moveToLane(lane - 1);
        else if (action == L"P1Down" && lane <= 5 && isLaneFree(lane + 1))
            moveToLane(lane + 1);
        else if (action == L"P1Right")
            ship->setDirection(1);
        else if (action == L"P1Left")
            ship->setDirection(-1);
        return;
    }
    if (action == L"Action") {
        // Writing toggles: a second press puts the pen down (the page keeps what was
        // written), a further one takes it up again. A finished page is left alone.
        if (pageProgress[static_cast<size_t>(currentIsland)] < 1.0f) {
            writing = !writing;
            player->setWalkDirection(0);
            player->setSeated(writing);
            matchWritingSound();
        }
        return;
    }
    if (writing)
        return;
    if (action == L"P1Left")
        player->setWalkDirection(-1);
    else if (action == L"P1Right")
        player->setWalkDirection(1);
}

void GamePlayState::keyUp(const std::wstring& action, const std::wstring& /*keyName*/, int /*modifierCode*/) {
    // Also while the journal is open: a key let go behind it must not keep the ship going.
    if (action != L"P1Left" && action != L"P1Right")
        return;
    if (onIsland)
        player->setWalkDirection(0);
    else
        ship->setDirection(0);
}

// ---- Lanes and landing ----------------------------------------------------------------

bool GamePlayState::isLaneFree(int lane) const {
    // A ship that is being thrown, knocked back, sunk or carried off by the end of the
    // voyage is not the player's to steer: its y belongs to that motion.
    if (ship->isMovedByTweener() || ship->isSinking() || ship->isSailingOff())
        return false;
    return islandAt(lane, ship->getX()) < 0;
}

bool GamePlayState::isIslandInLane(size_t k, int lane) const {
    for (const auto& entity : layers[lane].getEntities()) {
        if (entity == islands[k])
            return true;
    }
    return false;
}

int GamePlayState::islandAt(int lane, float x) const {
    // Islands stand in their layers in voyage order, so the first one found is the first
    // in the lane.
    for (size_t k = 0; k < islands.size(); ++k) {
        if (onIslandLand(islands[k]->getX(), x) && isIslandInLane(k, lane))
            return static_cast<int>(k);
    }
    return -1;
}

void GamePlayState::moveToLane(int lane, bool byKnock) {
    const int from = ship->getLane();
    layers[from].remove(player);
    layers[from].remove(ship);
    const float height = getDrawingAreaSize().y;
    player->setLane(lane, height);
    if (byKnock)
        ship->knockIntoLane(lane, height); // the knock carries ship and traveller there
    else
        ship->setLane(lane, height);
    layers[lane].add(player);
    layers[lane].add(ship);
}

void GamePlayState::meetIslands(float shipXBefore) {
    // A ship carried by a throw or a knock, or going down, is not the player's: it does not
    // land (keepShipOffLand sees that it does not come down on land either).
    if (ship->isMovedByTweener() || ship->isSinking() || ship->isSailingOff())
        return;
    const int k = islandAt(ship->getLane(), ship->getX());
    if (k < 0)
        return;
    const float islandX = islands[static_cast<size_t>(k)]->getX();
    if (shipXBefore > islandX) {
        // Come from the right (or set down on the land some other way): the ship runs
        // aground at the nearer shore and nobody goes ashore.
        const bool nearerLeft = ship->getX() - islandX < islandLandWidth / 2.0f;
        ship->stopAt(nearerLeft ? islandX : islandX + islandLandWidth);
        // Stopped at the far shore with no sign why, a player would take it for a fault: the
        // first time, a word on how to land. (The ship may turn back, or go up or down.)
        if (!nearerLeft && !shoreHintGiven) {
            shoreHintGiven = true;
            shoreHint = shoreHintSteps;
        }
        return;
    }
    currentIsland = k;
    // The ship waits at the shore. A direction still held walks the traveller on.
    const int held = ship->getDirection();
    ship->setDirection(0);
    ship->stopAt(islandX);
    player->setOnLand(true);
    onIsland = true;
    const float landingX = islandX + 128.0f;
    player->placeAt(landingX);
    player->setWalkOrigin(landingX);
    player->setWalkDirection(held);
    LOG(L"GamePlayState: Landed on island " << currentIsland << L".");
}

void GamePlayState::keepShipOffLand() {
    const int lane = ship->getLane();
    for (size_t k = 0; k < islands.size(); ++k) {
        if (!isIslandInLane(k, lane))
            continue;
        const float islandX = islands[k]->getX();
        // Thrown onto an island, the ship comes down at its shore.
        ship->keepThrowOff(islandX, islandX + islandLandWidth);
        if (ship->isKnockEndingWithin(islandX, islandX + islandLandWidth)) {
            // Knocked back onto an island, it is knocked past it in the lane in front
            // (islands never overlap, so that lane is open there). Stopped at the shore it
            // would still lie in the arm's reach, to be struck again and again.
            moveToLane(lane + 1, true);
            return;
        }
    }
}

void GamePlayState::leaveIsland() {
    const float islandX = islands[static_cast<size_t>(currentIsland)]->getX();
    player->setOnLand(false);
    onIsland = false;
    writing = false;
    player->setSeated(false);
    matchWritingSound();
    ship->setX(islandX - 16.0f);
    // Walking off with the key still held sails the ship on that way.
    ship->setDirection(player->getWalkDirection());
}

// ---- Update ---------------------------------------------------------------------------

void GamePlayState::update() {
    if (journalOpen) {
        // The world waits behind the journal; only the sky settles back to the night.
        updateBackgroundColour();
        return;
    }
    if (leavePrompt > 0)
        --leavePrompt;
    if (shoreHint > 0)
        --shoreHint;

    for (auto& wave : waves)
        wave->update();
    for (auto& animal : animals)
        animal->update();
    const float shipXBefore = ship->getX();
    ship->update();
    player->update();

    if (onIsland) {
        if (islands[static_cast<size_t>(currentIsland)]->getX() + 128.0f > player->getX())
            leaveIsland();
    } else {
        meetIslands(shipXBefore);
        if (!onIsland)
            player->placeAt(ship->getX() + travellerOffsetX);
        // The creatures' reaches never overlap, so no two of them catch the ship in one step.
        for (auto& encounter : encounters)
            encounter->meetShip(*this);
    }

    writePage();
    updateBackgroundColour();

    for (auto& encounter : encounters)
        encounter->update(*this);

    // A thrown, knocked or sinking ship carries the traveller with it. Sunk, he sits down in
    // the boat: under the sea no waves hide his legs below the hull, sitting the hull does.
    if (ship->isSinking()) {
        player->setSeated(true);
        player->setPosition(
            TwoFloats(ship->getX() + travellerOffsetX, ship->getY() + travellerOffsetY - sunkSeatRaise));
    } else if (ship->isMovedByTweener()) {
        player->setPosition(TwoFloats(ship->getX() + travellerOffsetX, ship->getY() + travellerOffsetY));
    }
    // Thrown through the air, the traveller sits down in the hull; no boots hang below it.
    player->setRiding(!ship->isThrowFinished() || !ship->isLandFinished());

    for (auto& encounter : encounters)
        encounter->lateUpdate(*this);

    if (descent < 0.0f && descent > deepestDescent)
        descent -= 1.0f;
    updateEnding();
}

void GamePlayState::writePage() {
    if (!writing)
        return;
    float& progress = pageProgress[static_cast<size_t>(currentIsland)];
    progress += writingPerStep;
    if (progress < 1.0f)
        return;
    progress = 1.0f;
    writing = false;
    player->setSeated(false);
    const JournalPage& page = pages[static_cast<size_t>(currentIsland)];
    journalView.addPage(page.title, page.imageName, page.text);
    journalOpen = true;
    leavePrompt = 0;
    LOG(L"GamePlayState: Page " << currentIsland << L" written: " << page.title << L".");
    matchWritingSound();
}

void GamePlayState::updateBackgroundColour() {
    if (!colourTween.isFinished()) {
        colourTween.update(1.0f);
    } else if (writing && !journalOpen) {
        colourTween.restart(hslToRgb(randomUnit(), 0.75f, 0.66f));
    } else if (backgroundColour.x != 0.0f || backgroundColour.y != 0.0f || backgroundColour.z != 0.0f) {
        colourTween.restart(ThreeFloats(0.0f, 0.0f, 0.0f));
    }
}

// ---- What the encounters do to the voyage ----------------------------------------------

void GamePlayState::shipStruck() {
    keepShipOffLand();
    hurtPlayer();
}

void GamePlayState::sinkShip() {
    ship->startSinking();
    descent = -1.0f;
}

void GamePlayState::playSound(const std::wstring& name) {
    sounder->playOneShot(name, 0.5f);
}

float GamePlayState::islandX(int k) {
    return islands[static_cast<size_t>(k)]->getX();
}

float GamePlayState::viewRightX() {
    return cameraX(areaSize.x) + areaSize.x;
}

void GamePlayState::hurtPlayer() {
    player->loseHeart();
    playSound(L"SFXPunch");
    playSound(L"SFXLoseHeart");
}

// ---- The writing loop -----------------------------------------------------------------

void GamePlayState::matchWritingSound() {
    const bool wanted = writing && !journalOpen;
    if (wanted && writingChannel < 0)
        writingChannel = sounder->playLoop(L"SFXWriting", 0.5f);
    else if (!wanted)
        stopWritingSound();
}

void GamePlayState::stopWritingSound() {
    if (writingChannel >= 0) {
        sounder->stopLoop(writingChannel);
        writingChannel = -1;
    }
}

// ---- Reporting ------------------------------------------------------------------------

int GamePlayState::pagesWritten() const {
    int written = 0;
    for (float progress : pageProgress)
        written += progress >= 1.0f ? 1 : 0;
    return written;
}

std::wstring GamePlayState::describeVoyage() const {
    std::wostringstream out;
    out << std::fixed << std::setprecision(3);
    out << L"hearts " << player->getHearts() << L", ship " << ship->getX() << L" " << ship->getY()
        << L" lane " << ship->getLane() << (ship->isSinking() ? L" sunk" : L"")
        << (ship->isSailingOff() ? L" sailing off" : L"") << L", traveller " << player->getX() << L" "
        << player->getY() << (onIsland ? L" ashore" : L"") << L", pages";
    for (float progress : pageProgress)
        out << L" " << progress;
    out << L", journal " << journalView.getPageCount() << L", stars " << stars.size()
        << (moon.imageName == picture::Moon ? L", moon whole" : L", moon bitten");
    return out.str();
}
