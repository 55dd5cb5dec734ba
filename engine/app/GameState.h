#pragma once

#include "Types.h"

#include <memory>
#include <string>

class Application;
class Drawer;
class ResourceList;
class Sounder;

// One screen of the program. The application holds exactly one current state and calls
// it on the main thread: update() at 1/60 s steps, draw() once per frame, and the input
// handlers as events arrive. A state that asks for a successor with changeState() may
// already be destroyed when that call returns, so it must be the last thing it does.
class GameState {
  public:
    explicit GameState(Application* application) : application(application) {}
    virtual ~GameState() = default;

    virtual void update() {}
    // `fraction` is the part of a step that has elapsed but not been simulated, in [0, 1).
    virtual void draw(std::shared_ptr<Drawer>& drawer, float fraction) = 0;
    // `action` is "" when nothing is bound to the key; modifierCode is 0 to 4.
    virtual void keyDown(const std::wstring& action, const std::wstring& keyName, int modifierCode) {
        (void)action, (void)keyName, (void)modifierCode;
    }
    virtual void keyUp(const std::wstring& action, const std::wstring& keyName, int modifierCode) {
        (void)action, (void)keyName, (void)modifierCode;
    }
    virtual void mouseButtonDown(unsigned int button, const TwoFloats& position) {
        (void)button, (void)position;
    }
    virtual void mouseButtonUp(unsigned int button, const TwoFloats& position) {
        (void)button, (void)position;
    }
    virtual void mouseMoved(const TwoFloats& position) { (void)position; }
    virtual void mouseWheel(bool up) { (void)up; }
    virtual void joystickAxis(const std::wstring& action, float value, int joystick, int axis) {
        (void)action, (void)value, (void)joystick, (void)axis;
    }
    virtual std::wstring getName() = 0;

    void quit();
    ResourceList& getResources();
    const TwoFloats& getDrawingAreaSize();
    void changeState(const std::wstring& name);

  protected:
    Application* application;
};

class GameStateCreatorBase {
  public:
    virtual ~GameStateCreatorBase() = default;
    virtual std::shared_ptr<GameState> create(Application* application, std::shared_ptr<Sounder>& sounder) {
        (void)application, (void)sounder;
        return {};
    }
};

template <typename T> class GameStateCreator : public GameStateCreatorBase {
  public:
    std::shared_ptr<GameState> create(Application* application, std::shared_ptr<Sounder>& sounder) override {
        return std::make_shared<T>(application, sounder);
    }
};
