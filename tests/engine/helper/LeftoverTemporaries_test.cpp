#include "helper/LeftoverTemporaries.h"

#include "helper/DebugFile.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The id of a process that has ended (a child started and waited for).
std::string endedProcessId() {
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    int status = 0;
    waitpid(child, &status, 0);
    return std::to_string(child);
}

} // namespace

// A run killed while writing settings leaves "config.txt.tmp-<process>-<n>" beside the file;
// the next start removes it, and only it: the temporaries of a game still running, and files
// of the player's that merely look alike, stay.
TEST(LeftoverTemporaries, OnlyThoseOfEndedRunsAreRemoved) {
    DebugFile::instance().setActive(true);
    testsupport::TempDir dir("leftover-temporaries");
    const std::string ended = endedProcessId();
    const std::string running = std::to_string(getppid());
    const std::string own = std::to_string(getpid());
    const std::string left[] = {"config.txt.tmp-" + ended + "-1", "config.txt.tmp-" + ended + "-17"};
    const std::string kept[] = {"config.txt",
                                "config.txt.tmp",
                                "config.txt.tmp-" + running + "-1",
                                "config.txt.tmp-" + own + "-3",
                                "config.txt.tmp-" + ended + "-1.bak",
                                "config.txt.tmp-" + ended + "-",
                                "config.txt.tmp-x-1",
                                "keyconfig.txt.tmp-" + ended + "-1",
                                "my config.txt.tmp-" + ended + "-1"};
    for (const std::string& name : left)
        testsupport::writeBytes(dir.file(name), "-w 64");
    for (const std::string& name : kept)
        testsupport::writeBytes(dir.file(name), "mine");
    std::filesystem::create_directory(dir.file("config.txt.tmp-" + ended + "-2"));

    const std::string before = testsupport::newestDebugLog();
    const std::vector<FilePath> removed = removeLeftoverTemporaries(dir.filePath().join(L"config.txt"));
    EXPECT_EQ(removed.size(), 2u);
    for (const std::string& name : left)
        EXPECT_FALSE(std::filesystem::exists(dir.file(name))) << name;
    for (const std::string& name : kept)
        EXPECT_EQ(testsupport::readBytes(dir.file(name)), "mine") << name;
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("config.txt.tmp-" + ended + "-2")));
    const std::string log = testsupport::newestDebugLog().substr(before.size());
    EXPECT_NE(
        log.find("UTF8File: Removed " + dir.file(left[0]) + ", left by a run that ended while writing it."),
        std::string::npos)
        << log;
}
