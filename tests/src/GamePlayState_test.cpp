/*
 * Drives a GamePlayState directly, with fakes in place of the application, sounder and drawer: key
 * presses are judged by the state changes the fake application records, and drawing by the calls
 * the fake drawer records.
 */
#include "GamePlayState.h"

#include "support/FakeApplication.h"
#include "support/FakeDrawer.h"
#include "support/FakeSounder.h"

#include <gtest/gtest.h>

namespace {

TEST(GamePlayState, EscapeReturnsToTheTitleScreen) {
    FakeApplication application;
    GamePlayState state(&application, std::make_shared<FakeSounder>());
    EXPECT_EQ(state.getName(), L"GamePlayState");
    // An ordinary key must ask for no change, so the single entry checked at the end can only come
    // from Escape.
    state.keyDown(L"Action", L"Space", 0);
    EXPECT_TRUE(application.stateChanges.empty());
    state.keyDown(L"Escape", L"Escape", 0);
    EXPECT_EQ(application.stateChanges, std::vector<std::wstring>{L"TitleScreen"});
}

TEST(GamePlayState, DrawsTheSeaBackground) {
    FakeApplication application;
    GamePlayState state(&application, std::make_shared<FakeSounder>());
    auto fake = std::make_shared<FakeDrawer>();
    // Two pointers to one object: the state draws through the base type, while `fake` keeps the
    // recorded calls readable.
    std::shared_ptr<Drawer> drawer = fake;
    state.draw(drawer, 0.5f);
    ASSERT_EQ(fake->calls.size(), 1u);
    EXPECT_EQ(fake->calls[0].op, L"fillRect");
    EXPECT_EQ(fake->calls[0].size.x, 1280.0f);
    EXPECT_EQ(fake->calls[0].size.y, 720.0f);
    EXPECT_EQ(fake->calls[0].alpha, 1.0f);
}

} // namespace
