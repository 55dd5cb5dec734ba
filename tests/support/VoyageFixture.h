#pragma once

#include "common/Random.h"
#include "creatures/Encounter.h"
#include "islands/Island.h"
#include "support/FakeApplication.h"
#include "support/FakeDrawer.h"
#include "support/FakeSounder.h"
#include "voyage/GamePlayState.h"
#include "ship/Player.h"
#include "ship/PlayerShip.h"
#include "sky/Sky.h"

#include <memory>
#include <string>
#include <vector>

// The open sea a creature meets on its own: nothing but the ship, its traveller and the sky,
// islands where a voyage puts them, and a view a screen wide from the ship. What the
// creature does to the voyage is noted, and done to the ship as the voyage would.
class OpenSea : public EncounterHost {
  public:
    const PlayerShip& theShip() override { return ship; }
    const Player& theTraveller() override { return traveller; }
    const SeaView& view() override {
        seen.islandXs.clear();
        seen.leftX = ship.getX() - 640.0f;
        seen.rightX = ship.getX() + 640.0f;
        for (int k = 0; k < 6; ++k)
            seen.islandXs.push_back(1344.0f + 2048.0f * static_cast<float>(k));
        seen.ending = ending;
        return seen;
    }
    NightSky& sky() override { return nightSky; }
    void strikeShip(ShipBlow blow) override {
        if (blow == ShipBlow::Throw)
            ship.throwUp();
        else
            ship.knockBack();
        blows.push_back(blow);
    }
    void moveShipToLane(int lane) override {
        ship.setLane(lane, 720.0f);
        traveller.setLane(lane, 720.0f);
        movedToLane = lane;
    }
    void endVoyage(VoyageEnding how) override {
        if (ending != VoyageEnding::None)
            return;
        ending = how;
        if (how == VoyageEnding::Sunk)
            ship.startSinking();
        else
            ship.startSailingOff();
    }
    void playSound(const std::wstring& name) override { sounds.push_back(name); }

    // Ship and traveller together at x in a lane.
    void placeShip(float x, int lane) {
        moveShipToLane(lane);
        movedToLane = -1;
        ship.setX(x);
        traveller.placeAt(ship.deckX());
    }

    PlayerShip ship;
    Player traveller;
    NightSky nightSky;
    std::vector<ShipBlow> blows;
    VoyageEnding ending = VoyageEnding::None;
    SeaView seen;
    int movedToLane = -1;
    std::vector<std::wstring> sounds;
};

// A voyage built from a fixed seed, with helpers to press keys and run steps the way the
// main loop would.
struct Voyage {
    explicit Voyage(uint32_t seed = 1) {
        setRandomState(seed);
        state = std::make_unique<GamePlayState>(&application, sounder);
    }

    void press(const std::wstring& action) { state->keyDown(action, L"", 0); }
    void release(const std::wstring& action) { state->keyUp(action, L"", 0); }
    void tap(const std::wstring& action) {
        press(action);
        release(action);
    }
    void step(int count = 1) {
        for (int i = 0; i < count; ++i)
            state->update();
    }
    // Closes the how-to-play page the voyage starts with.
    void closeJournal() {
        if (state->isJournalOpen())
            press(L"Escape");
    }

    PlayerShip& ship() { return *state->getShip(); }
    Player& player() { return *state->getPlayer(); }

    // The lane (layer) island k lies in.
    int islandLane(int k) const {
        const auto& island = state->getIslands()[static_cast<size_t>(k)];
        for (int lane = 0; lane < GamePlayState::numLayers; ++lane) {
            for (const auto& entity : state->getLayer(lane).getEntities()) {
                if (entity == island)
                    return lane;
            }
        }
        return -1;
    }
    float islandX(int k) const { return state->getIslands()[static_cast<size_t>(k)]->getX(); }

    // Steers up or down (refusals aside) until the ship is in the given lane.
    void steerToLane(int lane) {
        for (int tries = 0; tries < 7 && ship().getLane() != lane; ++tries)
            press(ship().getLane() > lane ? L"P1Up" : L"P1Down");
    }

    // Draws one frame into a recording drawer and returns it.
    std::shared_ptr<FakeDrawer> drawFrame() {
        auto fake = std::make_shared<FakeDrawer>();
        std::shared_ptr<Drawer> drawer = fake;
        state->draw(drawer, 0.0f);
        return fake;
    }

    FakeApplication application;
    std::shared_ptr<FakeSounder> sounder = std::make_shared<FakeSounder>();
    std::unique_ptr<GamePlayState> state;
};
