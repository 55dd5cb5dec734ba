#include "voyage/GamePlayState.h"

#include "support/FakeApplication.h"
#include "support/FakeDrawer.h"
#include "support/FakeSounder.h"

#include <gtest/gtest.h>

namespace {

TEST(GamePlayState, EscapeReturnsToTheTitleScreen) {
    FakeApplication application;
    GamePlayState state(&application, std::make_shared<FakeSounder>());
    EXPECT_EQ(state.getName(), L"GamePlayState");
    state.keyDown(L"Action", L"Space", 0);
    EXPECT_TRUE(application.stateChanges.empty());
    state.keyDown(L"Escape", L"Escape", 0);
    EXPECT_EQ(application.stateChanges, std::vector<std::wstring>{L"TitleScreen"});
}

TEST(GamePlayState, DrawsTheShipOnTheMoonlitSea) {
    FakeApplication application;
    GamePlayState state(&application, std::make_shared<FakeSounder>());
    auto fake = std::make_shared<FakeDrawer>();
    std::shared_ptr<Drawer> drawer = fake;
    state.update();
    state.draw(drawer, 0.5f);
    ASSERT_FALSE(fake->calls.empty());
    // The night sky first, over the whole drawing area.
    EXPECT_EQ(fake->calls[0].op, L"fillRect");
    EXPECT_EQ(fake->calls[0].size.x, 1280.0f);
    EXPECT_EQ(fake->calls[0].size.y, 720.0f);
    EXPECT_EQ(fake->calls[0].alpha, 1.0f);
    // The ship rides between the wave bands: some are drawn before it, some after.
    size_t ship = 0;
    std::vector<size_t> waves;
    for (size_t i = 0; i < fake->calls.size(); ++i) {
        if (fake->calls[i].name == L"Ship")
            ship = i;
        if (fake->calls[i].name == L"Waves")
            waves.push_back(i);
    }
    ASSERT_GT(ship, 0u);
    ASSERT_GE(waves.size(), 2u);
    EXPECT_LT(waves.front(), ship);
    EXPECT_GT(waves.back(), ship);
    EXPECT_FALSE(fake->callsOf(L"drawText").empty());
}

} // namespace
