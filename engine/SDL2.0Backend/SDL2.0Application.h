#pragma once

#include "app/AppSettings.h"
#include "app/Application.h"
#include "app/FrameTimer.h"
#include "app/GameState.h"
#include "app/ScreenNotice.h"
#include "app/StateRegistry.h"
#include "input/ReplaySession.h"
#include "resources/ResourceList.h"
#include "SDL2.0Backend/SDL2.0AudioOutput.h"
#include "SDL2.0Backend/SDL2.0EventDispatcher.h"
#include "SDL2.0Backend/SDL2.0FramePacing.h"
#include "SDL2.0Backend/SDL2.0FullScreen.h"
#include "SDL2.0Backend/SDL2.0ImageLoader.h"
#include "SDL2.0Backend/SDL2.0KeyManager.h"
#include "SDL2.0Backend/SDL2.0Pads.h"
#include "SDL2.0Backend/SDL2.0Screenshot.h"
#include "SDL2.0Backend/SDL2.0ShortcutKeys.h"
#include "SDL2.0Backend/SDL2.0StartFlags.h"

#include <SDL.h>

#include <memory>
#include <vector>

class Drawer;

// The one application: owns the window and its OpenGL context and pumps SDL's events to the
// current state, turning the loop that ties them together. The rest it hands to helpers of
// its own: the command-line flags (SDL2_0StartFlags), the states (StateRegistry), recording
// and replay (ReplaySession), the sound output (SDL2_0AudioOutput), the pads (SDL2_0Pads),
// the screenshots (SDL2_0Screenshots), SDL_image (SDL2_0ImageLibrary), the frame rhythm
// (SDL2_0FramePacing), full screen (SDL2_0FullScreen) and the video set-up's steps
// (SDL2.0VideoSetUp.h).
class SDL2_0Application : public Application {
  public:
    // The settings are the game's and outlive the application.
    explicit SDL2_0Application(AppSettings& settings);
    ~SDL2_0Application() override;

    void init(CmdLineParams& params) override;
    void processAudio(const float* input, float* output, int frames) override {
        audio.processAudio(input, output, frames);
    }
    void run() override;
    void quit() override;
    void warpMouse(const TwoFloats& position) override;
    void setMouseGrab(bool grab) override;
    void changeState(const std::wstring& name) override;
    void addGameStateCreator(const std::wstring& name, GameStateCreatorBase* creator,
                             bool isStartState) override {
        states.add(name, creator, isStartState);
    }
    uint32_t getTicks() override { return SDL_GetTicks(); }
    AppSettings& getSettings() override { return settings; }
    ResourceList& getResources() override { return resources; }
    std::shared_ptr<GlobalData> getGlobalData() override { return globalData; }
    const TwoFloats& getDrawingAreaSize() override { return drawingAreaSize; }
    const ImageLoader& getImageLoader() override { return imageLoader; }

    // Read-only views for tests and tools.
    SDL2_0StartFlags& getStartFlags() { return flags; }
    bool isQuitRequested() const { return quitRequested; }
    std::shared_ptr<GameState> getCurrentState() const { return states.getCurrent(); }
    KeyManager& getKeyManager() { return keyManager; }
    // Why the game could not start (no display, no window, no OpenGL); empty when it did.
    const std::wstring& getStartFailure() const { return startFailure; }

    // Runs one turn of the loop (events, at most one update, one frame). run() repeats it
    // between beginLoop() and endLoop(); a host that owns the loop (a browser page) calls
    // the three itself.
    void runOneTurn();
    void beginLoop();
    void endLoop();

  private:
    struct WindowDeleter {
        void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
    };
    struct ContextDeleter {
        void operator()(void* c) const { SDL_GL_DeleteContext(c); }
    };

    bool initVideo();
    bool checkVideoDriver();
    // Records why start-up stopped (the first reason wins) and asks the loop to end.
    void failStart(const std::wstring& reason);
    void dispatchEvent(const SDL_Event& event);
    // Hands one input to the current state, recorded when recording.
    void deliver(const InputCall& call);
    // One fixed step: the replay's due inputs, then the current state's update.
    void runOneStep();

    // The window around the game's own event dispatch (SDL2.0ApplicationWindow.cpp).
    void routeEvent(const SDL_Event& event);
    void handleWindowEvent(const SDL_WindowEvent& event);
    // The window's drawable size in pixels (larger than its size on a high-density screen).
    void drawableSize(int& width, int& height) const;
    void fitDrawerToWindow();
    // Minimised or hidden; logs when that changes.
    bool windowHidden();
    void drawFrame();
    void logFrameRate() { pacing.logFrameRate(states.getCurrent().get()); }

    std::unique_ptr<SDL_Window, WindowDeleter> window;
    std::unique_ptr<void, ContextDeleter> glContext;
    AppSettings& settings;
    SDL2_0StartFlags flags{[this] { quit(); }};
    ResourceList resources;
    SDL2_0ImageLoader imageLoader;
    SDL2_0ImageLibrary imageLibrary;
    std::shared_ptr<GlobalData> globalData;
    TwoFloats drawingAreaSize;
    SDL2_0AudioOutput audio;
    std::shared_ptr<Drawer> drawer;
    SDL2_0KeyManager keyManager;
    SDL2_0EventDispatcher dispatcher;
    std::vector<SDL_Joystick*> joysticks;
    SDL2_0Pads pads;
    SDL2_0ShortcutKeys shortcuts;
    std::vector<SDL_Event> passOn;
    StateRegistry states{this};
    // Its moments are the states' count of changes and of the current state's steps.
    ReplaySession session{[this] { return InputMoment{states.getNumber(), states.getStep()}; }};
    bool quitRequested = false;
    FrameTimer timer;
    // The window's size in points: the flags' (or the screen's) once video is up, then as
    // the driver's limit leaves it.
    int windowWidth = -1;
    int windowHeight = -1;
    std::wstring startFailure;
    // What the game-pad layer calls: its presses are recorded like keys and go to the state
    // current at each call.
    InputCallForwarder padInput{this, [this](const InputCall& call) { deliver(call); }};
    GameState* padTarget() { return states.getCurrent() && !session.isReplaying() ? &padInput : nullptr; }
    bool vsync = true;
    SDL2_0FramePacing pacing;
    SDL2_0FullScreen fullScreen;
    // The line that tells the player (a screenshot saved, the drawer's news).
    ScreenNotice notice;
    SDL2_0Screenshots screenshots{notice};
    bool wasHidden = false;
    bool sdlInitialised = false;
};
