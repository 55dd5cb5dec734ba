// The application's window around the game's own event dispatch: the events that are the
// window's, the pads' or the shortcut keys' (full screen, screenshots), following the
// window's size, noticing it hidden, and drawing the frame.
#include "SDL2.0Backend/SDL2.0Application.h"

#include "drawing/Drawer.h"
#include "helper/DebugFile.h"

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
        if (window) {
            fullScreen.toggle(window.get());
            // The size-change event follows; fitting now as well keeps the very next frame
            // right on systems that change the size at once.
            fitDrawerToWindow();
        }
        break;
    case SDL2_0ShortcutKeys::Shortcut::Screenshot:
        // Taken after the next frame is drawn, before it is shown.
        screenshots.request();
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
        if (!session.isReplaying())
            dispatcher.releaseHeldKeys([this](const InputCall& call) { deliver(call); });
        break;
    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
        // Moved to another screen, perhaps with another refresh rate.
        pacing.configure(window.get());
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
    if (drawer && states.getCurrent()) {
        // What the drawer has to tell the player waits for the first screen after loading,
        // which stays long enough to read it.
        if (states.getNumber() > 0)
            if (std::wstring text = drawer->takeNotice(); !text.empty()) {
                LOG(L"SDL2.0Application: Telling the player: " << text);
                notice.show(text, SDL_GetTicks());
            }
        drawer->beginFrame();
        states.draw(drawer, timer.fraction());
        // Over every screen alike; never in a screenshot (that frame goes without it).
        if (!screenshots.isRequested())
            notice.draw(*drawer, SDL_GetTicks());
        drawer->endFrame();
        pacing.frameDrawn();
        if (screenshots.isRequested())
            screenshots.take(*drawer);
    }
    if (window)
        SDL_GL_SwapWindow(window.get());
}
