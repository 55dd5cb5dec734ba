// The program's entry: SDL's main wrapper hands us argc/argv.
#include "CmdLineParams.h"
#include "SDL2.0Backend/SDL2.0Application.h"
#include "SDL2.0Backend/SDL2.0CriticalSection.h"
#include "SDL2.0Backend/SDL2.0Thread.h"
#include "helper/DebugFile.h"
#include "helper/UTF8File.h"

#include <SDL.h>

#include <memory>

namespace {
SDL2_0Thread::SDL2_0Creator threadCreator;
SDL2_0CriticalSection::SDL2_0Creator critSecCreator;
} // namespace

int main(int argc, char* argv[]) {
    Thread::setCreator(&threadCreator);
    BackendCritSec::setCreator(&critSecCreator);
    LOG(L"SDL2.0Main: App started.");

    auto application = std::make_unique<SDL2_0Application>();

    auto words = std::make_unique<std::vector<std::wstring>>();
    for (int i = 1; i < argc; ++i) {
        std::wstring word;
        UTF8File::charToWstring(argv[i], word);
        words->push_back(word);
    }
    auto params = std::make_unique<CmdLineParams>(*words);
    LOG(L"SDL2.0Main: CmdLineParams initialised.");

    application->init(*params);
    LOG(L"SDL2.0Main: Application initialised.");

    // Ctrl+C and SIGTERM arrive as SDL quit events (SDL installs the handlers), so they
    // end the loop like closing the window and shut-down runs in order.
    application->run();
    LOG(L"SDL2.0Main: Quitting.");

    params.reset();
    words.reset();
    application.reset();
    return 0;
}
