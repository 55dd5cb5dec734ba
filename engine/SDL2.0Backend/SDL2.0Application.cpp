#include "SDL2.0Backend/SDL2.0Application.h"

#include "CmdLineParams.h"
#include "LoadingScreen.h"
#include "SDL2.0Backend/SDL2.0AudioDevice.h"
#include "drawing/Drawer.h"
#include "helper/DebugFile.h"
#include "helper/UTF8File.h"
#include "sound/PortAudioDevice.h"
#include "sound/Sounder.h"

#include <SDL_image.h>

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

GameStateCreator<LoadingScreen> loadingScreenCreator;

} // namespace

SDL2_0Application::SDL2_0Application() : keyManager(), dispatcher(keyManager), pads(keyManager, joysticks) {}

SDL2_0Application::~SDL2_0Application() {
    if (audioDevice)
        audioDevice->stop();
    pads.closeAll();
    for (SDL_Joystick* joystick : joysticks)
        SDL_JoystickClose(joystick);
    joysticks.clear();
    glContext.reset();
    window.reset();
    if (imageInitialised)
        IMG_Quit();
    if (sdlInitialised)
        SDL_Quit();
    // The members go in reverse order of declaration: the strings, the current state, the
    // state registry, the joystick list, the key manager (which writes a first run's
    // keyconfig.txt), then the sounder, the drawer, the audio device and the global data.
}

void SDL2_0Application::handle(const std::wstring& name, const std::wstring& value) {
    if (name == L"width")
        windowWidth = parseWindowSide(L"--width", value);
    else if (name == L"height")
        windowHeight = parseWindowSide(L"--height", value);
    else if (name == L"window")
        windowed = true;
    else if (name == L"mute")
        mute = true;
    else if (name == L"drawer")
        drawerName = value;
    else if (name == L"audioAPI")
        audioApiName = value;
    else if (name == L"debug")
        DebugFile::instance().setActive(true);
    else if (name == L"help") {
        helpRequested = true;
        quit();
    }
}

void SDL2_0Application::init(CmdLineParams& params) {
    params.addFlag(L"width", L"--width", L"-w", true, L"-1", this);
    params.addFlag(L"height", L"--height", L"-h", true, L"-1", this);
    params.addFlag(L"window", L"--window", L"-win", false, L"", this);
    params.addFlag(L"mute", L"--mute", L"-m", false, L"", this);
    params.addFlag(L"drawer", L"--drawer", L"-d", true, L"", this);
    params.addFlag(L"audioAPI", L"--audio-api", L"-a", true, L"SDL", this);
    params.addFlag(L"debug", L"--debug", L"-debug", false, L"", this);
    params.addFlag(L"help", L"--help", L"-help", false, L"", this);

    settings.setUp(*this, keyManager);
    LOG(L"SDL2.0Application: Initialised AppSettings.");

    params.parse();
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
    drawer->init(drawableWidth, drawableHeight, settings);
    drawingAreaSize = drawer->getDrawingAreaSize();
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
        quit();
        return false;
    }
    sdlInitialised = true;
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
    UTF8File::wstringToChar(applicationName, title, false);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                   (windowed ? 0u : static_cast<Uint32>(SDL_WINDOW_FULLSCREEN));
    window.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, windowWidth,
                                  windowHeight, flags));
    if (!window) {
        LOG(L"SDL2.0Application: Could not create window: " << SDL_GetError());
        quit();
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
        quit();
        return false;
    }
    LOG(L"SDL2.0Application: OpenGL context created.");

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

void SDL2_0Application::initAudio() {
    if (audioApiName == L"SDL") {
        audioDevice = std::make_shared<SDL2_0AudioDevice>();
        LOG(L"SDL2.0Application: Using SDL2.0AudioDevice for sound");
    } else {
        audioDevice = std::make_shared<PortAudioDevice>();
        LOG(L"SDL2.0Application: Using PortAudioDevice for sound");
    }
    audioDevice->setApiName(audioApiName);
    audioDevice->setCallback(this);

    sounder = settings.createSounder();
    auto copyDeviceFormat = [this] {
        sounder->numInputChannels = audioDevice->getNumInputChannels();
        sounder->numOutputChannels = audioDevice->getNumOutputChannels();
        sounder->sampleRate = audioDevice->getSampleRate();
    };
    copyDeviceFormat();
    sounder->setMuted(mute);
    LOG(L"SDL2.0Application: Sounder initialised.");

    if (audioDevice->start())
        LOG(L"SDL2.0Application: Audio device started.");
    else
        LOG(L"SDL2.0Application: Could not start audio device.");
    if (audioApiName == L"SDL")
        copyDeviceFormat();
    LOG(L"SDL2.0Application: Audio device num channels: " << audioDevice->getNumInputChannels() << L"(in) "
                                                          << audioDevice->getNumOutputChannels() << L"(out)");
    LOG(L"SDL2.0Application: Audio device samplerate: " << audioDevice->getSampleRate());
}

void SDL2_0Application::processAudio(const float* input, float* output, int frames) {
    if (sounder)
        sounder->mix(input, output, frames);
}

void SDL2_0Application::run() {
    LOG(L"SDL2.0Application: Event loop started.");
    logFrameRate(); // starts the count
    while (!quitRequested)
        runOneTurn();
    logFrameRate();
    LOG(L"SDL2.0Application: Event loop finished.");
}

void SDL2_0Application::runOneTurn() {
    SDL_Event event;
    while (SDL_PollEvent(&event))
        routeEvent(event);

    timer.tick(SDL_GetTicks());
    while (timer.takeStep())
        if (currentState)
            currentState->update();

    // A minimised or hidden window shows nothing: the game goes on (and so does the music)
    // without drawing.
    const bool drew = !windowHidden();
    if (drew)
        drawFrame();
    restAfterTurn(drew);
}

void SDL2_0Application::dispatchEvent(const SDL_Event& event) {
    if (!currentState) {
        if (event.type == SDL_QUIT)
            quitRequested = true;
        return;
    }
    // Mouse events count in the window's points, which on a high-density screen are fewer
    // than the drawer's pixels.
    TwoFloats windowSize = drawer ? drawer->getWindowSize() : TwoFloats(1, 1);
    if (window) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window.get(), &w, &h);
        windowSize = TwoFloats(static_cast<float>(w), static_cast<float>(h));
    }
    TwoFloats areaSize = drawer ? drawer->getDrawingAreaSize() : TwoFloats(1, 1);
    // Held by value: an event bound to several actions calls the state once per action,
    // and a handler that replaces the state must not leave the rest calling a dead object.
    std::shared_ptr<GameState> state = currentState;
    dispatcher.dispatch(event, *state, windowSize, areaSize, quitRequested);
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
