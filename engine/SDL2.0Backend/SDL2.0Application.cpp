#include "SDL2.0Backend/SDL2.0Application.h"

#include "app/CmdLineParams.h"
#include "resources/LoadingScreen.h"
#include "SDL2.0Backend/SDL2.0AudioDevice.h"
#include "drawing/Drawer.h"
#include "drawing/GLLimits.h"
#include "helper/DebugFile.h"
#include "helper/UTF8File.h"
#include "input/RunSeed.h"
#include "platform/Platform.h"
#include "sound/Sounder.h"

#include <SDL_image.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <cwchar>

namespace {

// SDL refuses windows wider or taller than this.
constexpr long maxWindowSide = 16384;

// A window side from the command line or config.txt: a whole number from 1 to what SDL
// accepts, or -1 (the screen's size) for anything else.
int parseWindowSide(const wchar_t* flag, const std::wstring& value) {
    wchar_t* end = nullptr;
    errno = 0;
    long side = value.empty() ? 0 : std::wcstol(value.c_str(), &end, 10);
    bool whole = !value.empty() && errno == 0 && end && *end == L'\0';
    if (whole && side == -1)
        return -1;
    if (!whole || side <= 0 || side > maxWindowSide) {
        LOG(L"SDL2.0Application: Ignoring " << flag << L" \"" << value
                                            << L"\": expected a whole number from 1 to " << maxWindowSide
                                            << L"; using the screen size.");
        return -1;
    }
    return static_cast<int>(side);
}

// The widest and the tallest screen the window could be shown on, in points; 0 each when SDL
// finds none (then the start fails later, and says why). Needs SDL's video subsystem.
SDL_Point largestDisplay() {
    SDL_Point largest{0, 0};
    // The drivers that draw into memory make up a screen of their own; nobody looks at it.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::string(driver) == "offscreen" || std::string(driver) == "dummy")
        return largest;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect bounds{};
        if (SDL_GetDisplayBounds(i, &bounds) == 0) {
            largest.x = std::max(largest.x, bounds.w);
            largest.y = std::max(largest.y, bounds.h);
        }
    }
    return largest;
}

GameStateCreator<LoadingScreen> loadingScreenCreator;

std::wstring sdlError() {
    std::wstring text;
    if (!UTF8File::tryCharToWstring(SDL_GetError(), text))
        text = L"(unreadable error text)";
    return text;
}

} // namespace

SDL2_0Application::SDL2_0Application(AppSettings& settings_)
    : settings(settings_), keyManager(), dispatcher(keyManager), pads(keyManager, joysticks) {
    settings.addGameResources(resources);
}

SDL2_0Application::~SDL2_0Application() {
    // In reverse order of set-up, so that everything goes while what it uses is still
    // there: the state (it plays through the sounder and draws through the drawer), the
    // pictures still being written (they need SDL_image), SDL_image, the sound (the device
    // stops calling the sounder first), the pads, the drawer (its textures and shaders go
    // with the context current), the context, the window and SDL.
    currentState.reset();
    screenshotWriters.clear();
    if (imageInitialised)
        IMG_Quit();
    if (audioDevice)
        audioDevice->stop();
    sounder.reset();
    audioDevice.reset();
    pads.closeAll();
    for (SDL_Joystick* joystick : joysticks)
        SDL_JoystickClose(joystick);
    joysticks.clear();
    drawer.reset();
    glContext.reset();
    window.reset();
    if (sdlInitialised)
        SDL_Quit();
    // The members go after this, in reverse order of declaration; the key manager writes a
    // first run's keyconfig.txt then, which needs nothing of SDL.
}

void SDL2_0Application::handle(const std::wstring& name, const std::wstring& value) {
    if (name == L"width")
        windowWidth = fitToDisplays(L"--width", parseWindowSide(L"--width", value), widthNotRemembered);
    else if (name == L"height")
        windowHeight = fitToDisplays(L"--height", parseWindowSide(L"--height", value), heightNotRemembered);
    else if (name == L"window")
        windowed = true;
    else if (name == L"mute")
        mute = true;
    else if (name == L"drawer")
        drawerName = value;
    else if (name == L"audioAPI") {
        // A build with no other audio interfaces (the browser's) plays through SDL whatever
        // the settings name; the setting itself is kept for the builds that have them.
        audioApiName = value;
        if (audioApiName != L"SDL" && platform::audioApiNames().empty()) {
            LOG(L"SDL2.0Application: This build has no audio API " << value << L"; using SDL.");
            audioApiName = L"SDL";
        }
    }
    else if (name == L"debug")
        DebugFile::instance().setActive(true);
    else if (name == L"help") {
        helpRequested = true;
        quit();
    }
}

