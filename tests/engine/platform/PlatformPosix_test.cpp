// The POSIX side of the platform layer, seen through FilePath and UTF8File: the folders the
// environment names, files that are no files (pipes, devices, a full disk) and settings
// files kept behind symbolic links. The Windows side has PlatformWindows_test.cpp.
#include "helper/DebugFile.h"
#include "helper/FilePath.h"
#include "helper/UTF8File.h"
#include "platform/Platform.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>

using testsupport::readBytes;
using testsupport::TempDir;

namespace {
std::wstring widen(const std::string& s) {
    std::wstring w;
    UTF8File::tryCharToWstring(s, w);
    return w;
}
} // namespace

TEST(FilePath, PlatformFoldersFollowTheEnvironment) {
    const char* home = std::getenv("HOME");
    ASSERT_NE(home, nullptr);
    std::string oldXdg = std::getenv("XDG_CONFIG_HOME") ? std::getenv("XDG_CONFIG_HOME") : "";

    setenv("XDG_CONFIG_HOME", "/somewhere/config", 1);
    EXPECT_EQ(FilePath::getAppDataDir().str(), L"/somewhere/config");
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(FilePath::getAppDataDir().toUtf8(), std::string(home) + "/.config");
    // A relative one is ignored, as the XDG rules ask, and the caller hears why.
    setenv("XDG_CONFIG_HOME", "relative/config", 1);
    std::string ignored;
    EXPECT_EQ(platform::appDataDir(&ignored), std::string(home) + "/.config");
    EXPECT_EQ(ignored, "XDG_CONFIG_HOME \"relative/config\" (not an absolute path)");
    setenv("XDG_CONFIG_HOME", oldXdg.c_str(), 1);

    EXPECT_EQ(FilePath::getHomeDir().toUtf8(), home);
    FilePath exeDir = FilePath::getExecutableDir();
    EXPECT_TRUE(exeDir.isDirectory());
    EXPECT_TRUE(exeDir.join(L"PlatformPosix_test").exists());
    EXPECT_FALSE(FilePath::getSystemFontDirs().empty());
}

// A full disk and files that are no files: each is reported, nothing waits or runs on.
TEST(UTF8File, AFullDiskAndFilesThatAreNoFilesAreReported) {
    DebugFile::instance().setActive(true);
    const std::string before = testsupport::newestDebugLog();
    UTF8File full(L"/dev/full");
    full.write(L"a line\n", true);
    EXPECT_TRUE(full.hasFailed());
    EXPECT_NE(
        testsupport::newestDebugLog().find("UTF8File: Could not write to file: /dev/full", before.size()),
        std::string::npos);

    TempDir dir("notFiles");
    ASSERT_EQ(mkfifo(dir.file("pipe").c_str(), 0600), 0);
    std::filesystem::create_directory(dir.file("folder"));
    for (const std::string& path : {dir.file("pipe"), dir.file("folder"), std::string("/dev/zero")}) {
        SCOPED_TRACE(path);
        UTF8File file(widen(path));
        std::wstring line;
        EXPECT_TRUE(file.readLine(line));
        EXPECT_TRUE(file.hasFailed());
    }
}

// A settings file that is a link (a dotfiles manager keeps the real one elsewhere) stays a
// link, and the file it points to is written.
TEST(UTF8File, WholeFileWriteFollowsLinks) {
    TempDir dir("whole-links");
    // A link to a file not made yet, relative, through a second link.
    std::filesystem::create_directories(dir.file("dotfiles"));
    std::filesystem::create_symlink("dotfiles/saltmarrow.txt", dir.file("middle"));
    std::filesystem::create_symlink("middle", dir.file("linked.txt"));
    ASSERT_TRUE(UTF8File::writeWholeFile(dir.filePath().join(L"linked.txt"), L"-m 1\n"));
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file("linked.txt")));
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file("middle")));
    EXPECT_EQ(readBytes(dir.file("dotfiles/saltmarrow.txt")), "\xEF\xBB\xBF-m 1\n");
    // And to an existing file, by absolute path.
    std::filesystem::create_symlink(dir.file("dotfiles/saltmarrow.txt"), dir.file("absolute.txt"));
    ASSERT_TRUE(UTF8File::writeWholeFile(dir.filePath().join(L"absolute.txt"), L"-m 0\n"));
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file("absolute.txt")));
    EXPECT_EQ(readBytes(dir.file("dotfiles/saltmarrow.txt")), "\xEF\xBB\xBF-m 0\n");
}
