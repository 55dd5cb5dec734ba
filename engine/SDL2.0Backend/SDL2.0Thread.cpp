/*
 * Runs engine threads on SDL threads and builds the engine's locks from SDL semaphores. A thread
 * object holds one SDL handle from a successful start() until waitToFinish() or the destructor
 * joins it.
 */
#include "SDL2.0Backend/SDL2.0Thread.h"
#include "SDL2.0Backend/SDL2.0CriticalSection.h"

#include "helper/DebugFile.h"

#include <SDL.h>

std::shared_ptr<BackendThread> SDL2_0Thread::SDL2_0Creator::create() {
    return std::make_shared<SDL2_0Thread>();
}

void SDL2_0Thread::SDL2_0Creator::sleep(unsigned int milliseconds) {
    SDL_Delay(milliseconds);
}

SDL2_0Thread::~SDL2_0Thread() {
    if (thread)
        waitToFinish();
}

bool SDL2_0Thread::start(Entry entry, const std::string& name, void* data) {
    // While a handle is held, another start() launches nothing and ignores its arguments, yet
    // returns true.
    if (!thread) {
        thread = SDL_CreateThread(entry, name.c_str(), data);
        if (!thread)
            LOG(L"SDL1.2Thread: Could not create thread.");
    }
    return thread != nullptr;
}

void SDL2_0Thread::waitToFinish() {
    if (!thread) {
        LOG(L"SDL1.2Thread: Calling waitToFinish() on a non-existent thread.");
        return;
    }
    SDL_WaitThread(thread, nullptr);
    // SDL_WaitThread frees the handle; clearing it stops the destructor from waiting on it again
    // and lets start() be used anew.
    thread = nullptr;
}

std::shared_ptr<BackendCritSec> SDL2_0CriticalSection::SDL2_0Creator::create() {
    return std::make_shared<SDL2_0CriticalSection>();
}

// With a count of one, a second lock() blocks even on the thread that already holds it.
SDL2_0CriticalSection::SDL2_0CriticalSection() : semaphore(SDL_CreateSemaphore(1)) {
    if (!semaphore)
        LOG(L"SDL1.2CriticalSection: Could not create semaphore!");
}

SDL2_0CriticalSection::~SDL2_0CriticalSection() {
    if (semaphore)
        SDL_DestroySemaphore(semaphore);
}

bool SDL2_0CriticalSection::lock() {
    return semaphore && SDL_SemWait(semaphore) == 0;
}

void SDL2_0CriticalSection::unlock() {
    if (semaphore)
        SDL_SemPost(semaphore);
}
