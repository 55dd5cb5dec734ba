// ctest-label: sanitizer
// The sounder with its streaming thread running and an audio thread mixing, as in the game.
// Meant to be run under ThreadSanitizer too (SALTMARROW_TSAN). The tests of the suite
// GenericFileSounderThreadsUnderSanitizers check little themselves: they make the threads'
// hand-overs happen often, for the sanitizers to catch what goes wrong in them.

#include "SDL2.0Backend/SDL2.0Thread.h"
#include "support/ProcessRunner.h"
#include "support/SoundTestFiles.h"
#include "helper/DebugFile.h"
#include "sound/GenericFileSounder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

using soundtest::frameUnit;
using soundtest::ScriptedLoader;

namespace {

class GenericFileSounderThreadsTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        static SDL2_0Thread::SDL2_0Creator creator;
        Thread::setCreator(&creator);
    }
};

// Calls mix() in blocks on a thread of its own, like an audio device, until stopped.
// Each block is handed to `inspect` on that thread.
class AudioThread {
  public:
    AudioThread(Sounder& sounder, int block, std::chrono::microseconds pause,
                std::function<void(const float*, int)> inspect = nullptr)
        : worker([this, &sounder, block, pause, inspect] {
              std::vector<float> out(2 * static_cast<size_t>(block));
              while (!stopRequested.load()) {
                  sounder.mix(nullptr, out.data(), block);
                  if (inspect)
                      inspect(out.data(), block);
                  ++blocks;
                  // Without a pause the loop at least gives way: a mutex need not be fair,
                  // and a mixer that takes the lock again at once can starve the main
                  // thread for minutes under ThreadSanitizer.
                  if (pause.count() > 0)
                      std::this_thread::sleep_for(pause);
                  else
                      std::this_thread::yield();
              }
          }) {}
    ~AudioThread() { stop(); }
    void stop() {
        stopRequested = true;
        if (worker.joinable())
            worker.join();
    }
    std::atomic<int> blocks{0};

  private:
    std::atomic<bool> stopRequested{false};
    std::thread worker;
};

class GenericFileSounderThreadsUnderSanitizers : public GenericFileSounderThreadsTest {};

TEST_F(GenericFileSounderThreadsTest, StreamingThreadKeepsALoopSeamlessWhileTheAudioThreadMixes) {
    GenericFileSounder sounder;
    const int64_t length = 100000;
    sounder.addSound(std::make_shared<ScriptedLoader>(L"Sea", length));
    ASSERT_EQ(sounder.playLoop(L"Sea", 0.5f), 0);

    // Only the audio thread writes these until it has been stopped.
    int64_t heard = 0;
    int64_t previous = -1;
    int64_t faults = 0;
    AudioThread audio(sounder, 1024, std::chrono::microseconds(2000), [&](const float* out, int frames) {
        for (int k = 0; k < frames; ++k) {
            // A refill running late makes the stream hold (silence);
            // frame 0 is silent too. Every other frame must follow on.
            if (out[2 * k] == 0.0f)
                continue;
            const auto frame = static_cast<int64_t>(out[2 * k] / (0.5f * frameUnit));
            const bool follows =
                previous < 0 || frame == (previous + 1) % length || (previous == length - 1 && frame == 1);
            if (!follows)
                ++faults;
            previous = frame;
            ++heard;
        }
    });
    EXPECT_TRUE(testsupport::waitFor(120, [&] { return audio.blocks.load() >= 400; }));
    audio.stop();
    EXPECT_EQ(faults, 0);
    EXPECT_GT(heard, 3 * 11025);
}

TEST_F(GenericFileSounderThreadsUnderSanitizers, MainThreadPlaysAndStopsWhileBothOtherThreadsRun) {
    GenericFileSounder sounder;
    sounder.addSound(std::make_shared<ScriptedLoader>(L"Music", 300000));
    sounder.addSound(std::make_shared<ScriptedLoader>(L"Ambience", 120000, 1));
    sounder.addSound(std::make_shared<ScriptedLoader>(L"SFXPunch", 3000));
    sounder.addSound(std::make_shared<ScriptedLoader>(L"SFXWriting", 9000));

    AudioThread audio(sounder, 512, std::chrono::microseconds(300));
    std::vector<int> loops;
    for (int turn = 0; turn < 300; ++turn) {
        if (turn % 50 == 0)
            sounder.playMusic(turn % 100 == 0 ? L"Music" : L"Ambience");
        sounder.playOneShot(L"SFXPunch", 0.25f);
        if (turn % 3 == 0)
            loops.push_back(sounder.playLoop(turn % 2 ? L"SFXWriting" : L"Ambience", 0.75f));
        if (loops.size() > 20) {
            sounder.stopLoop(loops.front());
            loops.erase(loops.begin());
        }
        if (turn % 7 == 0)
            sounder.setMuted(turn % 2 == 0);
        // A game's turn apart: the other threads run between the main thread's calls, as in
        // the game (on purpose; nothing is waited for).
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    for (int channel : loops)
        sounder.stopLoop(channel);
    audio.stop();
    EXPECT_GE(sounder.getMusicChannel(), 0);
    EXPECT_GT(audio.blocks.load(), 0);
}

TEST_F(GenericFileSounderThreadsUnderSanitizers, AChannelStoppedAndRestartedAtOnceIsNotMixedHalfSetUp) {
    // Every channel but the last is busy, so each restart takes the channel just stopped,
    // possibly while the audio thread is still in the middle of mixing it.
    GenericFileSounder sounder;
    sounder.addSound(std::make_shared<ScriptedLoader>(L"Short", 5000));
    sounder.addSound(std::make_shared<ScriptedLoader>(L"Long", 100000, 1));
    for (int i = 0; i < GenericFileSounder::numChannels - 1; ++i)
        ASSERT_EQ(sounder.playLoop(L"Short", 0.5f), i);
    // A real device's callback comes every few milliseconds; a few microseconds between
    // blocks keep the mixer far busier than that while the main thread still gets the lock.
    AudioThread audio(sounder, 256, std::chrono::microseconds(20));
    int channel = sounder.playLoop(L"Long", 0.5f);
    for (int turn = 0; turn < 2000; ++turn) {
        EXPECT_EQ(channel, GenericFileSounder::numChannels - 1);
        sounder.stopLoop(channel);
        channel = sounder.playLoop(turn % 2 ? L"Long" : L"Short", 0.5f);
    }
    audio.stop();
}

TEST_F(GenericFileSounderThreadsUnderSanitizers, DestructionWhileStreamingStopsTheThreadFirst) {
    // Each round ends with streams playing and flagged for refill; the sounder's thread
    // must be gone before the channels are, which the sanitizers would catch.
    for (int round = 0; round < 15; ++round) {
        auto sounder = std::make_unique<GenericFileSounder>();
        sounder->addSound(std::make_shared<ScriptedLoader>(L"Long", 200000));
        for (int i = 0; i < 8; ++i)
            sounder->playLoop(L"Long", 0.5f);
        {
            AudioThread audio(*sounder, 4096, std::chrono::microseconds(0));
            // Each round lets the threads run a little longer before the end comes, so that
            // it finds them at a different point of their work (on purpose; nothing is
            // waited for).
            std::this_thread::sleep_for(std::chrono::milliseconds(round * 5));
        }
        sounder.reset();
    }
    // And a sounder destroyed at once, before its thread has done anything.
    for (int round = 0; round < 15; ++round)
        GenericFileSounder quick;
}

} // namespace