bool SDL2_0Application::remembers(const std::wstring& name, const std::wstring&) {
    return !(name == L"width" && widthNotRemembered) && !(name == L"height" && heightNotRemembered);
}

int SDL2_0Application::fitToDisplays(const wchar_t* flag, int side, bool& notRemembered) {
    notRemembered = false;
    if (side <= 0)
        return side;
    // A window larger than every screen shows only part of itself and costs memory by the
    // gigabyte (16384 pixels square is a gigabyte a buffer) at a few frames a second.
    // One look at the screens serves both sides.
    if (!screensMeasured) {
        screensMeasured = true;
        // Asked while the command line is read, before SDL is set up for the game. The video
        // subsystem taken here stays until SDL_Quit: let go at once, the display's only
        // connection would close, and an X server with no other client resets itself, refusing
        // the window's connection a moment later.
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
            sdlInitialised = true;
            largestScreen = largestDisplay();
        }
    }
    const SDL_Point largest = largestScreen;
    const int most = flag == std::wstring(L"--width") ? largest.x : largest.y;
    if (most <= 0 || side <= most)
        return side;
    LOG(L"SDL2.0Application: " << flag << L" " << side << L" is larger than any screen (" << most
                               << L" pixels); using " << most << L" (never written to config.txt).");
    notRemembered = true;
    return most;
}

void SDL2_0Application::fitWindowToDriver() {
    const GLDrawableLimit limit = glDrawableLimit();
    int drawableWidth = windowWidth, drawableHeight = windowHeight;
    drawableSize(drawableWidth, drawableHeight);
    if (limit.width <= 0 || limit.height <= 0 || drawableWidth <= 0 || drawableHeight <= 0 ||
        (drawableWidth <= limit.width && drawableHeight <= limit.height))
        return;
    // The drawable may have more pixels than the window has points (a high-density screen).
    const double scale = std::min(static_cast<double>(limit.width) / drawableWidth,
                                  static_cast<double>(limit.height) / drawableHeight);
    const int width = std::max(1, static_cast<int>(windowWidth * scale));
    const int height = std::max(1, static_cast<int>(windowHeight * scale));
    LOG(L"SDL2.0Application: The window's "
        << drawableWidth << L"x" << drawableHeight << L" pixels are more than the OpenGL driver draws ("
        << limit.width << L"x" << limit.height << L"); the window is made " << width << L"x" << height
        << L".");
    SDL_SetWindowSize(window.get(), width, height);
    windowWidth = width;
    windowHeight = height;
}

void SDL2_0Application::init(CmdLineParams& params) {
    params.addFlag(L"width", L"--width", L"-w", true, L"-1", this);
    params.addFlag(L"height", L"--height", L"-h", true, L"-1", this);
    params.addFlag(L"window", L"--window", L"-win", false, L"", this);
    params.addFlag(L"mute", L"--mute", L"-m", false, L"", this);
    params.addFlag(L"drawer", L"--drawer", L"-d", true, L"", this);
    params.addFlag(L"audioAPI", L"--audio-api", L"-a", true, L"SDL", this);
    params.addFlag(L"debug", L"--debug", L"-debug", false, L"", this);
    params.addFlag(L"help", L"--help", L"-help", false, L"", this, false);

    setUpInputRecording();
    settings.setUp(*this, keyManager);
    LOG(L"SDL2.0Application: Initialised AppSettings.");

    params.parse();
    // The log has been switched on or not by now; messages kept from before go or stay.
    DebugFile::instance().endStartUp();
    if (helpRequested)
        return;
    LOG(L"SDL2.0Application: Handled all command line params.");

    globalData = settings.createGlobalData();

    if (!initVideo())
        return;

    drawer = settings.createDrawer(drawerName);
    // On a high-density screen the drawable has more pixels than the window has points;
    // the picture is drawn at the drawable's full sharpness.
    int drawableWidth = windowWidth, drawableHeight = windowHeight;
    drawableSize(drawableWidth, drawableHeight);
    drawer->init(drawableWidth, drawableHeight, settings.drawingArea);
    drawingAreaSize = drawer->getDrawingAreaSize();
    notice.setFont(settings.noticeFontName);
    notice.setClearRight(settings.noticeClearRight);
    LOG(L"SDL2.0Application: Drawer initialised.");

    SDL_JoystickEventState(SDL_ENABLE);
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_Joystick* joystick = SDL_JoystickOpen(i))
            joysticks.push_back(joystick);
    LOG(L"SDL2.0Application: Initialised " << joysticks.size() << L" joysticks.");
    // Pads the game-controller layer recognises are announced as events, now and whenever
    // one is plugged in.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0)
        SDL_GameControllerEventState(SDL_ENABLE);
    else
        LOG(L"SDL2.0Application: Could not initialise game pads: " << SDL_GetError());

    initAudio();

    SDL_ShowCursor(SDL_DISABLE);

    // SDL_image returns the formats it could set up (never -1), so a missing one is
    // detected by its flag.
    int imageFlags = IMG_INIT_JPG | IMG_INIT_PNG;
    if ((IMG_Init(imageFlags) & imageFlags) != imageFlags) {
        LOG(L"SDL2.0Application: Could not initialise SDL_image. Error: " << SDL_GetError());
    } else {
        imageInitialised = true;
        LOG(L"SDL2.0Application: SDL_image initialised.");
    }

    auto loading = std::static_pointer_cast<LoadingScreen>(loadingScreenCreator.create(this, sounder));
    loading->setColours(settings.loadingScreenColours);
    currentState = loading;
    timer.resetSmoothing();
    LOG(L"SDL2.0Application: Initialisation complete.");
}

