// The voyage's step and keys: the parts (lanes and islands, writing, the creatures, the end)
// wired together in the order a step runs them, and what the creatures may do to the voyage.
#include "voyage/GamePlayState.h"

#include "creatures/Poseidon.h"
#include "helper/DebugFile.h"
#include "islands/Animal.h"
#include "islands/Island.h"
#include "scenery/Wave.h"
#include "sound/Sounder.h"
#include "ship/Player.h"
#include "ship/PlayerShip.h"
#include "pictures/PictureNames.h"

#include <iomanip>
#include <sstream>

GamePlayState::~GamePlayState() {
    writing->stopSound();
    LOG(L"GamePlayState: Voyage ended: " << describeVoyage());
}

// ---- Input ---------------------------------------------------------------------------

void GamePlayState::keyDown(const std::wstring& action, const std::wstring& /*keyName*/,
                            int /*modifierCode*/) {
    if (action == L"Escape") {
        if (journalOpen) {
            journalOpen = false;
            writing->matchSound(journalOpen);
        } else if (leavePrompt.isAsking() || isVoyageOver()) {
            writing->stopSound();
            // Last thing done here: the change destroys this state.
            changeState(L"TitleScreen");
        } else {
            leavePrompt.ask();
        }
        return;
    }
    // Any other key means the player plays on.
    leavePrompt.dismiss();
    if (action == L"Journal") {
        journalOpen = !journalOpen;
        writing->matchSound(journalOpen);
        return;
    }
    if (journalOpen) {
        if (action == L"P1Left")
            journalView.turnPage(-1);
        else if (action == L"P1Right")
            journalView.turnPage(1);
        return;
    }
    if (!landfall->isOnIsland()) {
        const int lane = ship->getLane();
        if (action == L"P1Up" && lane >= 1 && landfall->isLaneFree(lane - 1))
            landfall->moveToLane(lane - 1, getDrawingAreaSize().y);
        else if (action == L"P1Down" && lane <= 5 && landfall->isLaneFree(lane + 1))
            landfall->moveToLane(lane + 1, getDrawingAreaSize().y);
        else if (action == L"P1Right")
            ship->setDirection(1);
        else if (action == L"P1Left")
            ship->setDirection(-1);
        return;
    }
    if (action == L"Action") {
        // Writing toggles: a second press puts the pen down (the page keeps what was
        // written), a further one takes it up again.
        writing->togglePen(landfall->getCurrentIsland(), *player, journalOpen);
        return;
    }
    if (writing->isWriting())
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
    if (landfall->isOnIsland())
        player->setWalkDirection(0);
    else
        ship->setDirection(0);
}

// ---- Update ---------------------------------------------------------------------------

void GamePlayState::update() {
    if (journalOpen) {
        // The world waits behind the journal; only the sky settles back to the night.
        writing->updateBackgroundColour(journalOpen);
        return;
    }
    leavePrompt.update();
    hud.update();

    for (auto& wave : waves)
        wave->update();
    for (auto& animal : animals)
        animal->update();
    const float shipXBefore = ship->getX();
    ship->update();
    player->update();

    if (landfall->isOnIsland()) {
        if (landfall->isWalkingBackAboard()) {
            landfall->goBackAboard();
            writing->stop(*player, journalOpen);
        }
    } else {
        stepAtSea(shipXBefore);
    }

    if (const JournalPage* page = writing->write(landfall->getCurrentIsland(), *player)) {
        journalView.addPage(page->title, page->imageName, page->text);
        journalOpen = true;
        leavePrompt.dismiss();
        LOG(L"GamePlayState: Page " << landfall->getCurrentIsland() << L" written: " << page->title << L".");
        writing->matchSound(journalOpen);
    }
    writing->updateBackgroundColour(journalOpen);

    cast.update(*this);
    // A ship the sea moves carries the traveller with it.
    ship->carry(*player);
    cast.lateUpdate(*this);

    ending.update(*ship, cameraX(areaSize.x), areaSize, isMouthShut());
}

void GamePlayState::stepAtSea(float shipXBefore) {
    if (landfall->meetIslands(shipXBefore) == Landfall::Meeting::AgroundAtFarShore)
        hud.hintAtTheLeftShore();
    if (!landfall->isOnIsland())
        player->placeAt(ship->deckX());
    // The creatures' reaches never overlap, so no two of them catch the ship in one step.
    cast.meetShip(*this);
}

bool GamePlayState::isMouthShut() const {
    return seaGod->getChin()->hasClosed();
}

bool GamePlayState::isVoyageOver() const {
    return ending.isOver(*ship, cameraX(areaSize.x) + areaSize.x, isMouthShut());
}

std::wstring GamePlayState::closingLine() const {
    return ending.closingLine(writing->pagesWritten(), numIslands);
}

// ---- What the encounters see of the voyage and do to it --------------------------------

const SeaView& GamePlayState::view() {
    seen.leftX = cameraX(areaSize.x);
    seen.rightX = seen.leftX + areaSize.x;
    // The islands never move: their shores are listed once.
    if (seen.islandXs.size() != islands.size()) {
        seen.islandXs.clear();
        for (const auto& island : islands)
            seen.islandXs.push_back(island->getX());
    }
    seen.ending = ending.which();
    return seen;
}

void GamePlayState::strikeShip(ShipBlow blow) {
    if (blow == ShipBlow::Throw)
        ship->throwUp();
    else
        ship->knockBack();
    landfall->keepShipOffLand(getDrawingAreaSize().y);
    hurtPlayer();
}

void GamePlayState::moveShipToLane(int lane) {
    landfall->moveToLane(lane, getDrawingAreaSize().y);
}

void GamePlayState::endVoyage(VoyageEnding how) {
    if (!ending.set(how))
        return;
    if (how == VoyageEnding::Sunk)
        ship->startSinking();
    else if (how == VoyageEnding::Swallowed)
        ship->startSailingOff();
}

void GamePlayState::playSound(const std::wstring& name) {
    sounder->playOneShot(name, 0.5f);
}

void GamePlayState::hurtPlayer() {
    player->loseHeart();
    playSound(L"SFXPunch");
    playSound(L"SFXLoseHeart");
}

// ---- Reporting ------------------------------------------------------------------------

std::wstring GamePlayState::describeVoyage() const {
    std::wostringstream out;
    out << std::fixed << std::setprecision(3);
    out << L"hearts " << player->getHearts() << L", ship " << ship->getX() << L" " << ship->getY()
        << L" lane " << ship->getLane() << (ending.which() == VoyageEnding::Sunk ? L" sunk" : L"")
        << (ending.which() == VoyageEnding::Swallowed ? L" sailing off" : L"") << L", traveller "
        << player->getX() << L" " << player->getY() << (landfall->isOnIsland() ? L" ashore" : L"")
        << L", pages";
    for (float progress : writing->getProgress())
        out << L" " << progress;
    out << L", journal " << journalView.getPageCount() << L", stars " << nightSky.stars.size()
        << (nightSky.moon.imageName == picture::Moon ? L", moon whole" : L", moon bitten");
    return out.str();
}
