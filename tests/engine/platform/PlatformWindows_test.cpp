// The Windows platform layer, run under Wine: the folders it names, the executable's path,
// folder listings, the system's error texts, and paths outside ASCII and the system's code
// page all the way through FilePath and UTF8File, and the settings files' line breaks.
#include "platform/Platform.h"

#include "helper/FilePath.h"
#include "helper/UTF8File.h"
#include "input/KeyManager.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

using testsupport::TempDir;

namespace {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string utf8(const std::wstring& wide) {
    std::string out;
    UTF8File::wstringToChar(wide, out, true);
    return out;
}

// A folder name in three scripts and beyond the 16-bit range (a surrogate pair in UTF-16).
const std::wstring nonAscii = L"Zo\u00eb \u6d77 \u0416 \U0001F30A";

} // namespace

TEST(PlatformWindows, NamesTheUsersFolders) {
    EXPECT_EQ(platform::pathSeparator(), '\\');
    EXPECT_EQ(std::wstring(platform::settingsLineBreak()), L"\r\n");
    // The shell's folders are the ones the system tells every program in its environment.
    EXPECT_EQ(platform::homeDir(), environment("USERPROFILE"));
    EXPECT_EQ(platform::appDataDir(), environment("APPDATA"));
    for (const std::string& folder : {platform::homeDir(), platform::appDataDir()})
        EXPECT_EQ(platform::entryKind(folder), platform::EntryKind::Directory) << folder;
    EXPECT_FALSE(platform::picturesDir().empty());

    const std::string drive = environment("SystemDrive");
    ASSERT_FALSE(drive.empty());
    EXPECT_EQ(platform::systemFontDirs(), std::vector<std::string>{drive + "\\Windows\\Fonts"});
    EXPECT_EQ(platform::entryKind(platform::systemFontDirs()[0]), platform::EntryKind::Directory);
}

TEST(PlatformWindows, KnowsTheExecutablesPath) {
    const std::string exe = platform::executablePath();
    ASSERT_GT(exe.size(), 4u);
    EXPECT_EQ(exe.substr(exe.rfind('\\') + 1), "PlatformWindows_test.exe");
    EXPECT_EQ(platform::entryKind(exe), platform::EntryKind::File);
    std::wstring wide;
    UTF8File::tryCharToWstring(exe, wide);
    EXPECT_EQ(FilePath::getExecutableDir().join(L"PlatformWindows_test.exe").str(), wide);
}

TEST(PlatformWindows, ListsCreatesAndReadsUnderNonAsciiNames) {
    TempDir dir("listing");
    const FilePath folder = dir.filePath().join(nonAscii);
    ASSERT_TRUE(folder.createDirectory());
    EXPECT_TRUE(folder.isDirectory());
    EXPECT_FALSE(folder.createDirectory()); // it is there now

    // Written and read back through the engine's own file classes.
    const FilePath file = folder.join(nonAscii + L".txt");
    {
        UTF8File out(file.str());
        out.write(nonAscii + L"\n", true);
    }
    std::wstring line;
    UTF8File in(file.str());
    in.readLine(line);
    EXPECT_EQ(line, nonAscii);
    EXPECT_TRUE(folder.join(L"sub").createDirectory());
    EXPECT_EQ(platform::createNewFile(folder.join(L".hidden").toUtf8()), platform::NewFile::Created);

    std::vector<std::string> names = platform::listDirectory(folder.toUtf8());
    std::sort(names.begin(), names.end());
    std::vector<std::string> expected{".hidden", "sub", utf8(nonAscii + L".txt")};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);
    EXPECT_EQ(folder.getNumEntries(), 3);
    EXPECT_EQ(platform::entryKind(file.toUtf8()), platform::EntryKind::File);
    EXPECT_TRUE(platform::listDirectory(folder.join(L"missing").toUtf8()).empty());
}

TEST(PlatformWindows, NewFilesNeverOpenWhatIsThere) {
    TempDir dir("newfile");
    const std::string path = utf8(dir.filePath().join(nonAscii + L".png").str());
    EXPECT_EQ(platform::createNewFile(path), platform::NewFile::Created);
    EXPECT_EQ(platform::createNewFile(path), platform::NewFile::Taken);
    EXPECT_EQ(platform::createNewFile(dir.path()), platform::NewFile::Taken); // a folder
    EXPECT_EQ(platform::createNewFile(dir.file("missing\\x.png")), platform::NewFile::Failed);
    EXPECT_FALSE(platform::lastErrorText().empty());

    // Unique names beside a file, and the atomic replace over it.
    const std::string first = platform::createUniqueFileBeside(path);
    const std::string second = platform::createUniqueFileBeside(path);
    ASSERT_FALSE(first.empty());
    EXPECT_NE(first, second);
    testsupport::writeBytes(utf8(dir.filePath().join(L"plain.txt").str()), "new");
    EXPECT_TRUE(platform::replaceFile(dir.file("plain.txt"), path));
    std::string text, error;
    EXPECT_TRUE(platform::readSmallFile(path, 16, text, error)) << error;
    EXPECT_EQ(text, "new");
    EXPECT_EQ(platform::entryKind(dir.file("plain.txt")), platform::EntryKind::None);
    EXPECT_TRUE(platform::removeFile(first));
    EXPECT_FALSE(platform::removeFile(first));
}

TEST(PlatformWindows, RefusesWhatIsNoFileWithTheSystemsWords) {
    TempDir dir("refuse");
    testsupport::writeBytes(dir.file("big.txt"), std::string(100, 'x'));
    struct Case {
        std::string path;
        std::string error; // what the error text holds; "" for the system's own words
    };
    const Case cases[] = {
        {dir.file("big.txt"), "larger than 10 bytes"},
        {dir.path(), "it is a folder"},
        {"NUL", ""},
        {dir.file("missing.txt"), ""},
    };
    for (const Case& c : cases) {
        std::string text, error;
        EXPECT_FALSE(platform::readSmallFile(c.path, 10, text, error)) << c.path;
        ASSERT_FALSE(error.empty()) << c.path;
        std::string whyNot;
        EXPECT_EQ(platform::isRegularFile(c.path, whyNot), c.path == dir.file("big.txt")) << c.path;
        if (!c.error.empty())
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        // The system's texts come without their line break and full stop: the log adds its own.
        EXPECT_NE(error.back(), '\n') << error;
        EXPECT_NE(error.back(), '.') << error;
    }
    std::string error;
    EXPECT_EQ(platform::entryKind(dir.file("missing.txt"), &error), platform::EntryKind::None);
    EXPECT_FALSE(error.empty());
}

TEST(PlatformWindows, SettingsFilesEndTheirLinesInCrLfAndReadBackWithout) {
    TempDir dir("settings");
    const FilePath path = dir.filePath().join(L"keyconfig.txt");
    {
        KeyManager keys(path);
        keys.addBinding(L"Journal", L"j", true);
        keys.addBinding(L"Action", L"Space", true);
    }
    EXPECT_EQ(testsupport::readBytes(utf8(path.str())), "\xEF\xBB\xBF"
                                                        "Action Space\r\n"
                                                        "Journal j\r\n");
    KeyManager keys(path);
    EXPECT_FALSE(keys.isFileMissing());
    std::vector<std::wstring> actions;
    keys.getActions(L"Space", actions);
    EXPECT_EQ(actions, std::vector<std::wstring>{L"Action"});
}