bool SDL2_0Application::initVideo() {
    if (windowWidth == -1 || windowHeight == -1) {
        // The screen size comes from SDL; the video subsystem is needed to ask for it.
        SDL_DisplayMode mode{};
        bool known = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && SDL_GetDesktopDisplayMode(0, &mode) == 0;
        if (windowWidth == -1)
            windowWidth = known ? mode.w : 1280;
        if (windowHeight == -1)
            windowHeight = known ? mode.h : 720;
    }
    LOG(L"SDL2.0Application: Screen width = " << windowWidth << L"; Screen height = " << windowHeight);

    if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_VIDEO | SDL_INIT_JOYSTICK) != 0) {
        LOG(L"SDL2.0Application: Could not initialise SDL.");
        failStart(L"Could not initialise SDL: " + sdlError());
        return false;
    }
    sdlInitialised = true;
    if (!checkVideoDriver())
        return false;
    // Audio comes up on its own: a machine without a working sound driver still plays the
    // game, silently, instead of failing to start at all.
    if (audioApiName == L"SDL" && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        LOG(L"SDL2.0Application: Could not initialise SDL audio: " << SDL_GetError()
                                                                   << L"; running silently.");
    LOG(L"SDL2.0Application: SDL Initialised");

    SDL_DisplayMode mode{};
    SDL_GetDesktopDisplayMode(0, &mode);
    auto request = [](SDL_GLattr attribute, int value, const wchar_t* what) {
        if (SDL_GL_SetAttribute(attribute, value) != 0)
            LOG(L"SDL2.0Application: Could not set " << what << L" pixel size to " << value << L".");
    };
    if (SDL_BITSPERPIXEL(mode.format) >= 24) {
        LOG(L"SDL2.0Application: Display is 32bit.");
        request(SDL_GL_RED_SIZE, 8, L"red");
        request(SDL_GL_GREEN_SIZE, 8, L"green");
        request(SDL_GL_BLUE_SIZE, 8, L"blue");
        request(SDL_GL_ALPHA_SIZE, 8, L"alpha");
    } else {
        LOG(L"SDL2.0Application: Display is 16bit.");
        request(SDL_GL_RED_SIZE, 5, L"red");
        request(SDL_GL_GREEN_SIZE, 5, L"green");
        request(SDL_GL_BLUE_SIZE, 5, L"blue");
    }
    if (SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16) != 0)
        LOG(L"SDL2.0Application: Could not set depth size to 16.");
    if (SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1) != 0)
        LOG(L"SDL2.0Application: Could not set double buffering.");

    std::string title;
    UTF8File::wstringToChar(applicationName(), title, false);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                   (windowed ? 0u : static_cast<Uint32>(SDL_WINDOW_FULLSCREEN));
    window.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, windowWidth,
                                  windowHeight, flags));
    if (!window) {
        LOG(L"SDL2.0Application: Could not create window: " << SDL_GetError());
        failStart(L"Could not create the window: " + sdlError());
        return false;
    }
    LOG(L"SDL2.0Application: Window constructed.");

    if (settings.grabMouse) {
        setMouseGrab(true);
        LOG(L"SDL2.0Application: Grabbed mouse.");
    }

    glContext.reset(SDL_GL_CreateContext(window.get()));
    if (!glContext) {
        LOG(L"SDL2.0Application: Could not create OpenGL context.");
        failStart(L"Could not create an OpenGL context: " + sdlError());
        return false;
    }
    LOG(L"SDL2.0Application: OpenGL context created.");
    platform::keepLoadedLibrariesResident();
    fitWindowToDriver();

    if (vsync) {
        vsyncOn = SDL_GL_SetSwapInterval(1) == 0;
        if (vsyncOn)
            LOG(L"SDL2.0Application: VSync is on.");
        else
            LOG(L"SDL2.0Application: Could not set vertical sync.");
    }
    configurePacing();
    return true;
}

