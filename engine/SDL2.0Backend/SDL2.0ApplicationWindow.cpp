// The application's desktop comforts, around the game's own event dispatch: switching
// between window and full screen, following the window's size, game pads, screenshots,
// and resting between frames where vertical sync does not.
#include "SDL2.0Backend/SDL2.0Application.h"

#include "SDL2.0Backend/SDL2.0Screenshot.h"
#include "drawing/Drawer.h"
#include "helper/DebugFile.h"
#include "helper/PicturesFolder.h"
#include "helper/UTF8File.h"
#include "platform/Platform.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <thread>

namespace {

double secondsNow() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

// How long a hidden window's loop sleeps between turns: the game goes on at a walk.
constexpr auto hiddenRest = std::chrono::milliseconds(50);

} // namespace

void SDL2_0Application::routeEvent(const SDL_Event& event) {
    if (event.type == SDL_WINDOWEVENT) {
        handleWindowEvent(event.window);
        return;
    }
    if (pads.handle(event, padTarget()))
        return;
    passOn.clear();
    switch (shortcuts.filter(event, passOn)) {
    case SDL2_0ShortcutKeys::Shortcut::ToggleFullScreen:
        toggleFullScreen();
        break;
    case SDL2_0ShortcutKeys::Shortcut::Screenshot:
        // Taken after the next frame is drawn, before it is shown.
        screenshotRequested = true;
        break;
    case SDL2_0ShortcutKeys::Shortcut::None:
        break;
    }
    for (const SDL_Event& e : passOn)
        dispatchEvent(e);
}

void SDL2_0Application::handleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        fitDrawerToWindow();
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        // The releases of keys held now go to the window that took the keyboard.
        if (!replay)
            dispatcher.releaseHeldKeys([this](const InputCall& call) { deliver(call); });
        break;
    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
        // Moved to another screen, perhaps with another refresh rate.
        configurePacing();
        break;
    default:
        break;
    }
}

void SDL2_0Application::drawableSize(int& width, int& height) const {
    if (!window)
        return;
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window.get(), &w, &h);
    if (w > 0 && h > 0) {
        width = w;
        height = h;
    }
}

void SDL2_0Application::fitDrawerToWindow() {
    if (!drawer || !window)
        return;
    int width = 0, height = 0;
    drawableSize(width, height);
    if (width <= 0 || height <= 0)
        return; // minimised: nothing is drawn until it comes back
    const TwoFloats& current = drawer->getWindowSize();
    if (static_cast<int>(current.x) == width && static_cast<int>(current.y) == height)
        return;
    drawer->resize(width, height);
}

void SDL2_0Application::toggleFullScreen() {
    if (!window)
        return;
    SDL_Window* w = window.get();
    const bool full = (SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN) != 0;
    if (!full) {
        SDL_GetWindowSize(w, &windowedWidth, &windowedHeight);
        if (SDL_SetWindowFullscreen(w, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
            LOG(L"SDL2.0Application: Could not switch to full screen: " << SDL_GetError());
            return;
        }
        LOG(L"SDL2.0Application: Switched to full screen.");
    } else {
        if (SDL_SetWindowFullscreen(w, 0) != 0) {
            LOG(L"SDL2.0Application: Could not switch to a window: " << SDL_GetError());
            return;
        }
        const int display = std::max(0, SDL_GetWindowDisplayIndex(w));
        if (windowedWidth <= 0 || windowedHeight <= 0) {
            // Started in full screen, so the only window size there is fills the screen: a
            // full screen with a title bar. Three quarters of the screen it is.
            SDL_DisplayMode desktop{};
            if (SDL_GetDesktopDisplayMode(display, &desktop) == 0) {
                windowedWidth = desktop.w * 3 / 4;
                windowedHeight = desktop.h * 3 / 4;
            }
        }
        if (windowedWidth > 0 && windowedHeight > 0) {
            SDL_SetWindowSize(w, windowedWidth, windowedHeight);
            SDL_SetWindowPosition(w, SDL_WINDOWPOS_CENTERED_DISPLAY(display),
                                  SDL_WINDOWPOS_CENTERED_DISPLAY(display));
        }
        LOG(L"SDL2.0Application: Switched to a window.");
    }
    // The size-change event follows; fitting now as well keeps the very next frame right
    // on systems that change the size at once.
    fitDrawerToWindow();
}

void SDL2_0Application::configurePacing() {
    int refreshRate = 0;
    if (window) {
        SDL_DisplayMode mode{};
        const int display = SDL_GetWindowDisplayIndex(window.get());
        if (SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) == 0)
            refreshRate = mode.refresh_rate;
    }
    const char* uncapped = std::getenv("SALTMARROW_UNCAPPED_FRAMES");
    pacer.configure(vsyncOn, refreshRate, uncapped && *uncapped && std::strcmp(uncapped, "0") != 0);
    if (pacer.isCapped())
        LOG(L"SDL2.0Application: No vertical sync; drawing at most " << 1.0 / pacer.getPeriod()
                                                                     << L" frames per second.");
    else if (!vsyncOn)
        LOG(L"SDL2.0Application: No vertical sync; frames are not capped.");
}

