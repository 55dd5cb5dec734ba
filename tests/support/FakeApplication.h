#pragma once

#include "app/AppSettings.h"
#include "app/Application.h"
#include "app/GameState.h"
#include "SDL2.0Backend/SDL2.0ImageLoader.h"
#include "resources/ResourceList.h"

#include <string>
#include <vector>

// An Application without window, drawer or sound device, for testing game states. It
// records the state changes and quit requests instead of acting on them, so a state under
// test stays alive after asking for its successor. Engine only: its resource list starts
// empty (a game's test adds the game's own) and it has no global data, as the engine's own
// settings give none.
class FakeApplication : public Application {
  public:
    std::vector<std::wstring> stateChanges;
    int quitRequests = 0;
    TwoFloats drawingAreaSize{1280.0f, 720.0f};
    uint32_t ticks = 0;

    void init(CmdLineParams&) override {}
    void processAudio(const float*, float*, int) override {}
    void run() override {}
    void quit() override { ++quitRequests; }
    void warpMouse(const TwoFloats&) override {}
    void setMouseGrab(bool) override {}
    void changeState(const std::wstring& name) override { stateChanges.push_back(name); }
    void addGameStateCreator(const std::wstring&, GameStateCreatorBase*, bool) override {}
    uint32_t getTicks() override { return ticks; }
    AppSettings& getSettings() override { return settings; }
    ResourceList& getResources() override { return resources; }
    std::shared_ptr<GlobalData> getGlobalData() override { return globalData; }
    const TwoFloats& getDrawingAreaSize() override { return drawingAreaSize; }
    const ImageLoader& getImageLoader() override { return imageLoader; }

    AppSettings settings;
    ResourceList resources;
    SDL2_0ImageLoader imageLoader;
    std::shared_ptr<GlobalData> globalData;
};