bool SDL2_0Application::checkVideoDriver() {
    // SDL falls back to drivers that draw into memory when no display answers. The game
    // would then run unseen at full speed and never end, so those are only for a player
    // (or a test) who asks for them by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
    const std::string name = driver ? driver : "";
    if ((chosen && *chosen) || (name != "offscreen" && name != "dummy"))
        return true;
    std::wstring wideName;
    UTF8File::tryCharToWstring(name, wideName);
    std::wstring reason =
        L"A graphical display (X11 or Wayland) is needed; SDL found none and offered its \"" + wideName +
        L"\" video driver.";
    LOG(L"SDL2.0Application: " << reason);
    failStart(reason);
    return false;
}

void SDL2_0Application::failStart(const std::wstring& reason) {
    if (startFailure.empty())
        startFailure = reason;
    quit();
}

void SDL2_0Application::initAudio() {
    if (audioApiName != L"SDL")
        audioDevice = createSystemAudioDevice();
    if (audioDevice) {
        LOG(L"SDL2.0Application: Using PortAudioDevice for sound");
    } else {
        audioDevice = std::make_shared<SDL2_0AudioDevice>();
        LOG(L"SDL2.0Application: Using SDL2.0AudioDevice for sound");
    }
    audioDevice->setApiName(audioApiName);
    audioDevice->setCallback(this);

    sounder = settings.createSounder();
    sounder->numInputChannels = audioDevice->getNumInputChannels();
    sounder->numOutputChannels = audioDevice->getNumOutputChannels();
    sounder->sampleRate = audioDevice->getSampleRate();
    sounder->setMuted(mute);
    LOG(L"SDL2.0Application: Sounder initialised.");

    // The device settles its rate as it starts, and tells it (deviceRateChosen) before its
    // first block, so the sounder plays every sound at its own pitch from the start.
    if (audioDevice->start())
        LOG(L"SDL2.0Application: Audio device started.");
    else
        LOG(L"SDL2.0Application: Could not start audio device.");
    LOG(L"SDL2.0Application: Audio device num channels: " << audioDevice->getNumInputChannels() << L"(in) "
                                                          << audioDevice->getNumOutputChannels() << L"(out)");
    LOG(L"SDL2.0Application: Audio device samplerate: " << audioDevice->getSampleRate());
}

void SDL2_0Application::processAudio(const float* input, float* output, int frames) {
    if (sounder)
        sounder->mix(input, output, frames);
}

void SDL2_0Application::deviceRateChosen(double rate) {
    if (sounder)
        sounder->sampleRate = rate;
}

void SDL2_0Application::run() {
    beginLoop();
    while (!quitRequested)
        runOneTurn();
    endLoop();
}

void SDL2_0Application::beginLoop() {
    LOG(L"SDL2.0Application: Event loop started.");
    logFrameRate(); // starts the count
}

void SDL2_0Application::endLoop() {
    logFrameRate();
    LOG(L"SDL2.0Application: Event loop finished.");
}

void SDL2_0Application::runOneTurn() {
    SDL_Event event;
    while (SDL_PollEvent(&event))
        routeEvent(event);
    deliverReplayedInput();
    collectScreenshots();
    if (sounder)
        sounder->streamFromLoop();

    timer.tick(SDL_GetTicks());
    while (timer.takeStep())
        runOneStep();
    // A replay may run faster than it was played (SALTMARROW_REPLAY_SPEED): the turn's
    // extra steps, shown by its one frame. The rules see the same steps in the same order
    // (nothing that decides the voyage moves as it is drawn), so the voyage is the same.
    for (int extra = 1; replay && extra < replaySpeed; ++extra)
        runOneStep();

    // A minimised or hidden window shows nothing: the game goes on (and so does the music)
    // without drawing.
    const bool drew = !windowHidden();
    if (drew)
        drawFrame();
    restAfterTurn(drew);
}

