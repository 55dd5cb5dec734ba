#pragma once

#include "app/CmdLineParams.h"

#include <functional>
#include <string>

// The application's command-line flags (and their config.txt values): the window's size
// and whether it is one, the renderer, the audio interface, muting, the debug log and help.
class SDL2_0StartFlags : public CmdLineCallback {
  public:
    // `helpAsked` runs when the player asks for the usage text (the game then ends).
    explicit SDL2_0StartFlags(std::function<void()> helpAsked) : helpAsked(std::move(helpAsked)) {}

    // Registers the flags, with this as their callback.
    void addTo(CmdLineParams& params);
    void handle(const std::wstring& name, const std::wstring& value) override;
    bool remembers(const std::wstring& name, const std::wstring& value) override;

    // The window's size asked for; -1 for the screen's.
    int getWindowWidth() const { return windowWidth; }
    int getWindowHeight() const { return windowHeight; }
    bool isWindowed() const { return windowed; }
    bool isMuted() const { return mute; }
    const std::wstring& getDrawerName() const { return drawerName; }
    const std::wstring& getAudioApiName() const { return audioApiName; }
    bool isHelpRequested() const { return helpRequested; }
    // Whether measuring the screens brought up SDL's video (it stays until SDL_Quit).
    bool tookSdlVideo() const { return videoTaken; }

  private:
    // A window side no screen can show is made the largest screen's and not remembered.
    int fitToDisplays(const wchar_t* flag, int side, bool& notRemembered);

    std::function<void()> helpAsked;
    int windowWidth = -1;
    int windowHeight = -1;
    bool windowed = false;
    bool mute = false;
    std::wstring drawerName;
    std::wstring audioApiName = L"SDL";
    bool helpRequested = false;
    int largestWidth = 0;
    int largestHeight = 0;
    bool screensMeasured = false;
    bool videoTaken = false;
    bool widthNotRemembered = false;
    bool heightNotRemembered = false;
};
