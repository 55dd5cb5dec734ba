#pragma once

#include "resources/LoadingScreen.h"
#include "resources/ResourceList.h"
#include "support/FakeApplication.h"
#include "support/FakeDrawer.h"
#include "support/FakeSounder.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

// A loading screen over a fake application, drawer and sounder, driven one displayed frame
// at a time. The engine's tests fill its resource list with pictures of their own, the
// game's tests with the game's.
class LoadingScreenTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { IMG_Init(IMG_INIT_PNG); }

    // `fill` puts in the resource list what the screen is to load; without it the lists
    // stay empty.
    void makeScreen(const std::function<void(ResourceList&)>& fill = nullptr) {
        application = std::make_unique<FakeApplication>();
        if (fill)
            fill(application->resources);
        sounder = std::make_shared<FakeSounder>();
        fakeDrawer = std::make_shared<FakeDrawer>();
        drawer = fakeDrawer;
        screen = std::make_unique<LoadingScreen>(application.get(), sounder);
        screen->setColours(gameColours);
    }

    // One displayed frame; returns what it loaded ("atlas:Name", "image:Name", "font:Face",
    // "sound:Name"), or "" when it loaded nothing.
    std::wstring frame() {
        fakeDrawer->clear();
        const size_t soundsBefore = sounder->addedSounds.size();
        screen->draw(drawer, 0.0f);
        std::wstring loaded;
        for (const FakeDrawer::Call& call : fakeDrawer->calls) {
            if (call.op == L"loadTextureAtlas")
                loaded += L"atlas:" + call.name;
            if (call.op == L"loadSingleImage")
                loaded += L"image:" + call.name;
            if (call.op == L"loadFont")
                loaded += L"font:" + call.text;
        }
        if (sounder->addedSounds.size() > soundsBefore)
            loaded += L"sound:" + sounder->addedSounds.back();
        return loaded;
    }

    // Frames until the start state is asked for (at most `limit`); returns that frame's number.
    int framesUntilHandOver(int framesSoFar, int limit = 500) {
        for (int n = framesSoFar + 1; n <= limit; ++n) {
            frame();
            if (!application->stateChanges.empty()) {
                return n;
            }
        }
        return -1;
    }

    // The game's four loading-screen colours: background, lit, unlit, fade.
    static constexpr float gameColours[12] = {0,    0,           0,           0.5f, 0.67058825f, 0.8509804f,
                                              0.8f, 0.40392157f, 0.40392157f, 0,    0,           0};

    std::unique_ptr<FakeApplication> application;
    std::shared_ptr<FakeSounder> sounder;
    std::shared_ptr<FakeDrawer> fakeDrawer;
    std::shared_ptr<Drawer> drawer;
    std::unique_ptr<LoadingScreen> screen;
};
