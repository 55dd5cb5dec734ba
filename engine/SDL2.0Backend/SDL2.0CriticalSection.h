/*
 * Puts an SDL semaphore behind the BackendCritSec interface, so callers can create and use the
 * lock without SDL's headers.
 */
#pragma once

#include "helper/Thread.h"

struct SDL_semaphore;

// A lock on an SDL semaphore with a count of one.
class SDL2_0CriticalSection : public BackendCritSec {
  public:
    class SDL2_0Creator : public BackendCritSec::Creator {
      public:
        std::shared_ptr<BackendCritSec> create() override;
    };

    SDL2_0CriticalSection();
    ~SDL2_0CriticalSection() override;
    // Not copyable, because a copy would hold the same raw semaphore pointer.
    SDL2_0CriticalSection(const SDL2_0CriticalSection&) = delete;
    SDL2_0CriticalSection& operator=(const SDL2_0CriticalSection&) = delete;

    bool lock() override;
    void unlock() override;

  private:
    SDL_semaphore* semaphore = nullptr;
};