bool SDL2_0Application::windowHidden() {
    const bool hidden =
        window && (SDL_GetWindowFlags(window.get()) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
    if (hidden != wasHidden) {
        wasHidden = hidden;
        logFrameRate(); // the frames of the time shown, or none of the time hidden
        if (hidden)
            LOG(L"SDL2.0Application: Window hidden; drawing stops until it is shown.");
        else
            LOG(L"SDL2.0Application: Window shown; drawing again.");
    }
    return hidden;
}

void SDL2_0Application::drawFrame() {
    if (drawer && currentState) {
        // What the drawer has to tell the player waits for the first screen after loading,
        // which stays long enough to read it.
        if (stateNumber > 0)
            if (std::wstring text = drawer->takeNotice(); !text.empty()) {
                LOG(L"SDL2.0Application: Telling the player: " << text);
                notice.show(text, SDL_GetTicks());
            }
        drawer->beginFrame();
        // Held for the call: the loading screen changes state from its own draw.
        const std::shared_ptr<GameState> state = currentState;
        state->draw(drawer, timer.fraction());
        // Over every screen alike; never in a screenshot (that frame goes without it).
        if (!screenshotRequested)
            notice.draw(*drawer, SDL_GetTicks());
        drawer->endFrame();
        ++framesDrawn;
        if (screenshotRequested)
            takeScreenshot();
    }
    if (window)
        SDL_GL_SwapWindow(window.get());
}

void SDL2_0Application::takeScreenshot() {
    screenshotRequested = false;
    // Only the read-back belongs to the frame; encoding and writing go on meanwhile.
    std::vector<std::string> folders{picturesFolder()};
    const std::string home = platform::homeDir();
    if (!home.empty() && home != folders.front())
        folders.push_back(home); // when the pictures folder will not take it
    screenshotWriters.push_back(
        std::make_unique<ScreenshotWriter>(readScreen(*drawer), std::move(folders), std::time(nullptr)));
    screenshotWriters.back()->begin();
}

void SDL2_0Application::collectScreenshots() {
    while (!screenshotWriters.empty() && screenshotWriters.front()->isDone()) {
        const ScreenshotResult result = screenshotWriters.front()->getResult();
        screenshotWriters.erase(screenshotWriters.begin());
        std::wstring text;
        if (!UTF8File::tryCharToWstring(result.path.empty() ? result.error : result.path, text))
            text = L"(a path that is not valid UTF-8)";
        if (result.path.empty()) {
            LOG(L"SDL2.0Application: Could not save a screenshot: " << text);
            notice.show(L"The screenshot could not be saved: " + text, SDL_GetTicks());
            continue;
        }
        LOG(L"SDL2.0Application: Screenshot saved to " << text);
        platform::offerFileToPlayer(result.path);
        // The home folder is "~" on screen, as the player knows it.
        std::wstring home;
        UTF8File::tryCharToWstring(platform::homeDir(), home);
        if (!home.empty() && text.compare(0, home.size(), home) == 0 && text.size() > home.size() &&
            text[home.size()] == static_cast<wchar_t>(platform::pathSeparator()))
            text = L"~" + text.substr(home.size());
        notice.show(L"Screenshot saved to " + text, SDL_GetTicks());
    }
}

void SDL2_0Application::restAfterTurn(bool drew) {
    if (!drew) {
        platform::restBetweenTurns(std::chrono::duration<double>(hiddenRest).count());
        return;
    }
    const double wait = pacer.waitAfterFrame(secondsNow());
    platform::restBetweenTurns(wait);
}

void SDL2_0Application::logFrameRate() {
    const double now = secondsNow();
    if (currentState && frameCountStart > 0.0 && now > frameCountStart)
        LOG(L"SDL2.0Application: " << currentState->getName() << L" drew " << framesDrawn << L" frames in "
                                   << now - frameCountStart << L" seconds.");
    framesDrawn = 0;
    frameCountStart = now;
}
