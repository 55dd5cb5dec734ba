// keyconfig.txt as the player may leave it: loaded, the game's defaults added, Escape kept
// reachable, and every line's key looked up.
#include "FuzzSupport.h"
#include "SDL2.0Backend/SDL2.0KeyManager.h"
#include "helper/UTF8File.h"

#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzzsupport::writeScratchFile("keyconfig.txt", data, size);
    std::wstring widePath;
    UTF8File::tryCharToWstring(path, widePath);
    SDL2_0KeyManager keys{FilePath(widePath)};
    static const wchar_t* const defaults[][2] = {{L"P1Up", L"CursorUp"},
                                                 {L"Escape", L"Escape"},
                                                 {L"Action", L"Space"},
                                                 {L"Action", L"z"},
                                                 {L"Journal", L"j"}};
    for (const auto& binding : defaults)
        keys.addBinding(binding[0], binding[1], true);
    keys.ensureKeyboardReachable(L"Escape");

    std::vector<std::wstring> actions;
    bool escapeReachable = false;
    for (const auto& [inputName, action] : keys.getBindings()) {
        keys.getActions(inputName, actions);
        escapeReachable |=
            action == L"Escape" && keys.isKeyboardKeyName(inputName) && !keys.isWindowKeyName(inputName);
        // A key that leaves does nothing else, which could undo the leaving.
        if (action == L"Escape" && actions.size() != 1)
            std::abort();
    }
    // Whatever the file says, the player can always leave the game.
    if (!escapeReachable)
        std::abort();
    return 0;
}
