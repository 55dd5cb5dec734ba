/*
 * Runs a member function object on a platform thread made by the registered creator. The backend
 * gets entry() with the Thread as its data, and entry() calls the stored work. Creators are held
 * as plain pointers and never freed here, so they must outlive their use.
 */
#include "helper/Thread.h"

#include "helper/DebugFile.h"

namespace {
BackendThread::Creator* threadCreator = nullptr;
BackendCritSec::Creator* critSecCreator = nullptr;
} // namespace

void Thread::setCreator(BackendThread::Creator* creator) {
    if (threadCreator) {
        LOG(L"Thread: Trying to add multiple BackendThread::Creators!");
        return;
    }
    threadCreator = creator;
}

BackendThread::Creator* Thread::getCreator() {
    return threadCreator;
}

// Without a creator this returns at once, so a polling loop would spin.
void Thread::sleep(unsigned int milliseconds) {
    if (threadCreator)
        threadCreator->sleep(milliseconds);
}

Thread::Thread(const std::string& threadName) : name(threadName) {}

Thread::~Thread() {
    join();
}

int Thread::entry(void* data) {
    static_cast<Thread*>(data)->work();
    return 0;
}

bool Thread::start(std::function<void()> newWork) {
    if (running) {
        LOG(L"Thread: " << name.c_str() << L" is running already.");
        return false;
    }
    if (!threadCreator) {
        LOG(L"Thread: No backend thread implementation exists!");
        return false;
    }
    backend = threadCreator->create();
    // Stored before the backend starts, because the new thread may call it before start() returns.
    work = std::move(newWork);
    if (!backend || !backend->start(&Thread::entry, name, this)) {
        LOG(L"Thread: Could not start the thread " << name.c_str() << L".");
        backend.reset();
        work = nullptr;
        return false;
    }
    // Stays true after the work has returned, until join() clears it; only then can the object be
    // started again.
    running = true;
    return true;
}

void Thread::join() {
    if (!running)
        return;
    // The wait comes first: the thread is still using `work` and whatever it captured.
    backend->waitToFinish();
    backend.reset();
    work = nullptr;
    running = false;
}

void BackendCritSec::setCreator(Creator* creator) {
    critSecCreator = creator;
}

BackendCritSec::Creator* BackendCritSec::getCreator() {
    return critSecCreator;
}
