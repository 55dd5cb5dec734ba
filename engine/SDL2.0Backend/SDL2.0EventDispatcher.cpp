#include "SDL2.0Backend/SDL2.0EventDispatcher.h"

#include "app/GameState.h"
#include "SDL2.0Backend/SDL2.0KeyManager.h"

namespace {

const std::wstring noAction;

// Calls `call` once per action, or once with "" when nothing is bound, so a state sees
// every press even of keys the player never bound (the title screen starts on any key).
template <typename Call> void forEachAction(const std::vector<std::wstring>& actions, Call call) {
    if (actions.empty()) {
        call(noAction);
        return;
    }
    for (const std::wstring& action : actions)
        call(action);
}

} // namespace

SDL2_0EventDispatcher::SDL2_0EventDispatcher(SDL2_0KeyManager& keyManager) : keyManager(keyManager) {}

int SDL2_0EventDispatcher::modifierCode(Uint16 sdlModMask) {
    if (sdlModMask & KMOD_GUI)
        return 4;
    if (sdlModMask & KMOD_ALT)
        return 3;
    if (sdlModMask & KMOD_SHIFT)
        return 2;
    if (sdlModMask & KMOD_CTRL)
        return 1;
    return 0;
}

TwoFloats SDL2_0EventDispatcher::toDrawingArea(int x, int y, const TwoFloats& windowSize,
                                               const TwoFloats& drawingAreaSize) {
    // A window reported as 0 wide (minimised on some systems) must not turn the pointer
    // into infinities that the game would then steer by.
    float mappedX = windowSize.x > 0.0f ? static_cast<float>(x) / windowSize.x * drawingAreaSize.x : 0.0f;
    float mappedY = windowSize.y > 0.0f ? static_cast<float>(y) / windowSize.y * drawingAreaSize.y : 0.0f;
    return TwoFloats(mappedX, mappedY);
}

void SDL2_0EventDispatcher::dispatch(const SDL_Event& event, GameState& state, const TwoFloats& windowSize,
                                     const TwoFloats& drawingAreaSize, bool& quitRequested) {
    dispatch(
        event, [&state](const InputCall& call) { call.deliverTo(state); }, windowSize, drawingAreaSize,
        quitRequested);
}

void SDL2_0EventDispatcher::dispatch(const SDL_Event& event, const Sink& sink, const TwoFloats& windowSize,
                                     const TwoFloats& drawingAreaSize, bool& quitRequested) {
    switch (event.type) {
    case SDL_QUIT:
        quitRequested = true;
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        if (event.type == SDL_KEYDOWN && event.key.repeat != 0)
            break;
        const SDL_Keycode code = event.key.keysym.sym;
        const std::wstring& keyName = SDL2_0KeyManager::getKeyName(code);
        int modifiers = modifierCode(event.key.keysym.mod);
        bool down = event.type == SDL_KEYDOWN;
        auto held = heldKeys.find(code);
        if (!down && held != heldKeys.end()) {
            // A release ends what its press started, whatever modifiers are held by now:
            // Right pressed alone and let go with Shift down must still stop the ship.
            forEachAction(held->second, [&](const std::wstring& action) {
                sink(InputCall::key(false, action, keyName, modifiers));
            });
            heldKeys.erase(held);
            break;
        }
        keyManager.getKeyActions(event.key.keysym, actionNames);
        if (down)
            heldKeys[code] = actionNames;
        forEachAction(actionNames, [&](const std::wstring& action) {
            sink(InputCall::key(down, action, keyName, modifiers));
        });
        break;
    }
    case SDL_MOUSEMOTION:
        sink(InputCall::pointer(InputCall::Kind::MouseMoved, 0,
                                toDrawingArea(event.motion.x, event.motion.y, windowSize, drawingAreaSize)));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        sink(InputCall::pointer(event.type == SDL_MOUSEBUTTONDOWN ? InputCall::Kind::MouseButtonDown
                                                                  : InputCall::Kind::MouseButtonUp,
                                event.button.button,
                                toDrawingArea(event.button.x, event.button.y, windowSize, drawingAreaSize)));
        break;
    case SDL_MOUSEWHEEL:
        // A sideways scroll (tilt wheel, touch pad) is neither up nor down.
        if (event.wheel.y != 0) {
            InputCall call;
            call.kind = InputCall::Kind::MouseWheel;
            call.wheelUp = event.wheel.y > 0;
            sink(call);
        }
        break;
    case SDL_JOYAXISMOTION: {
        keyManager.getJoyAxisActions(event.jaxis, actionNames);
        InputCall call;
        call.kind = InputCall::Kind::JoystickAxis;
        call.joystick = keyManager.getJoystickIndex(event.jaxis.which);
        call.axis = event.jaxis.axis;
        call.value = static_cast<float>(event.jaxis.value) * (1.0f / 32768.0f);
        forEachAction(actionNames, [&](const std::wstring& action) {
            call.action = action;
            sink(call);
        });
        break;
    }
    case SDL_JOYHATMOTION:
        dispatchHat(event.jhat, sink);
        break;
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP: {
        keyManager.getJoyButtonActions(event.jbutton, actionNames);
        std::wstring buttonName = keyManager.getJoyButtonName(event.jbutton);
        bool down = event.type == SDL_JOYBUTTONDOWN;
        forEachAction(actionNames,
                      [&](const std::wstring& action) { sink(InputCall::key(down, action, buttonName, 0)); });
        break;
    }
    default:
        break;
    }
}

void SDL2_0EventDispatcher::dispatchHat(const SDL_JoyHatEvent& event, const Sink& sink) {
    int joystick = keyManager.getJoystickIndex(event.which);
    Uint8& position = hatPositions[{joystick, event.hat}];
    Uint8 previous = position;
    if (event.value == previous)
        return;
    position = event.value;

    // Release before press, as with two keys: a state tracking held directions then never
    // sees both positions held at once.
    if (previous != SDL_HAT_CENTERED) {
        SDL_JoyHatEvent left = event;
        left.value = previous;
        keyManager.getJoyHatActions(left, actionNames);
        std::wstring name = keyManager.getJoyHatName(left);
        forEachAction(actionNames,
                      [&](const std::wstring& action) { sink(InputCall::key(false, action, name, 0)); });
    }
    // Centred is where a hat rests, not a position the player presses.
    if (event.value != SDL_HAT_CENTERED) {
        keyManager.getJoyHatActions(event, actionNames);
        std::wstring name = keyManager.getJoyHatName(event);
        forEachAction(actionNames,
                      [&](const std::wstring& action) { sink(InputCall::key(true, action, name, 0)); });
    }
}

void SDL2_0EventDispatcher::releaseHeldKeys(const Sink& sink) {
    // Taken out first: the sink may well dispatch more.
    std::map<SDL_Keycode, std::vector<std::wstring>> held;
    held.swap(heldKeys);
    for (const auto& [code, actions] : held) {
        const std::wstring& keyName = SDL2_0KeyManager::getKeyName(code);
        forEachAction(actions,
                      [&](const std::wstring& action) { sink(InputCall::key(false, action, keyName, 0)); });
    }
}
