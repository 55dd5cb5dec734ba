#pragma once

#include "app/CmdLineParams.h"
#include "drawing/Drawer.h"
#include "drawing/DrawerFactory.h"

#include <map>
#include <memory>
#include <string>

class Application;
class Drawer;
class GlobalData;
class KeyManager;
class ResourceList;
class Sounder;

// The engine's own answers, for the settings' defaults below.
std::shared_ptr<Sounder> createEngineSounder();

// The engine's questions to the game. The data members are the engine's (with engine
// defaults); a game derives its own settings and answers the questions it has an answer to.
// The engine calls the game only through these operations, so the engine builds and links
// without any game.
class AppSettings : public CmdLineCallback {
  public:
    ~AppSettings() override = default;
    // Keeps the first value given for a name.
    void handle(const std::wstring& name, const std::wstring& value) override { values.emplace(name, value); }

    // Registers the game's states and default key bindings and sets the game's values.
    // The engine's own: nothing.
    virtual void setUp(Application& /*application*/, KeyManager& /*keyManager*/) {}
    // Never fails: the shader renderer unless the fixed-function one ("GLImmediateDrawer")
    // is asked for or the driver cannot run shaders.
    virtual std::shared_ptr<Drawer> createDrawer(const std::wstring& name) {
        return createEngineDrawer(name);
    }
    // The engine's mixer.
    virtual std::shared_ptr<Sounder> createSounder() { return createEngineSounder(); }
    // The game's shared data; none by default.
    virtual std::shared_ptr<GlobalData> createGlobalData() { return nullptr; }
    // Fills the application's resource list for the loading screen; nothing by default.
    virtual void addGameResources(ResourceList& /*resources*/) {}

    std::map<std::wstring, std::wstring> values;
    DrawingArea drawingArea; // what the drawer is set up with
    // background, lit square, unlit square, fade: red, green, blue each
    float loadingScreenColours[12] = {0, 0, 0, 1, 0.5f, 0.5f, 0, 0, 1, 0, 0, 0};
    bool grabMouse = false;
    // The font of the window's notices (a screenshot saved); none drawn while it is "".
    std::wstring noticeFontName;
    // How much of the bottom right corner the notices' band leaves clear: a game's own mark
    // there (a little journal, say) stays as it is, not darkened.
    float noticeClearRight = 0.0f;
};
