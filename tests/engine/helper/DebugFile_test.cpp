#include "helper/DebugFile.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <regex>
#include <string>
#include <thread>

// Whether --debug is given is known only once the command line has been read; what was
// logged before then is written first when the log comes on, and dropped when it stays off.
TEST(DebugFile, StartUpMessagesAreDroppedWhenTheLogStaysOff) {
    EXPECT_EXIT(
        {
            LOG(L"before the command line");
            DebugFile::instance().endStartUp();
            DebugFile::instance().setActive(true);
            LOG(L"after it");
            std::string log = testsupport::newestDebugLog();
            DebugFile::instance().close(); // Windows deletes no open file
            std::remove(DebugFile::instance().getFilePath().toUtf8().c_str());
            std::exit(log.find("before the command line") == std::string::npos &&
                              log.find("after it") != std::string::npos
                          ? 0
                          : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(DebugFile, InactiveWritesNothingThenEntriesHaveTheirFormat) {
    // Under Wine every test shares one profile folder, so other tests' logs may lie there:
    // what counts is that logging while inactive adds nothing to any of them.
    const std::string before = testsupport::newestDebugLog();
    int earlyLine = __LINE__ + 1;
    LOG(L"before activation");
    EXPECT_EQ(testsupport::newestDebugLog(), before);

    DebugFile::instance().setActive(true);
    int line = __LINE__ + 1;
    LOG(L"SDL2.0Application: quit() called.");
    LOG(L"Width = " << 800 << L", scale " << 0.5f << ", narrow "
                    << "text" << L" \u00e9\u0175");

    // This run's own log: another test's log from the same second may carry a higher number
    // (under Wine the tests share one profile folder), so "the newest" could be the other's.
    std::string log = testsupport::readBytes(DebugFile::instance().getFilePath().toUtf8());
    auto entry = [](const std::string& text, int at) {
        return text + "\n\t\t\t\t\t\t\t\t\t\t(" + std::string(logSourcePath(__FILE__)) +
               "  line:" + std::to_string(at) + ")\n\n";
    };
    // Named from the source root, never by where the build machine keeps it.
    EXPECT_EQ(std::string(logSourcePath(__FILE__)), "tests/engine/helper/DebugFile_test.cpp");
    std::string expectedFirst = "\xEF\xBB\xBF" + entry("before activation", earlyLine) +
                                entry("SDL2.0Application: quit() called.", line);
    ASSERT_GE(log.size(), expectedFirst.size());
    EXPECT_EQ(log.substr(0, expectedFirst.size()), expectedFirst);
    EXPECT_NE(log.find("Width = 800, scale 0.5, narrow text \xC3\xA9\xC5\xB5\n"), std::string::npos);
}

TEST(DebugFile, FileNameIsTheStartTimeInSeconds) {
    EXPECT_EQ(DebugFile::fileNameFor(1765800000LL), L"VexleyDebugFile-1765800000.txt");
    std::wstring path = DebugFile::instance().getFilePath().str();
    EXPECT_TRUE(std::regex_match(path, std::wregex(L".*[/\\\\]VexleyDebugFile-[0-9]+(-[0-9]+)?\\.txt")));
    EXPECT_EQ(DebugFile::instance().getFilePath().getParent().str(), FilePath::getHomeDir().str());
}

// Two runs with --debug started in the same second: the second must not overwrite the
// first's log (nor a third the second's).
TEST(DebugFile, ARunInTheSameSecondWritesToTheNextNumber) {
    testsupport::TempDir dir("debugfile-same-second");
    const FilePath folder = dir.filePath();
    const FilePath first = DebugFile::claimFileIn(folder, 1765800000LL);
    EXPECT_EQ(first.str(), folder.join(L"VexleyDebugFile-1765800000.txt").str());
    testsupport::writeBytes(first.toUtf8(), "the first run's log");
    const FilePath second = DebugFile::claimFileIn(folder, 1765800000LL);
    EXPECT_EQ(second.str(), folder.join(L"VexleyDebugFile-1765800000-2.txt").str());
    EXPECT_EQ(DebugFile::claimFileIn(folder, 1765800000LL).str(),
              folder.join(L"VexleyDebugFile-1765800000-3.txt").str());
    EXPECT_EQ(testsupport::readBytes(first.toUtf8()), "the first run's log");
    EXPECT_TRUE(second.exists());
    // The next second starts again without a number.
    EXPECT_EQ(DebugFile::claimFileIn(folder, 1765800001LL).str(),
              folder.join(L"VexleyDebugFile-1765800001.txt").str());
}

// What a worker logs under a capture stays out of the log until the main thread writes it.
TEST(DebugFileCapture, WorkerLinesWaitForTheMainThread) {
    DebugFile::instance().setActive(true);
    std::wstring captured;
    std::thread worker([&captured] {
        LogCapture capture;
        LOG(L"from the worker");
        captured = capture.take();
    });
    worker.join();
    EXPECT_EQ(testsupport::newestDebugLog().find("from the worker"), std::string::npos);
    EXPECT_NE(captured.find(L"from the worker\n"), std::wstring::npos);
    LOG(L"main thread first");
    DebugFile::instance().writeCaptured(captured);
    const std::string log = testsupport::newestDebugLog();
    EXPECT_LT(log.find("main thread first"), log.find("from the worker"));
}
