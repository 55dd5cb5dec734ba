// The program's entry: SDL's main wrapper hands us argc/argv.
#include "Engine.h"
#include "app/CmdLineParams.h"
#include "SDL2.0Backend/SDL2.0Application.h"
#include "SDL2.0Backend/SDL2.0CriticalSection.h"
#include "SDL2.0Backend/SDL2.0Thread.h"
#include "helper/DebugFile.h"
#include "helper/UTF8File.h"
#include "platform/Platform.h"

#include <SDL.h>

#include <memory>

namespace {
SDL2_0Thread::SDL2_0Creator threadCreator;
SDL2_0CriticalSection::SDL2_0Creator critSecCreator;

// Everything the program holds while it runs. Kept on the heap: where the host owns the
// loop (a browser page), main returns before the first turn.
struct Program {
    std::unique_ptr<AppSettings> settings;
    std::unique_ptr<std::vector<std::wstring>> words;
    std::unique_ptr<CmdLineParams> params;
    std::unique_ptr<SDL2_0Application> application;
};

// After the last turn: shut-down in order, and a failed start told to the player.
int finish(Program& program) {
    program.application->endLoop();
    LOG(L"SDL2.0Main: Quitting.");

    // A player who started the game and saw nothing must be told why, wherever the
    // log is (on Windows in a message box: a game there has no terminal); and a launcher or
    // script must see that it failed.
    std::wstring failure = program.application->getStartFailure();
    program.params.reset();
    program.words.reset();
    program.application.reset();
    if (!failure.empty()) {
        std::string text, title;
        UTF8File::wstringToChar(applicationName() + L": " + failure + L"\n", text, true);
        UTF8File::wstringToChar(applicationName(), title, true);
        platform::tellPlayer(title, text, platform::Message::StartFailure);
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    // The loading screen brings memory in ahead of its texture uploads; kept when freed, the
    // driver's textures can use it.
    platform::keepFreedHeapMemory();
    if (platform::threadsAvailable()) {
        Thread::setCreator(&threadCreator);
        BackendCritSec::setCreator(&critSecCreator);
    }
    auto program = std::make_shared<Program>();
    // The game's settings first: they name the game, and so the folder of its settings.
    program->settings = createAppSettings();
    LOG(L"SDL2.0Main: App started.");

    program->application = std::make_unique<SDL2_0Application>(*program->settings);

    program->words = std::make_unique<std::vector<std::wstring>>();
    for (int i = 1; i < argc; ++i) {
        std::wstring word;
        UTF8File::charToWstring(argv[i], word);
        program->words->push_back(word);
    }
    program->params = std::make_unique<CmdLineParams>(*program->words);
    LOG(L"SDL2.0Main: CmdLineParams initialised.");

    program->application->init(*program->params);
    LOG(L"SDL2.0Main: Application initialised.");

    // Ctrl+C and SIGTERM arrive as SDL quit events (SDL installs the handlers), so they
    // end the loop like closing the window and shut-down runs in order.
    program->application->beginLoop();
    return platform::runLoop(
        [program] {
            program->application->runOneTurn();
            return !program->application->isQuitRequested();
        },
        [program] { return finish(*program); });
}
