#pragma once

#include <memory>
#include <string>

// The platform side of a thread. Made by the registered creator.
class BackendThread {
  public:
    using Entry = int (*)(void* data);

    class Creator {
      public:
        virtual ~Creator() = default;
        virtual std::shared_ptr<BackendThread> create() = 0;
        virtual void sleep(unsigned int milliseconds) = 0;
    };

    virtual ~BackendThread() = default;
    // Starts a platform thread running entry(data). True while a thread is held; a second
    // start on a running object starts nothing.
    virtual bool start(Entry entry, const std::string& name, void* data) = 0;
    // Blocks until the thread has returned.
    virtual void waitToFinish() = 0;
};

// Base of an object that runs its own run() on a thread of its own. The owner must make
// run() return (a stop flag it polls) before destroying it: the destructor joins.
class Thread {
  public:
    explicit Thread(const std::string& name);
    virtual ~Thread();

    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // The first registration wins; later ones are logged and ignored.
    static void setCreator(BackendThread::Creator* creator);
    static BackendThread::Creator* getCreator();
    static void sleep(unsigned int milliseconds);

    void start();

  protected:
    virtual bool run() = 0;

  private:
    static int entry(void* data);

    std::string name;
    std::shared_ptr<BackendThread> backend;
};

// A simple lock. Not recursive: locking twice from one thread blocks it.
class BackendCritSec {
  public:
    class Creator {
      public:
        virtual ~Creator() = default;
        virtual std::shared_ptr<BackendCritSec> create() = 0;
    };

    virtual ~BackendCritSec() = default;
    virtual bool lock() = 0;
    virtual void unlock() = 0;

    // A later registration replaces an earlier one.
    static void setCreator(Creator* creator);
    static Creator* getCreator();
};
