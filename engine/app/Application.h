#pragma once

#include "Types.h"

#include <cstdint>
#include <memory>
#include <string>

class AppSettings;
class CmdLineParams;
class GameStateCreatorBase;
class GlobalData;
class ImageLoader;
class ResourceList;

// What game states and the rest of the engine see of the application.
class Application {
  public:
    virtual ~Application() = default;
    virtual void init(CmdLineParams& params) = 0;
    // The audio callback; runs on the audio device's thread.
    virtual void processAudio(const float* input, float* output, int frames) = 0;
    virtual void run() = 0;
    // Ends the event loop after the current turn.
    virtual void quit() = 0;
    virtual void warpMouse(const TwoFloats& position) = 0;
    virtual void setMouseGrab(bool grab) = 0;
    // Destroys the current state, then creates the named one ("-start state-" for the
    // registered start state). An unknown name is logged and the current state stays.
    virtual void changeState(const std::wstring& name) = 0;
    // The first creator registered under a name wins.
    virtual void addGameStateCreator(const std::wstring& name, GameStateCreatorBase* creator,
                                     bool isStartState) = 0;
    virtual uint32_t getTicks() = 0;
    virtual AppSettings& getSettings() = 0;
    virtual ResourceList& getResources() = 0;
    virtual std::shared_ptr<GlobalData> getGlobalData() = 0;
    virtual const TwoFloats& getDrawingAreaSize() = 0;
    // Decodes the pictures the loading screen loads.
    virtual const ImageLoader& getImageLoader() = 0;
};

// The game's name: it titles the window and the usage text and names the per-user settings
// folder. The game's settings set it when they are made, before the application reads
// config.txt or keyconfig.txt; empty until then.
const std::wstring& applicationName();
void setApplicationName(const std::wstring& name);
