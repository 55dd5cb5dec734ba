#include "SDL2.0Backend/SDL2.0StartFlags.h"

#include "SDL2.0Backend/SDL2.0AudioOutput.h"
#include "helper/DebugFile.h"

#include <SDL.h>

#include <algorithm>
#include <cerrno>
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

} // namespace

void SDL2_0StartFlags::addTo(CmdLineParams& params) {
    params.addFlag(L"width", L"--width", L"-w", true, L"-1", this);
    params.addFlag(L"height", L"--height", L"-h", true, L"-1", this);
    params.addFlag(L"window", L"--window", L"-win", false, L"", this);
    params.addFlag(L"mute", L"--mute", L"-m", false, L"", this);
    params.addFlag(L"drawer", L"--drawer", L"-d", true, L"", this);
    params.addFlag(L"audioAPI", L"--audio-api", L"-a", true, L"SDL", this);
    params.addFlag(L"debug", L"--debug", L"-debug", false, L"", this);
    params.addFlag(L"help", L"--help", L"-help", false, L"", this, false);
}

void SDL2_0StartFlags::handle(const std::wstring& name, const std::wstring& value) {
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
    else if (name == L"audioAPI")
        audioApiName = SDL2_0AudioOutput::usableApi(value);
    else if (name == L"debug")
        DebugFile::instance().setActive(true);
    else if (name == L"help") {
        helpRequested = true;
        if (helpAsked)
            helpAsked();
    }
}

bool SDL2_0StartFlags::remembers(const std::wstring& name, const std::wstring&) {
    return !(name == L"width" && widthNotRemembered) && !(name == L"height" && heightNotRemembered);
}

int SDL2_0StartFlags::fitToDisplays(const wchar_t* flag, int side, bool& notRemembered) {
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
            videoTaken = true;
            const SDL_Point largest = largestDisplay();
            largestWidth = largest.x;
            largestHeight = largest.y;
        }
    }
    const int most = flag == std::wstring(L"--width") ? largestWidth : largestHeight;
    if (most <= 0 || side <= most)
        return side;
    LOG(L"SDL2.0Application: " << flag << L" " << side << L" is larger than any screen (" << most
                               << L" pixels); using " << most << L" (never written to config.txt).");
    notRemembered = true;
    return most;
}
