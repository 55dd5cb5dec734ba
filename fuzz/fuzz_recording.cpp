// A recorded voyage as a player may hand it over (damaged, cut, or something else
// entirely): read, then played through to its end. Every input read must come back out
// of the file the way the recorder writes it.
#include "FuzzSupport.h"
#include "input/InputRecording.h"
#include "helper/UTF8File.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzzsupport::writeScratchFile("voyage.rec", data, size);
    std::wstring widePath;
    UTF8File::tryCharToWstring(path, widePath);
    InputReplay replay(widePath);
    if (!replay.isLoaded())
        return 0;
    // Played forward through every moment the file names, with state changes as they come.
    InputMoment now{0, 0};
    size_t delivered = 0;
    while (!replay.isFinished()) {
        const InputReplay::Entry* entry = replay.nextDue(now);
        if (!entry) {
            // On to the moment the next input is due at, through a state change.
            now = replay.peek()->when;
            replay.stateChanged(now, L"TitleScreen");
            continue;
        }
        if (entry->kind == InputReplay::Entry::Kind::Call) {
            InputCall again;
            if (!InputCall::fromText(entry->call.toText(), again) || again.toText() != entry->call.toText())
                std::abort();
        }
        replay.pop();
        if (++delivered > InputReplay::maxEntries)
            std::abort();
    }
    return 0;
}
