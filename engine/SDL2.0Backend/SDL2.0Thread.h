/*
 * Declares the SDL-backed thread and its creator. The thread object's handle is non-null from a
 * successful start() until the thread has been joined.
 */
#pragma once

#include "helper/Thread.h"

struct SDL_Thread;
struct SDL_semaphore;

// Engine threads on SDL threads.
class SDL2_0Thread : public BackendThread {
  public:
    class SDL2_0Creator : public BackendThread::Creator {
      public:
        std::shared_ptr<BackendThread> create() override;
        void sleep(unsigned int milliseconds) override;
    };

    ~SDL2_0Thread() override;
    bool start(Entry entry, const std::string& name, void* data) override;
    void waitToFinish() override;

  private:
    SDL_Thread* thread = nullptr;
};
