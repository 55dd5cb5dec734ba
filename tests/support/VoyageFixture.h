#pragma once

#include "common/Random.h"
#include "islands/Island.h"
#include "support/FakeApplication.h"
#include "support/FakeDrawer.h"
#include "support/FakeSounder.h"
#include "voyage/GamePlayState.h"
#include "ship/Player.h"
#include "ship/PlayerShip.h"

#include <memory>
#include <string>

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
