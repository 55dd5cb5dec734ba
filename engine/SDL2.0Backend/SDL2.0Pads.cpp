/*
 * Turns SDL's device and controller events into game actions for recognised pads, and keeps the
 * shared list of raw joystick handles in step with what is plugged in. Events enter through
 * handle(), which opens or closes devices, or passes button and stick input to `actions`. The
 * `pads` map decides who owns a device: while its instance id is in there, its raw joystick events
 * are swallowed; otherwise they are left to the caller. Whether a pad enters the map is settled
 * once, when it is announced.
 */
#include "SDL2.0Backend/SDL2.0Pads.h"

#include "app/GameState.h"
#include "SDL2.0Backend/SDL2.0KeyManager.h"
#include "helper/DebugFile.h"

#include <algorithm>
#include <cwctype>

SDL2_0Pads::SDL2_0Pads(SDL2_0KeyManager& keyManager, std::vector<SDL_Joystick*>& joysticks)
    : keyManager(keyManager), joysticks(joysticks) {}

// After an explicit closeAll() the map is empty, so this second call closes nothing twice. The raw
// handles in `joysticks` stay open here.
SDL2_0Pads::~SDL2_0Pads() {
    closeAll();
}

void SDL2_0Pads::openPresent() {
    SDL_JoystickEventState(SDL_ENABLE);
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_Joystick* joystick = SDL_JoystickOpen(i))
            joysticks.push_back(joystick);
    LOG(L"SDL2.0Application: Initialised " << joysticks.size() << L" joysticks.");
    // Pads already plugged in reach `pads` through the events this queues, so the map is still
    // empty on return. If it fails, the map stays empty and raw events keep going to the caller.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0)
        SDL_GameControllerEventState(SDL_ENABLE);
    else
        LOG(L"SDL2.0Application: Could not initialise game pads: " << SDL_GetError());
}

void SDL2_0Pads::closeAll() {
    for (auto& pad : pads)
        SDL_GameControllerClose(pad.second.controller);
    pads.clear();
}

// With index 1, "Joy1" itself matches, and so does "Joy1" followed by a non-digit; a shorter input
// such as "Joy" fails the compare before its characters are indexed.
bool SDL2_0Pads::playerBindsJoystick(int index) const {
    const std::wstring prefix = L"Joy" + std::to_wstring(index);
    for (const auto& binding : keyManager.getBindings()) {
        const std::wstring& input = binding.first;
        // "Joy1..." but not "Joy10...".
        if (input.compare(0, prefix.size(), prefix) == 0 &&
            (input.size() == prefix.size() || !std::iswdigit(input[prefix.size()])))
            return true;
    }
    return false;
}

// SDL announces an arrival by device index, which shifts as devices come and go, but a removal by
// instance id. The id is therefore looked up first and used as the key.
void SDL2_0Pads::padAdded(int deviceIndex) {
    const SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    if (instance < 0 || pads.count(instance) != 0)
        return;
    const int index = keyManager.getJoystickIndex(instance);
    if (playerBindsJoystick(index)) {
        LOG(L"SDL2.0Application: Game pad " << index << L" follows the bindings in keyconfig.txt.");
        return;
    }
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        LOG(L"SDL2.0Application: Could not open game pad " << index << L": " << SDL_GetError());
        return;
    }
    pads[instance] = Pad{controller, index};
    const char* name = SDL_GameControllerName(controller);
    LOG(L"SDL2.0Application: Game pad " << index << L" connected: " << (name ? name : "unnamed"));
}

void SDL2_0Pads::padRemoved(SDL_JoystickID instance, GameState* state) {
    auto found = pads.find(instance);
    if (found == pads.end())
        return;
    // Must run before the erase, which destroys the stored index. Without a state there is nothing
    // to release the controls in, but the pad is still closed.
    if (state)
        actions.unplug(found->second.index, *state);
    SDL_GameControllerClose(found->second.controller);
    LOG(L"SDL2.0Application: Game pad " << found->second.index << L" disconnected.");
    pads.erase(found);
}

void SDL2_0Pads::joystickAdded(int deviceIndex) {
    const SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    for (SDL_Joystick* joystick : joysticks)
        if (SDL_JoystickInstanceID(joystick) == instance)
            return; // opened at start-up; SDL announces those as well
    if (SDL_Joystick* joystick = SDL_JoystickOpen(deviceIndex))
        joysticks.push_back(joystick);
}

void SDL2_0Pads::joystickRemoved(SDL_JoystickID instance) {
    auto found = std::find_if(joysticks.begin(), joysticks.end(),
                              [instance](SDL_Joystick* j) { return SDL_JoystickInstanceID(j) == instance; });
    if (found == joysticks.end())
        return;
    SDL_JoystickClose(*found);
    joysticks.erase(found);
}

bool SDL2_0Pads::handle(const SDL_Event& event, GameState* state) {
    switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
        padAdded(event.cdevice.which);
        return true;
    case SDL_CONTROLLERDEVICEREMOVED:
        padRemoved(event.cdevice.which, state);
        return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        auto found = pads.find(event.cbutton.which);
        // Checked before the cast: button numbers from StickUp upwards would be taken for stick
        // directions. Such a button is dropped, yet still counts as handled.
        if (found != pads.end() && state && event.cbutton.button < PadActions::StickUp)
            actions.button(found->second.index, static_cast<PadActions::Control>(event.cbutton.button),
                           event.type == SDL_CONTROLLERBUTTONDOWN, *state);
        return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
        auto found = pads.find(event.caxis.which);
        // Only the left stick steers; full right is 32767 / 32767 = 1, and other axes are
        // swallowed.
        if (found != pads.end() && state &&
            (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX || event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY))
            actions.stick(found->second.index, event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX ? 0 : 1,
                          static_cast<float>(event.caxis.value) / 32767.0f, *state);
        return true;
    }
    case SDL_JOYDEVICEADDED:
        joystickAdded(event.jdevice.which);
        return true;
    case SDL_JOYDEVICEREMOVED:
        // The game-controller layer announces its own removal; this closes the raw handle.
        joystickRemoved(event.jdevice.which);
        return true;
    case SDL_JOYAXISMOTION:
        return pads.count(event.jaxis.which) != 0;
    case SDL_JOYBALLMOTION:
        return pads.count(event.jball.which) != 0;
    case SDL_JOYHATMOTION:
        return pads.count(event.jhat.which) != 0;
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP:
        return pads.count(event.jbutton.which) != 0;
    default:
        return false;
    }
}
