#include "SDL2.0Backend/SDL2.0CriticalSection.h"
#include "SDL2.0Backend/SDL2.0Thread.h"
#include "helper/DebugFile.h"
#include "helper/Thread.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {
class CountingThread : public Thread {
  public:
    explicit CountingThread(std::atomic<int>& runs) : Thread("CountingThread"), runs(runs) {}

  protected:
    bool run() override {
        ++runs;
        return true;
    }

  private:
    std::atomic<int>& runs;
};

class FakeCreator : public BackendThread::Creator {
  public:
    std::shared_ptr<BackendThread> create() override { return nullptr; }
    void sleep(unsigned int) override {}
};
} // namespace

// One test: the creator registry is process-wide and the first registration wins.
TEST(Thread, CreatorRegistrationStartAndJoin) {
    DebugFile::instance().setActive(true);
    std::atomic<int> runs{0};
    {
        CountingThread orphan(runs); // no creator yet: start only logs
        orphan.start();
    }
    EXPECT_EQ(runs, 0);
    Thread::sleep(1000000); // returns at once without a creator
    EXPECT_NE(testsupport::newestDebugLog().find("Thread: No backend thread implementation exists!"),
              std::string::npos);

    static SDL2_0Thread::SDL2_0Creator sdlCreator;
    static FakeCreator other;
    Thread::setCreator(&sdlCreator);
    Thread::setCreator(&other);
    EXPECT_EQ(Thread::getCreator(), &sdlCreator);
    EXPECT_NE(testsupport::newestDebugLog().find("Thread: Trying to add multiple BackendThread::Creators!"),
              std::string::npos);

    {
        CountingThread thread(runs);
        thread.start();
        thread.start(); // a second start on a running thread starts nothing
        // The owner must let run() finish before destroying the object.
        for (int i = 0; i < 400 && runs == 0; ++i)
            Thread::sleep(5);
    } // the destructor joins
    Thread::sleep(20);
    EXPECT_EQ(runs, 1);
}

TEST(Thread, CriticalSectionLocksAndUnlocks) {
    static SDL2_0CriticalSection::SDL2_0Creator creator;
    BackendCritSec::setCreator(&creator);
    std::shared_ptr<BackendCritSec> lock = BackendCritSec::getCreator()->create();
    ASSERT_TRUE(lock);
    EXPECT_TRUE(lock->lock());
    lock->unlock();
    EXPECT_TRUE(lock->lock());
    lock->unlock();
}

TEST(Thread, WaitingOnANeverStartedThreadIsLogged) {
    DebugFile::instance().setActive(true);
    SDL2_0Thread thread;
    thread.waitToFinish();
    EXPECT_NE(
        testsupport::newestDebugLog().find("SDL1.2Thread: Calling waitToFinish() on a non-existent thread."),
        std::string::npos);
}
