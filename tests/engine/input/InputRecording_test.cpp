// Recordings as a player's machine may leave them: a full disk while recording, a name
// already taken, and files to replay that hold little or nothing usable.
#include "input/InputRecording.h"

#include "helper/DebugFile.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <vector>

using testsupport::readBytes;
using testsupport::TempDir;
using testsupport::writeBytes;

namespace {

std::wstring widen(const std::string& s) {
    std::wstring w;
    UTF8File::tryCharToWstring(s, w);
    return w;
}

size_t count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// The log written since `before` was taken.
std::string loggedSince(const std::string& before) {
    return testsupport::newestDebugLog().substr(before.size());
}

} // namespace

// A disk that fills up mid-voyage (here: a limit on file sizes, set a little above what
// the debug log holds so the log itself goes on) stops the recording with a log line, and
// the file keeps only whole lines, so it still replays.
TEST(InputRecorder, AFullDiskStopsTheRecordingAtItsLastWholeLine) {
    DebugFile::instance().setActive(true);
    TempDir dir("recorderFull");
    const std::string before = testsupport::newestDebugLog();
    const rlim_t limit = before.size() + 16384;
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    small.rlim_cur = limit;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    {
        InputRecorder recorder(widen(dir.file("voyage.rec")), 4242);
        for (unsigned long step = 0; step < 100000 && !recorder.hasFailed(); ++step)
            recorder.record({1, step}, InputCall::key(true, L"P1Right", L"CursorRight", 0).toText());
        EXPECT_TRUE(recorder.hasFailed());
    }
    setrlimit(RLIMIT_FSIZE, &old);
    const std::string recording = readBytes(dir.file("voyage.rec"));
    ASSERT_FALSE(recording.empty());
    EXPECT_LE(recording.size(), limit);
    EXPECT_EQ(recording.back(), '\n');
    InputReplay replay(widen(dir.file("voyage.rec")));
    EXPECT_TRUE(replay.isLoaded());
    EXPECT_EQ(replay.getSeed(), 4242u);
    EXPECT_NE(loggedSince(before).find("InputRecorder: Could not write to "), std::string::npos);
}

// Recording twice under one name keeps both voyages; a link or a pipe at the name is
// neither followed nor waited on.
TEST(InputRecorder, NeverReplacesWhatIsAtItsName) {
    TempDir dir("recorderName");
    writeBytes(dir.file("voyage.rec"), "the first voyage");
    std::filesystem::create_symlink(dir.file("elsewhere.txt"), dir.file("voyage-2.rec"));
    ASSERT_EQ(mkfifo(dir.file("voyage-3.rec").c_str(), 0600), 0);
    {
        InputRecorder recorder(widen(dir.file("voyage.rec")), 7);
        EXPECT_FALSE(recorder.hasFailed());
        EXPECT_EQ(recorder.getPath(), widen(dir.file("voyage-4.rec")));
    }
    EXPECT_EQ(readBytes(dir.file("voyage.rec")), "the first voyage");
    EXPECT_FALSE(std::filesystem::exists(dir.file("elsewhere.txt")));
    EXPECT_NE(readBytes(dir.file("voyage-4.rec")).find("seed 7\n"), std::string::npos);
    EXPECT_EQ(InputRecorder::numberedName(L"/a.b/voyage", 2), L"/a.b/voyage-2");
    EXPECT_EQ(InputRecorder::numberedName(L"/home/.rec", 3), L"/home/.rec-3");
}

// A file with no usable input is not replayed (the player keeps the keyboard), whatever it
// is; none of them blocks or is read without end.
TEST(InputReplay, RefusesWhatHoldsNoInput) {
    TempDir dir("replayUnusable");
    writeBytes(dir.file("empty"), "");
    writeBytes(dir.file("bom"), "\xEF\xBB\xBF");
    std::string junk;
    for (int i = 0; i < 4096; ++i)
        junk += static_cast<char>((i * 7919 + 13) % 256);
    writeBytes(dir.file("junk"), junk);
    writeBytes(dir.file("seedOnly"),
               "# Saltmarrow input recording\nseed 5\n1\t2\tchangeState\tGamePlayState\n");
    std::filesystem::create_directory(dir.file("folder"));
    ASSERT_EQ(mkfifo(dir.file("pipe").c_str(), 0600), 0);
    for (const std::string& path :
         {dir.file("empty"), dir.file("bom"), dir.file("junk"), dir.file("seedOnly"), dir.file("folder"),
          dir.file("pipe"), std::string("/dev/zero")}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(InputReplay(widen(path)).isLoaded());
    }
}

