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

void Thread::sleep(unsigned int milliseconds) {
    if (threadCreator)
        threadCreator->sleep(milliseconds);
}

Thread::Thread(const std::string& threadName) : name(threadName) {
    if (threadCreator)
        backend = threadCreator->create();
}

Thread::~Thread() {
    if (backend)
        backend->waitToFinish();
    backend.reset();
}

int Thread::entry(void* data) {
    static_cast<Thread*>(data)->run();
    return 0;
}

void Thread::start() {
    if (!backend) {
        LOG(L"Thread: No backend thread implementation exists!");
        return;
    }
    backend->start(&Thread::entry, name, this);
}

void BackendCritSec::setCreator(Creator* creator) {
    critSecCreator = creator;
}

BackendCritSec::Creator* BackendCritSec::getCreator() {
    return critSecCreator;
}