void SDL2_0Application::runOneStep() {
    deliverReplayedInput();
    if (!currentState)
        return;
    const unsigned long updating = stateNumber;
    // Held for the call: a state that changes to another is let go only once it returns.
    const std::shared_ptr<GameState> state = currentState;
    state->update();
    // A state made during the update has had no step of its own yet.
    if (stateNumber == updating)
        ++stepInState;
}

void SDL2_0Application::dispatchEvent(const SDL_Event& event) {
    if (event.type == SDL_QUIT && recorder)
        recorder->record(now(), L"quit");
    if (!currentState) {
        if (event.type == SDL_QUIT)
            quitRequested = true;
        return;
    }
    // A replay stands in for the player: their keys, mouse and joysticks are not heard.
    if (replay && event.type != SDL_QUIT)
        return;
    // Mouse events count in the window's points, which on a high-density screen are fewer
    // than the drawer's pixels.
    TwoFloats windowSize = drawer ? drawer->getWindowSize() : TwoFloats(1, 1);
    if (window) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window.get(), &w, &h);
        windowSize = TwoFloats(static_cast<float>(w), static_cast<float>(h));
    }
    TwoFloats areaSize = drawer ? drawer->getDrawingAreaSize() : TwoFloats(1, 1);
    dispatcher.dispatch(
        event, [this](const InputCall& call) { deliver(call); }, windowSize, areaSize, quitRequested);
}

void SDL2_0Application::deliver(const InputCall& call) {
    if (recorder)
        recorder->record(now(), call.toText());
    // The current state is looked up for every call and no other reference is kept: an
    // action that changes state destroys the old one before the new one is made, and the
    // event's remaining actions go to the new one.
    if (const std::shared_ptr<GameState> state = currentState)
        call.deliverTo(*state); // held for the call, as in runOneStep
}

namespace {

// What the player is told on standard error as well as in the log: they asked for a
// replay or a recording, and the game goes on without it.
void tellPlayer(const std::wstring& text) {
    LOG(L"SDL2.0Application: " << text);
    std::string bytes;
    UTF8File::wstringToChar(text, bytes, true);
    std::fprintf(stderr, "Saltmarrow: %s\n", bytes.c_str());
}

// The path an environment variable names, when it names one that can be used.
bool pathFromEnvironment(const char* variable, std::wstring& path) {
    const char* text = SDL_getenv(variable);
    if (!text || !*text)
        return false;
    if (UTF8File::tryCharToWstring(text, path))
        return true;
    std::wstring name;
    UTF8File::tryCharToWstring(variable, name);
    tellPlayer(L"Ignoring " + name + L": the path it names is not valid UTF-8.");
    return false;
}

} // namespace

void SDL2_0Application::setUpInputRecording() {
    // One reading of the seed decides for the generator, the replay and the recording; the
    // game's generator asks for the run's seed (input/RunSeed.h), which is set here.
    const GivenSeed& givenSeedVariable = givenSeed();
    const std::string& seedText = givenSeedVariable.text;
    uint32_t seed = givenSeedVariable.seed.value_or(0);
    const bool seedGiven = givenSeedVariable.seed.has_value();
    if (!seedGiven && !seedText.empty()) {
        std::wstring given;
        UTF8File::tryCharToWstring(seedText, given);
        // Asked for a repeatable voyage and not getting one: the player must hear it.
        tellPlayer(L"Ignoring SALTMARROW_SEED \"" + given + L"\": not a whole number from 0 to 4294967295.");
    }
    std::wstring path;
    if (pathFromEnvironment("SALTMARROW_REPLAY", path)) {
        replay = std::make_unique<InputReplay>(path);
        if (!replay->isLoaded()) {
            replay.reset();
            tellPlayer(L"Not replaying " + path +
                       L": it holds no usable recorded input (see the debug log); "
                       L"playing from the keyboard.");
        }
        // The recorded voyage needs the recorded world; a seed given now wins.
        else if (replay->hasSeed() && !seedGiven) {
            seed = replay->getSeed();
            setRunSeed(seed);
            LOG(L"SDL2.0Application: Replaying with the recorded seed " << replay->getSeed() << L".");
        }
        if (replay)
            readReplaySpeed();
    }
    if (pathFromEnvironment("SALTMARROW_RECORD", path)) {
        // The world is built from the run's seed, so the recording keeps exactly that one;
        // without a usable one a seed is chosen now.
        if (!seedGiven && !(replay && replay->hasSeed())) {
            seed = static_cast<uint32_t>(std::time(nullptr));
            setRunSeed(seed);
        }
        recorder = std::make_unique<InputRecorder>(path, seed);
        if (recorder->hasFailed()) {
            recorder.reset();
            tellPlayer(L"Not recording to " + path + L": the file could not be made (see the debug log).");
        } else {
            LOG(L"SDL2.0Application: Recording input to " << recorder->getPath() << L" with seed " << seed
                                                          << L".");
        }
    }
}

