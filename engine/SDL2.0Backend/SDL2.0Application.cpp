#include "SDL2.0Backend/SDL2.0Application.h"

#include "app/CmdLineParams.h"
#include "resources/LoadingScreen.h"
#include "SDL2.0Backend/SDL2.0VideoSetUp.h"
#include "drawing/Drawer.h"
#include "helper/DebugFile.h"
#include "helper/UTF8File.h"
#include "platform/Platform.h"
#include "sound/Sounder.h"

namespace {

GameStateCreator<LoadingScreen> loadingScreenCreator;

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
    states.clear();
    screenshots.clear();
    imageLibrary.close();
    audio.close();
    pads.closeAll();
    for (SDL_Joystick* joystick : joysticks)
        SDL_JoystickClose(joystick);
    joysticks.clear();
    drawer.reset();
    glContext.reset();
    window.reset();
    if (sdlInitialised || flags.tookSdlVideo())
        SDL_Quit();
    // The members go after this, in reverse order of declaration; the key manager writes a
    // first run's keyconfig.txt then, which needs nothing of SDL.
}

void SDL2_0Application::init(CmdLineParams& params) {
    flags.addTo(params);

    session.start(ReplaySession::fromEnvironment());
    settings.setUp(*this, keyManager);
    LOG(L"SDL2.0Application: Initialised AppSettings.");

    params.parse();
    // The log has been switched on or not by now; messages kept from before go or stay.
    DebugFile::instance().endStartUp();
    if (flags.isHelpRequested())
        return;
    LOG(L"SDL2.0Application: Handled all command line params.");
    audio.setApiName(flags.getAudioApiName());
    audio.setMuted(flags.isMuted());

    globalData = settings.createGlobalData();

    if (!initVideo())
        return;

    drawer = settings.createDrawer(flags.getDrawerName());
    // On a high-density screen the drawable has more pixels than the window has points;
    // the picture is drawn at the drawable's full sharpness.
    int drawableWidth = windowWidth, drawableHeight = windowHeight;
    drawableSize(drawableWidth, drawableHeight);
    drawer->init(drawableWidth, drawableHeight, settings.drawingArea);
    drawingAreaSize = drawer->getDrawingAreaSize();
    notice.setFont(settings.noticeFontName);
    notice.setClearRight(settings.noticeClearRight);
    LOG(L"SDL2.0Application: Drawer initialised.");

    pads.openPresent();
    audio.open(settings);

    SDL_ShowCursor(SDL_DISABLE);
    imageLibrary.open();

    auto loading =
        std::static_pointer_cast<LoadingScreen>(loadingScreenCreator.create(this, audio.getSounder()));
    loading->setColours(settings.loadingScreenColours);
    states.begin(loading);
    timer.resetSmoothing();
    LOG(L"SDL2.0Application: Initialisation complete.");
}

bool SDL2_0Application::initVideo() {
    windowWidth = flags.getWindowWidth();
    windowHeight = flags.getWindowHeight();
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
        failStart(L"Could not initialise SDL: " + sdlErrorText());
        return false;
    }
    sdlInitialised = true;
    if (!checkVideoDriver())
        return false;
    // Audio comes up on its own: a machine without a working sound driver still plays the
    // game, silently, instead of failing to start at all.
    audio.initSdlAudio();
    LOG(L"SDL2.0Application: SDL Initialised");
    requestGLPixelFormat();

    std::string title;
    UTF8File::wstringToChar(applicationName(), title, false);
    Uint32 windowFlags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                         (flags.isWindowed() ? 0u : static_cast<Uint32>(SDL_WINDOW_FULLSCREEN));
    window.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, windowWidth,
                                  windowHeight, windowFlags));
    if (!window) {
        LOG(L"SDL2.0Application: Could not create window: " << SDL_GetError());
        failStart(L"Could not create the window: " + sdlErrorText());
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
        failStart(L"Could not create an OpenGL context: " + sdlErrorText());
        return false;
    }
    LOG(L"SDL2.0Application: OpenGL context created.");
    platform::keepLoadedLibrariesResident();
    fitWindowToDriver(window.get(), windowWidth, windowHeight);

    if (vsync)
        pacing.setUpVsync();
    pacing.configure(window.get());
    return true;
}

bool SDL2_0Application::checkVideoDriver() {
    const std::wstring reason = unseenVideoDriverReason();
    if (reason.empty())
        return true;
    LOG(L"SDL2.0Application: " << reason);
    failStart(reason);
    return false;
}

void SDL2_0Application::failStart(const std::wstring& reason) {
    if (startFailure.empty())
        startFailure = reason;
    quit();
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
    session.deliverDue([this](const InputCall& call) { deliver(call); }, quitRequested);
    screenshots.collect();
    if (const std::shared_ptr<Sounder>& sounder = audio.getSounder())
        sounder->streamFromLoop();

    timer.tick(SDL_GetTicks());
    while (timer.takeStep())
        runOneStep();
    // A replay may run faster than it was played (SALTMARROW_REPLAY_SPEED): the turn's
    // extra steps, shown by its one frame. The rules see the same steps in the same order
    // (nothing that decides the voyage moves as it is drawn), so the voyage is the same.
    for (int extra = 1; extra < session.getSpeed(); ++extra)
        runOneStep();

    // A minimised or hidden window shows nothing: the game goes on (and so does the music)
    // without drawing.
    const bool drew = !windowHidden();
    if (drew)
        drawFrame();
    pacing.rest(drew);
}

void SDL2_0Application::runOneStep() {
    session.deliverDue([this](const InputCall& call) { deliver(call); }, quitRequested);
    states.update();
}

void SDL2_0Application::dispatchEvent(const SDL_Event& event) {
    if (event.type == SDL_QUIT)
        session.quitAsked();
    if (!states.getCurrent()) {
        if (event.type == SDL_QUIT)
            quitRequested = true;
        return;
    }
    // A replay stands in for the player: their keys, mouse and joysticks are not heard.
    if (session.isReplaying() && event.type != SDL_QUIT)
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
    session.inputDelivered(call);
    // The current state is looked up for every call and no other reference is kept: an
    // action that changes state destroys the old one before the new one is made, and the
    // event's remaining actions go to the new one.
    states.withCurrent([&call](GameState& state) { call.deliverTo(state); });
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
    const std::wstring target = states.resolve(name);
    if (!states.knows(target)) {
        LOG(L"SDL2_0Application: Could not find a GameStateCreator for " << target);
        return;
    }
    logFrameRate();
    // Stamped with the moment before the change counts.
    session.stateChanging(target);
    states.change(target, audio.getSounder());
    LOG(L"SDL2_0Application: New state created: " << target);
    timer.resetSmoothing();
}
