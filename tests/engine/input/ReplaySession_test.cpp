// The run's replay and recording as the environment asks for them: replayed inputs handed out
// at their moments, the replay's speed, the run's seed, and what a recording keeps.
#include "input/ReplaySession.h"

#include "helper/DebugFile.h"
#include "input/RunSeed.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using testsupport::readBytes;
using testsupport::TempDir;
using testsupport::writeBytes;

namespace {

// The path of a file in the folder, as the environment would give it.
std::wstring pathIn(const TempDir& dir, const wchar_t* name) {
    return dir.filePath().join(name).str();
}

// A session on a clock the test moves by hand.
struct Session {
    InputMoment now;
    ReplaySession session{[this] { return now; }};
    std::vector<std::wstring> delivered;
    bool quitRequested = false;

    void deliverDue() {
        session.deliverDue([this](const InputCall& call) { delivered.push_back(call.toText()); },
                           quitRequested);
    }
};

} // namespace

TEST(ReplaySession, HandsOutEachReplayedInputAtItsMomentAndThenTheKeysBack) {
    TempDir dir("replay-session-moments");
    writeBytes(dir.file("voyage.rec"), "# Saltmarrow input recording\nseed 9\n"
                                       "0\t5\tmouseWheel\tup\n"
                                       "1\t0\tmouseWheel\tdown\n"
                                       "1\t2\tkeyDown\tAction\tSpace\t0\n");
    DebugFile::instance().setActive(true);
    Session s;
    s.session.start({pathIn(dir, L"voyage.rec"), std::nullopt, ""});
    ASSERT_TRUE(s.session.isReplaying());
    EXPECT_FALSE(s.session.isRecording());
    EXPECT_EQ(runSeed(), std::optional<uint32_t>(9u)); // the recorded world

    struct Step {
        InputMoment now;
        size_t deliveredSoFar;
    };
    for (const Step& step :
         {Step{{0, 4}, 0}, Step{{0, 5}, 1}, Step{{0, 6}, 1}, Step{{1, 0}, 2}, Step{{1, 1}, 2}}) {
        s.now = step.now;
        s.deliverDue();
        EXPECT_EQ(s.delivered.size(), step.deliveredSoFar) << step.now.state << " " << step.now.step;
    }
    EXPECT_TRUE(s.session.isReplaying());
    s.now = {1, 2};
    s.deliverDue();
    ASSERT_EQ(s.delivered.size(), 3u);
    EXPECT_EQ(s.delivered[0], L"mouseWheel\tup");
    EXPECT_EQ(s.delivered[2], L"keyDown\tAction\tSpace\t0");
    // Finished without a quit: the player has the game again.
    EXPECT_FALSE(s.session.isReplaying());
    EXPECT_FALSE(s.quitRequested);
    EXPECT_EQ(s.session.getSpeed(), 1);
    EXPECT_NE(testsupport::newestDebugLog().find("SDL2.0Application: The player has the keyboard again."),
              std::string::npos);
}

TEST(ReplaySession, ARecordedQuitEndsTheGame) {
    TempDir dir("replay-session-quit");
    writeBytes(dir.file("voyage.rec"), "seed 3\n0\t1\tmouseWheel\tup\n0\t1\tquit\n");
    Session s;
    s.session.start({pathIn(dir, L"voyage.rec"), std::nullopt, ""});
    s.now = {0, 1};
    s.deliverDue();
    EXPECT_EQ(s.delivered.size(), 1u);
    EXPECT_TRUE(s.quitRequested);
    EXPECT_FALSE(s.session.isReplaying());
}

TEST(ReplaySession, TheSpeedIsAWholeNumberFromOneToTheMostWhileReplaying) {
    TempDir dir("replay-session-speed");
    writeBytes(dir.file("voyage.rec"), "seed 3\n5\t0\tmouseWheel\tup\n");
    struct Case {
        const char* text;
        int speed;
    };
    const Case cases[] = {{"", 1},   {"1", 1}, {"4", 4},  {"16", 16},
                          {"17", 1}, {"0", 1}, {"-2", 1}, {"fast", 1}};
    for (const Case& c : cases) {
        Session s;
        s.session.start({pathIn(dir, L"voyage.rec"), std::nullopt, c.text});
        EXPECT_EQ(s.session.getSpeed(), c.speed) << c.text;
    }
    // Nothing to replay (a file with no input), nothing to speed up.
    writeBytes(dir.file("empty.rec"), "seed 3\n");
    Session s;
    s.session.start({pathIn(dir, L"empty.rec"), std::nullopt, "4"});
    EXPECT_FALSE(s.session.isReplaying());
    EXPECT_EQ(s.session.getSpeed(), 1);
}

TEST(ReplaySession, ARecordingKeepsTheInputsStateChangesAndQuitAtTheirMoments) {
    TempDir dir("replay-session-record");
    Session s;
    s.session.start({std::nullopt, pathIn(dir, L"voyage.rec"), ""});
    ASSERT_TRUE(s.session.isRecording());
    EXPECT_FALSE(s.session.isReplaying());
    // Without a seed given or replayed, one is chosen for the recording and the run.
    ASSERT_TRUE(runSeed().has_value());
    s.now = {0, 3};
    s.session.inputDelivered(InputCall::key(true, L"Action", L"Space", 0));
    s.session.stateChanging(L"TitleScreen");
    s.now = {1, 7};
    s.session.quitAsked();
    // (UTF-8 text, marked as such.)
    EXPECT_EQ(readBytes(dir.file("voyage.rec")),
              "\xEF\xBB\xBF# Saltmarrow input recording\nseed " + std::to_string(*runSeed()) +
                  "\n0\t3\tkeyDown\tAction\tSpace\t0\n0\t3\tchangeState\tTitleScreen\n1\t7\tquit\n");
}