void SDL2_0Application::readReplaySpeed() {
    const char* text = SDL_getenv("SALTMARROW_REPLAY_SPEED");
    if (!text || !*text)
        return;
    uint32_t speed = 0;
    if (!parseWholeNumber(text, speed) || speed < 1 || speed > maxReplaySpeed) {
        std::wstring given;
        UTF8File::tryCharToWstring(text, given);
        tellPlayer(L"Ignoring SALTMARROW_REPLAY_SPEED \"" + given + L"\": not a whole number from 1 to " +
                   std::to_wstring(maxReplaySpeed) + L".");
        return;
    }
    replaySpeed = static_cast<int>(speed);
    LOG(L"SDL2.0Application: Replaying " << replaySpeed << L" steps a frame.");
}

void SDL2_0Application::deliverReplayedInput() {
    if (!replay)
        return;
    while (const InputReplay::Entry* entry = replay->nextDue(now())) {
        const InputReplay::Entry due = *entry;
        replay->pop();
        replay->countDelivered();
        if (due.kind == InputReplay::Entry::Kind::Quit) {
            if (recorder)
                recorder->record(now(), L"quit");
            quitRequested = true;
        } else {
            deliver(due.call);
        }
        if (replay->isFinished()) {
            LOG(L"SDL2.0Application: Replay finished: " << replay->getDelivered() << L" inputs delivered, "
                                                        << replay->getDivergences()
                                                        << L" departures from the recording.");
            // A recording that ends without quitting (a crashed session) hands the game back.
            if (!quitRequested)
                LOG(L"SDL2.0Application: The player has the keyboard again.");
            replay.reset();
            return;
        }
    }
}

void SDL2_0Application::quit() {
    LOG(L"SDL2.0Application: quit() called.");
    quitRequested = true;
}

void SDL2_0Application::warpMouse(const TwoFloats& position) {
    if (!drawer || !window)
        return;
    TwoFloats area = drawer->getDrawingAreaSize();
    int width = 0, height = 0; // in points, as SDL warps
    SDL_GetWindowSize(window.get(), &width, &height);
    SDL_WarpMouseInWindow(window.get(), static_cast<int>(position.x / area.x * static_cast<float>(width)),
                          static_cast<int>(position.y / area.y * static_cast<float>(height)));
}

void SDL2_0Application::setMouseGrab(bool grab) {
    if (window)
        SDL_SetWindowGrab(window.get(), grab ? SDL_TRUE : SDL_FALSE);
}

void SDL2_0Application::changeState(const std::wstring& name) {
    std::wstring target = name == L"-start state-" ? startStateName : name;
    auto found = stateCreators.find(target);
    if (found == stateCreators.end()) {
        LOG(L"SDL2_0Application: Could not find a GameStateCreator for " << target);
        return;
    }
    logFrameRate();
    if (recorder)
        recorder->record(now(), L"changeState\t" + target);
    if (replay)
        replay->stateChanged(now(), target);
    ++stateNumber;
    stepInState = 0;
    currentState.reset();
    currentState = found->second->create(this, sounder);
    LOG(L"SDL2_0Application: New state created: " << target);
    timer.resetSmoothing();
}

void SDL2_0Application::addGameStateCreator(const std::wstring& name, GameStateCreatorBase* creator,
                                            bool isStartState) {
    stateCreators.emplace(name, creator);
    if (isStartState)
        startStateName = name;
}

uint32_t SDL2_0Application::getTicks() {
    return SDL_GetTicks();
}
