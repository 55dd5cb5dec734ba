#pragma once

#include "app/CmdLineParams.h"

#include <map>
#include <memory>
#include <string>

class Application;
class Drawer;
class GlobalData;
class KeyManager;
class Sounder;

// The engine's questions to the game. The data members are the engine's (with engine
// defaults); setUp and the three factories are defined by the game in src/AppSettings.cpp.
class AppSettings : public CmdLineCallback {
  public:
    ~AppSettings() override = default;
    // Keeps the first value given for a name.
    void handle(const std::wstring& name, const std::wstring& value) override { values.emplace(name, value); }

    // Registers the game's states and default key bindings and sets the game's values.
    void setUp(Application& application, KeyManager& keyManager);
    // Never fails: falls back to the fixed-function renderer.
    std::shared_ptr<Drawer> createDrawer(const std::wstring& name);
    std::shared_ptr<Sounder> createSounder();
    std::shared_ptr<GlobalData> createGlobalData();

    std::map<std::wstring, std::wstring> values;
    int drawingAreaWidth = 1280;
    int drawingAreaHeight = 720;
    int aspectMode = 0; // KeepRatio
    // background, lit square, unlit square, fade: red, green, blue each
    float loadingScreenColours[12] = {0, 0, 0, 1, 0.5f, 0.5f, 0, 0, 1, 0, 0, 0};
    bool grabMouse = false;
    // The font of the window's notices (a screenshot saved); none drawn while it is "".
    std::wstring noticeFontName;
};
