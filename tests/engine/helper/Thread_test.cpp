// ctest-label: sanitizer
#include "SDL2.0Backend/SDL2.0CriticalSection.h"
#include "SDL2.0Backend/SDL2.0Thread.h"
#include "helper/DebugFile.h"
#include "helper/Thread.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <atomic>

#include "sound/GenericFileSounder.h"

#include <chrono>
#include <thread>
#include <vector>

namespace {
class FakeCreator : public BackendThread::Creator {
  public:
    std::shared_ptr<BackendThread> create() override { return nullptr; }
    void sleep(unsigned int) override {}
};

// SDL's threads, or, while `failing` is set, a platform that will not start any: the game
// must hear that at once and go on without the thread.
class SwitchableCreator : public BackendThread::Creator {
  public:
    class Refusing : public BackendThread {
      public:
        bool start(Entry, const std::string&, void*) override { return false; }
        void waitToFinish() override {}
    };
    std::shared_ptr<BackendThread> create() override {
        if (failing)
            return std::make_shared<Refusing>();
        return sdl.create();
    }
    void sleep(unsigned int milliseconds) override { sdl.sleep(milliseconds); }
    bool failing = false;

  private:
    SDL2_0Thread::SDL2_0Creator sdl;
};

SwitchableCreator& switchable() {
    static SwitchableCreator creator;
    return creator;
}

// Writes into its own members from its thread a while after it started, and is destroyed
// long before that: the thread must be joined before the members go (ASan sees it if not).
// The thread's pause is on purpose, so that the destruction comes first; nothing waits on it.
class SlowWriter {
  public:
    explicit SlowWriter(std::atomic<int>& finished) : finished(finished) {}
    bool begin() {
        return worker.start([this] {
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            written.assign(4096, 7);
            ++finished;
        });
    }

  private:
    std::atomic<int>& finished;
    std::vector<int> written;
    Thread worker{"SlowWriter"};
};
} // namespace

// One test: the creator registry is process-wide and the first registration wins.
TEST(Thread, CreatorRegistrationStartAndJoin) {
    DebugFile::instance().setActive(true);
    std::atomic<int> runs{0};
    {
        Thread orphan("Orphan"); // no creator yet: start fails and says so
        EXPECT_FALSE(orphan.start([&] { ++runs; }));
        EXPECT_FALSE(orphan.isRunning());
    }
    EXPECT_EQ(runs, 0);
    Thread::sleep(1000000); // returns at once without a creator
    EXPECT_NE(testsupport::newestDebugLog().find("Thread: No backend thread implementation exists!"),
              std::string::npos);

    static FakeCreator other;
    Thread::setCreator(&switchable());
    Thread::setCreator(&other);
    EXPECT_EQ(Thread::getCreator(), &switchable());
    EXPECT_NE(testsupport::newestDebugLog().find("Thread: Trying to add multiple BackendThread::Creators!"),
              std::string::npos);

    {
        Thread thread("Counting");
        EXPECT_TRUE(thread.start([&] { ++runs; }));
        EXPECT_FALSE(thread.start([&] { ++runs; })); // a second start on a running thread starts nothing
        EXPECT_TRUE(thread.isRunning());
        thread.join();
        EXPECT_EQ(runs, 1);
        EXPECT_FALSE(thread.isRunning());
        EXPECT_TRUE(thread.start([&] { ++runs; })); // once joined it may run again
    }                                               // the destructor joins
    EXPECT_EQ(runs, 2);
}

// The owner of a thread destroyed while the thread still writes into it: joined first, so the
// write is done (counted) and lands before the owner's members go, which AddressSanitizer
// checks.
TEST(ThreadUnderSanitizers, AThreadIsJoinedBeforeTheMembersItWritesGo) {
    Thread::setCreator(&switchable());
    ASSERT_EQ(Thread::getCreator(), &switchable());
    std::atomic<int> finished{0};
    {
        SlowWriter writer(finished);
        ASSERT_TRUE(writer.begin());
    }
    EXPECT_EQ(finished, 1);
}

// A platform that will not start a thread: the start fails at once and is logged, and the
// sounder goes on without streaming instead of waiting for a thread that never comes.
TEST(Thread, AThreadThatCannotStartIsAnErrorHeardAtOnce) {
    DebugFile::instance().setActive(true);
    Thread::setCreator(&switchable());
    ASSERT_EQ(Thread::getCreator(), &switchable());
    switchable().failing = true;
    std::atomic<int> runs{0};
    {
        Thread thread("Refused");
        EXPECT_FALSE(thread.start([&] { ++runs; }));
        EXPECT_FALSE(thread.isRunning());
    }
    EXPECT_EQ(runs, 0);
    EXPECT_NE(testsupport::newestDebugLog().find("Thread: Could not start the thread Refused."),
              std::string::npos);
    {
        GenericFileSounder sounder;
        EXPECT_FALSE(sounder.isStreaming());
        EXPECT_NE(testsupport::newestDebugLog().find("GenericFileSounder: Could not start the streaming "
                                                     "thread; long sounds stream from the main loop."),
                  std::string::npos);
        // The mixer still runs: silence, at once.
        std::vector<float> out(512, 1.0f);
        sounder.mix(nullptr, out.data(), 256);
        EXPECT_EQ(out, std::vector<float>(512, 0.0f));
    }
    switchable().failing = false;
    {
        GenericFileSounder sounder;
        EXPECT_TRUE(sounder.isStreaming());
    }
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