// A damaged recording does not flood the log: a few skipped lines are named (with their
// numbers, undecodable ones too), the rest counted, and the count of inputs survives.
TEST(InputReplay, DamagedLinesAreSummarisedAndTheInputsCounted) {
    DebugFile::instance().setActive(true);
    TempDir dir("replayDamaged");
    std::string text = "# Saltmarrow input recording\nseed "
                       "1\n1\t0\tkeyDown\tAction\tSpace\t0\n\xC3\x28\n1\t1\tjoystickAxis\n";
    for (int i = 0; i < 5000; ++i)
        text += "not an input\n";
    writeBytes(dir.file("damaged.rec"), text);
    const std::string before = testsupport::newestDebugLog();
    InputReplay replay(widen(dir.file("damaged.rec")));
    EXPECT_TRUE(replay.isLoaded());
    const std::string log = loggedSince(before);
    EXPECT_NE(log.find("InputReplay: Skipped line 4 of "), std::string::npos) << log;
    EXPECT_NE(log.find(": not valid UTF-8."), std::string::npos);
    EXPECT_EQ(count(log, "InputReplay: Skipped line "), size_t(InputReplay::maxSkipsLogged));
    EXPECT_NE(log.find("InputReplay: Skipped " + std::to_string(5002 - InputReplay::maxSkipsLogged) +
                       " more lines of "),
              std::string::npos)
        << log.substr(log.size() > 2000 ? log.size() - 2000 : 0);
    EXPECT_NE(log.find("InputReplay: Replaying 1 inputs from "), std::string::npos);
    EXPECT_EQ(log.find("charToWstring"), std::string::npos);
}

// A line of 16 KB or more (a key name pasted in by the megabyte) is skipped alone: the inputs
// after it, a last one without its line break too, still replay, and the log says which.
TEST(InputReplay, AnOverlongLineIsSkippedAndTheRestReplayed) {
    DebugFile::instance().setActive(true);
    TempDir dir("replayOverlong");
    const std::string huge = "1\t1\tkeyDown\tAction\t" + std::string(100000, 'q') + "\t0";
    const std::string inputs[] = {"1\t2\tmouseWheel\tup", "1\t3\tmouseWheel\tdown"};
    for (const std::string& text : {"seed 1\n" + huge + "\n" + inputs[0] + "\n" + inputs[1] + "\n",
                                    "seed 1\n" + inputs[0] + "\n" + huge + "\n" + inputs[1],
                                    "seed 1\n" + inputs[0] + "\n" + inputs[1] + "\n" + huge}) {
        writeBytes(dir.file("overlong.rec"), text);
        const std::string before = testsupport::newestDebugLog();
        InputReplay replay(widen(dir.file("overlong.rec")));
        const std::string log = loggedSince(before);
        EXPECT_TRUE(replay.isLoaded()) << log;
        EXPECT_NE(log.find("InputReplay: Replaying 2 inputs from "), std::string::npos) << log;
        EXPECT_NE(log.find("16 KB or more"), std::string::npos) << log;
    }
}

// Memory stays bounded however long the file: past the cap the rest is left, and said so.
TEST(InputReplay, KeepsAtMostMaxEntriesInputs) {
    DebugFile::instance().setActive(true);
    TempDir dir("replayLong");
    std::string text = "seed 1\n";
    text.reserve(InputReplay::maxEntries * 14);
    for (size_t i = 0; i <= InputReplay::maxEntries; ++i)
        text += "1\t" + std::to_string(i) + "\tmouseWheel\tup\n";
    writeBytes(dir.file("long.rec"), text);
    const std::string before = testsupport::newestDebugLog();
    InputReplay replay(widen(dir.file("long.rec")));
    const std::string log = loggedSince(before);
    EXPECT_NE(log.find("holds more than " + std::to_string(InputReplay::maxEntries) + " inputs"),
              std::string::npos);
    EXPECT_NE(log.find("Replaying " + std::to_string(InputReplay::maxEntries) + " inputs"),
              std::string::npos);
}
