#pragma once

#include <functional>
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

// A thread that belongs to an object, held as one of its members. The owner declares it
// after everything the thread's work touches, so it is destroyed first, and makes the work
// return (a stop flag it polls) before then: the destructor joins. However long the work
// takes, the thread never outlives what it uses.
class Thread {
  public:
    explicit Thread(const std::string& name);
    ~Thread();

    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // The first registration wins; later ones are logged and ignored.
    static void setCreator(BackendThread::Creator* creator);
    static BackendThread::Creator* getCreator();
    static void sleep(unsigned int milliseconds);

    // Runs `work` on a new thread. False, logged, when there is no thread implementation or
    // the platform could not start a thread (the work then never runs: the caller goes on
    // without it), and when this thread was started already.
    bool start(std::function<void()> work);
    bool isRunning() const { return running; }
    // Waits until the work has returned; does nothing when it never started.
    void join();

  private:
    static int entry(void* data);

    std::string name;
    std::function<void()> work;
    std::shared_ptr<BackendThread> backend;
    bool running = false;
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
