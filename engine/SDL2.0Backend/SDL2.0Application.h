#pragma once

#include "app/AppSettings.h"
#include "app/Application.h"
#include "app/FramePacer.h"
#include "app/FrameTimer.h"
#include "app/GameState.h"
#include "input/InputRecording.h"
#include "resources/ResourceList.h"
#include "app/ScreenNotice.h"
#include "SDL2.0Backend/SDL2.0EventDispatcher.h"
#include "SDL2.0Backend/SDL2.0ImageLoader.h"
#include "SDL2.0Backend/SDL2.0KeyManager.h"
#include "SDL2.0Backend/SDL2.0Pads.h"
#include "SDL2.0Backend/SDL2.0Screenshot.h"
#include "SDL2.0Backend/SDL2.0ShortcutKeys.h"
#include "sound/AudioDevice.h"

#include <SDL.h>

#include <map>
#include <memory>
#include <vector>

class Drawer;
class Sounder;

// The one application: owns the window and GL context, the drawer, the audio device,
// the sounder, the key manager, the joysticks, the state registry and the current state.
class SDL2_0Application : public Application, public CmdLineCallback, public AudioDeviceCallback {
  public:
    // The settings are the game's and outlive the application.
    explicit SDL2_0Application(AppSettings& settings);
    ~SDL2_0Application() override;

    void init(CmdLineParams& params) override;
    void processAudio(const float* input, float* output, int frames) override;
    void deviceRateChosen(double rate) override;
    void run() override;
    void quit() override;
    void warpMouse(const TwoFloats& position) override;
    void setMouseGrab(bool grab) override;
    void changeState(const std::wstring& name) override;
    void addGameStateCreator(const std::wstring& name, GameStateCreatorBase* creator,
                             bool isStartState) override;
    uint32_t getTicks() override;
    AppSettings& getSettings() override { return settings; }
    ResourceList& getResources() override { return resources; }
    std::shared_ptr<GlobalData> getGlobalData() override { return globalData; }
    const TwoFloats& getDrawingAreaSize() override { return drawingAreaSize; }
    const ImageLoader& getImageLoader() override { return imageLoader; }

    // Command-line flags.
    void handle(const std::wstring& name, const std::wstring& value) override;
    bool remembers(const std::wstring& name, const std::wstring& value) override;

    // Read-only views for tests and tools.
    int getWindowWidth() const { return windowWidth; }
    int getWindowHeight() const { return windowHeight; }
    bool isWindowed() const { return windowed; }
    bool isMuted() const { return mute; }
    bool isQuitRequested() const { return quitRequested; }
    const std::wstring& getDrawerName() const { return drawerName; }
    const std::wstring& getAudioApiName() const { return audioApiName; }
    std::shared_ptr<GameState> getCurrentState() const { return currentState; }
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
    // A window side no screen can show is made the largest screen's and not remembered.
    int fitToDisplays(const wchar_t* flag, int side, bool& notRemembered);
    // Shrinks a window whose drawable is larger than the OpenGL driver draws.
    void fitWindowToDriver();
    bool checkVideoDriver();
    // Records why start-up stopped (the first reason wins) and asks the loop to end.
    void failStart(const std::wstring& reason);
    void initAudio();
    void dispatchEvent(const SDL_Event& event);
    // Recording and replaying the player's input (SALTMARROW_RECORD, SALTMARROW_REPLAY).
    void setUpInputRecording();
    void readReplaySpeed();
    void deliver(const InputCall& call);
    void deliverReplayedInput();
    // One fixed step: the replay's due inputs, then the current state's update.
    void runOneStep();
    InputMoment now() const { return {stateNumber, stepInState}; }

    // Desktop comforts (SDL2.0ApplicationWindow.cpp): window and full screen, pads,
    // screenshots and frame pacing, all around the game's own event dispatch.
    void routeEvent(const SDL_Event& event);
    void handleWindowEvent(const SDL_WindowEvent& event);
    void toggleFullScreen();
    // The window's drawable size in pixels (larger than its size on a high-density screen).
    void drawableSize(int& width, int& height) const;
    void fitDrawerToWindow();
    void configurePacing();
    // Minimised or hidden; logs when that changes.
    bool windowHidden();
    void drawFrame();
    void takeScreenshot();
    // Logs and shows what became of screenshots written meanwhile.
    void collectScreenshots();
    void restAfterTurn(bool drew);
    void logFrameRate();

    std::unique_ptr<SDL_Window, WindowDeleter> window;
    std::unique_ptr<void, ContextDeleter> glContext;
    AppSettings& settings;
    ResourceList resources;
    SDL2_0ImageLoader imageLoader;
    std::shared_ptr<GlobalData> globalData;
    TwoFloats drawingAreaSize;
    std::shared_ptr<AudioDevice> audioDevice;
    std::shared_ptr<Drawer> drawer;
    std::shared_ptr<Sounder> sounder;
    SDL2_0KeyManager keyManager;
    SDL2_0EventDispatcher dispatcher;
    std::vector<SDL_Joystick*> joysticks;
    SDL2_0Pads pads;
    SDL2_0ShortcutKeys shortcuts;
    std::vector<SDL_Event> passOn;
    std::map<std::wstring, GameStateCreatorBase*> stateCreators;
    std::shared_ptr<GameState> currentState;
    std::wstring startStateName;
    bool quitRequested = false;
    FrameTimer timer;
    int windowWidth = -1;
    int windowHeight = -1;
    bool windowed = false;
    bool mute = false;
    std::wstring drawerName;
    std::wstring audioApiName = L"SDL";
    SDL_Point largestScreen{0, 0};
    bool screensMeasured = false;
    bool widthNotRemembered = false;
    bool heightNotRemembered = false;
    bool helpRequested = false;
    std::wstring startFailure;
    // Which state is current (the loading screen is 0, each change adds one) and how many
    // update steps it has had: the moments a recording stamps its inputs with.
    unsigned long stateNumber = 0;
    unsigned long stepInState = 0;
    std::unique_ptr<InputRecorder> recorder;
    std::unique_ptr<InputReplay> replay;
    // Steps a frame while replaying; the most keeps a frame from taking longer than a moment.
    static constexpr int maxReplaySpeed = 16;
    int replaySpeed = 1;
    // What the game-pad layer calls: its presses are recorded like keys and go to the state
    // current at each call.
    InputCallForwarder padInput{this, [this](const InputCall& call) { deliver(call); }};
    GameState* padTarget() { return currentState && !replay ? &padInput : nullptr; }
    bool vsync = true;
    bool vsyncOn = false; // the swap interval was accepted
    FramePacer pacer;
    bool screenshotRequested = false;
    // Screenshots being written, oldest first, and the line that tells the player.
    std::vector<std::unique_ptr<ScreenshotWriter>> screenshotWriters;
    ScreenNotice notice;
    bool wasHidden = false;
    // The window's size before it went full screen, to come back to; 0 when it started so.
    int windowedWidth = 0;
    int windowedHeight = 0;
    uint64_t framesDrawn = 0;
    double frameCountStart = 0.0;
    bool sdlInitialised = false;
    bool imageInitialised = false;
};
