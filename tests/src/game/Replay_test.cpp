// ctest-label: display
// ctest-display: own
// A voyage recorded with SALTMARROW_RECORD and played again with SALTMARROW_REPLAY comes
// out the same: the same inputs reach the same states at the same update steps, the states
// change at the same steps, and the voyage ends where it ended.
#include "support/ProcessRunner.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using testsupport::newestDebugLog;
using testsupport::occurrences;
using testsupport::ProcessRunner;

namespace {

std::string home() {
    return std::getenv("HOME");
}

// The recording's lines from the title screen on (the loading screen lasts as long as the
// machine takes, so its step count is its own).
std::vector<std::string> afterLoading(const std::string& recording) {
    std::vector<std::string> lines;
    std::istringstream in(recording);
    std::string line;
    while (std::getline(in, line))
        if (!line.empty() && line[0] != '#' && line.rfind("0\t", 0) != 0)
            lines.push_back(line);
    return lines;
}

// What the log says about how the voyage ended.
std::string voyageEnd(const std::string& log) {
    size_t at = log.find("GamePlayState: Voyage ended: ");
    return at == std::string::npos ? std::string() : log.substr(at, log.find('\n', at) - at);
}

// Keys to this game's own window (found by its process), never another test's. key() answers
// once the game has taken every one of them: the recording is written as the inputs come, and a
// key's release is its last line there.
void send(const ProcessRunner& game, const std::string& names) {
    std::system(("xdotool search --sync --pid " + std::to_string(game.processId()) +
                 " --name '^Saltmarrow$' windowfocus --sync key --delay 80 " + names)
                    .c_str());
}
bool key(const ProcessRunner& game, const std::string& recording, const std::string& names) {
    const size_t before = occurrences(testsupport::readBytes(recording), "\tkeyUp\t");
    const size_t count = occurrences(" " + names, " ");
    send(game, names);
    return testsupport::waitFor(
        60, [&] { return occurrences(testsupport::readBytes(recording), "\tkeyUp\t") >= before + count; });
}

// The player's pause between groups of keys, while the voyage sails on: what the recording
// holds besides the keys. A pause, not a wait for anything.
void pause(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

} // namespace

TEST(Replay, ARecordedVoyagePlaysBackToTheSameEnd) {
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no display";
    testsupport::removeAll(home() + "/.config");
    const std::string first = home() + "/voyage.rec";
    const std::string second = home() + "/replayed.rec";
    const std::vector<std::string> args = {"--window", "--debug", "-w", "640", "-h", "360", "--mute"};
    // A recording never replaces a file: those of an earlier run go first.
    testsupport::removeAll(first);
    testsupport::removeAll(second);

    // The player's run: a voyage with steering, the journal and mashing, back to the
    // title, and Escape there quits.
    testsupport::clearDebugLogs();
    {
        ProcessRunner game(args, {"SALTMARROW_RECORD=" + first, "SALTMARROW_SEED=4242"});
        ASSERT_TRUE(testsupport::waitFor(120, [] {
            return newestDebugLog().find("New state created: TitleScreen") != std::string::npos;
        })) << newestDebugLog();
        ASSERT_TRUE(key(game, first, "space")) << newestDebugLog();
        pause(1.5);
        ASSERT_TRUE(key(game, first, "Up Up Left j"));
        pause(0.7);
        ASSERT_TRUE(key(game, first, "j Right Down space z x c"));
        pause(0.7);
        ASSERT_TRUE(key(game, first, "Left Left Right space space"));
        pause(0.7);
        // Escape shuts the journal if the voyage has it open, then asks, then leaves for the
        // title (the loading screen's change to it is the first).
        auto titles = [&first] {
            return occurrences(testsupport::readBytes(first), "\tchangeState\tTitleScreen");
        };
        for (int tries = 0; tries < 5 && titles() < 2; ++tries)
            ASSERT_TRUE(key(game, first, "Escape"));
        ASSERT_EQ(titles(), 2u) << newestDebugLog();
        send(game, "Escape"); // quits: its release never reaches the recording
        ASSERT_EQ(game.wait(60), 0);
    }
    const std::string recordedLog = newestDebugLog();
    const std::string recording = testsupport::readBytes(first);
    EXPECT_NE(recording.find("seed 4242\n"), std::string::npos);
    EXPECT_NE(recording.find("\tchangeState\tGamePlayState\n"), std::string::npos) << recording;
    EXPECT_NE(recording.find("\tkeyDown\tJournal\tj\t0\n"), std::string::npos) << recording;

    // The replay, with no seed given and no key pressed: it ends by itself, and is
    // recorded again to compare.
    testsupport::clearDebugLogs();
    {
        ProcessRunner game(args, {"SALTMARROW_REPLAY=" + first, "SALTMARROW_RECORD=" + second});
        ASSERT_EQ(game.wait(180), 0) << newestDebugLog();
    }
    const std::string replayLog = newestDebugLog();
    EXPECT_NE(replayLog.find("Replaying with the recorded seed 4242."), std::string::npos);
    EXPECT_NE(replayLog.find("departures from the recording."), std::string::npos);
    EXPECT_NE(replayLog.find(" 0 departures from the recording."), std::string::npos) << replayLog;
    EXPECT_EQ(replayLog.find("The replay has gone its own way"), std::string::npos);
    const std::vector<std::string> recorded = afterLoading(recording);
    ASSERT_GT(recorded.size(), 10u);
    EXPECT_EQ(afterLoading(testsupport::readBytes(second)), recorded);
    // Hearts, ship position and lane, page progress and stars left, as the voyage ended.
    ASSERT_FALSE(voyageEnd(recordedLog).empty())
        << recordedLog.substr(recordedLog.size() > 4000 ? recordedLog.size() - 4000 : 0);
    EXPECT_EQ(voyageEnd(replayLog), voyageEnd(recordedLog));
}
