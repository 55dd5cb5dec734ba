// The answers of a browser page (WebAssembly through Emscripten), where they differ from
// the POSIX ones it otherwise shares: the page owns the loop, the game's files lie in the
// page's own file system, and what the game keeps for later (the settings) lives in the
// browser's storage, mounted by the page before the game starts (assets/web/saltmarrow-page.js).
#include "platform/Platform.h"
#include "platform/PosixDisk.h"

#include <emscripten.h>

#include <memory>

namespace platform {

namespace {

struct Loop {
    std::function<bool()> turn;
    std::function<int()> finish;
};

void runTurn(void* data) {
    Loop* loop = static_cast<Loop*>(data);
    if (loop->turn())
        return;
    emscripten_cancel_main_loop();
    const int code = loop->finish();
    delete loop;
    // The page says the voyage is over and offers a new one: a dead canvas tells a player
    // nothing.
    EM_ASM({ if (Module.saltmarrowEnded) Module.saltmarrowEnded($0); }, code);
}

} // namespace

std::string executablePath() {
    // The page's files (fonts/, sounds/) are put at the root of its file system, beside
    // this stand-in for the program's own file.
    return "/Saltmarrow";
}

void keepMoveOnDisk(const std::string&) {
    // The browser's storage is written when asked: the settings outlive the page's reload.
    // Our page writes one at a time (saltmarrow-page.js); another page gets the plain call.
    EM_ASM({
        if (Module.saltmarrowKeepSettings)
            Module.saltmarrowKeepSettings();
        else if (typeof IDBFS !== 'undefined')
            FS.syncfs(false, function(error) { if (error) console.warn('Saltmarrow: could not keep the settings: ' + error); });
    });
}

void keepLoadedLibrariesResident() {}

int runLoop(std::function<bool()> turn, std::function<int()> finish) {
    // 0 frames a second: the browser's own frame clock (requestAnimationFrame). The last
    // argument leaves main here for good, with the loop running on.
    emscripten_set_main_loop_arg(runTurn, new Loop{std::move(turn), std::move(finish)}, 0, 1);
    return 0;
}

bool threadsAvailable() {
    return false;
}

void restBetweenTurns(double) {}

void offerFileToPlayer(const std::string& path) {
    EM_ASM({ if (Module.saltmarrowOffer) Module.saltmarrowOffer(UTF8ToString($0)); }, path.c_str());
}

void mirrorLogText(const std::string& text) {
    // The page's console: a browser's player has no folder to open the log in. (The line
    // ends are trimmed here: Emscripten 3.1.6 cannot carry a backslash in inline JavaScript.)
    size_t end = text.size();
    while (end > 0 && (text[end - 1] == '\n' || text[end - 1] == '\r'))
        --end;
    const std::string line = text.substr(0, end);
    EM_ASM({ console.log(UTF8ToString($0)); }, line.c_str());
}

} // namespace platform
