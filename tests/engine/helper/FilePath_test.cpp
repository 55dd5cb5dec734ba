/*
 * Checks how FilePath takes a path apart, joins it and asks the disk about it. The splitting and
 * joining tests work on text alone, with paths written with "/" and turned to the system's
 * separator by native(), so one table serves each platform. The extension and entry tests first
 * build a real folder through TempDir, because some of their answers depend on what lies there. An
 * empty path stands for nothing: it does not exist, is no folder and has no extension.
 */
#include "helper/FilePath.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>

using testsupport::TempDir;

namespace {
// The paths below are written with "/"; this system's own separator stands in for it.
std::wstring native(std::wstring path) {
    for (wchar_t& c : path)
        if (c == L'/')
            c = FilePath::separator();
    return path;
}
} // namespace

TEST(FilePath, SplitsPathsIntoFolderNameAndExtension) {
    struct Case {
        const wchar_t* path;
        const wchar_t* parent;
        const wchar_t* name;
        const wchar_t* stem;
    };
    // A path without a separator is its own parent, so Music.ogg gives Music.ogg there and not an
    // empty string. The stem ends at the last dot of the name: a/b.c/a.b.ogg gives a.b, and the
    // dot in the folder b.c plays no part.
    const Case cases[] = {
        {L"/usr/share/fonts/Janitor.ttf", L"/usr/share/fonts", L"Janitor.ttf", L"Janitor"},
        {L"Music.ogg", L"Music.ogg", L"Music.ogg", L"Music"},
        {L"a/b.c/a.b.ogg", L"a/b.c", L"a.b.ogg", L"a.b"},
        {L"fonts/", L"fonts", L"", L""},
        {L"noextension", L"noextension", L"noextension", L"noextension"},
    };
    for (const Case& c : cases) {
        FilePath path(native(c.path));
        EXPECT_EQ(path.getParent().str(), native(c.parent)) << c.path;
        EXPECT_EQ(path.getFileName(), c.name) << c.path;
        EXPECT_EQ(path.getFileNameWithoutExtension(), c.stem) << c.path;
    }
}

TEST(FilePath, JoinAlwaysAddsOneSeparator) {
    EXPECT_EQ(FilePath(native(L"/home/me")).join(L"x.txt").str(), native(L"/home/me/x.txt"));
    EXPECT_EQ(FilePath(native(L"/home/me/")).join(L"x.txt").str(), native(L"/home/me//x.txt"));
}

TEST(FilePath, ExtensionOfFilesFoldersAndMissingPaths) {
    TempDir dir("ext");
    testsupport::writeBytes(dir.file("Music.ogg"), "x");
    EXPECT_EQ(dir.filePath().join(L"Music.ogg").getExtension(), L"ogg");
    EXPECT_EQ(dir.filePath().join(L"Missing.ogg").getExtension(), L"ogg"); // computed all the same
    EXPECT_EQ(dir.filePath().getExtension(), L"");                         // a folder has none
    EXPECT_EQ(FilePath().getExtension(), L"");
}

TEST(FilePath, ExistsIsDirectoryAndEntries) {
    TempDir dir("entries");
    FilePath root = dir.filePath();
    EXPECT_TRUE(root.exists());
    EXPECT_TRUE(root.isDirectory());
    EXPECT_EQ(root.getNumEntries(), 0);
    EXPECT_FALSE(FilePath().exists());
    EXPECT_FALSE(FilePath().isDirectory());
    EXPECT_FALSE(root.join(L"nothing").isDirectory());

    testsupport::writeBytes(dir.file("a.png"), "a");
    testsupport::writeBytes(dir.file(".hidden"), "b");
    ASSERT_TRUE(root.join(L"sub").createDirectory());
    EXPECT_FALSE(root.join(L"sub").createDirectory());          // already there
    EXPECT_FALSE(root.join(L"x").join(L"y").createDirectory()); // parent missing

    EXPECT_EQ(root.getNumEntries(), 3);
    std::vector<std::wstring> names;
    for (int i = 0; i < 3; ++i)
        names.push_back(root.getEntry(i).getFileName());
    // The order in which a system lists a folder is not fixed, so the names are sorted before they
    // are compared.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::wstring>{L".hidden", L"a.png", L"sub"}));
    // With three entries the valid indexes are 0 to 2; one outside them gives the empty path.
    EXPECT_EQ(root.getEntry(3).str(), L"");
    EXPECT_EQ(root.getEntry(-1).str(), L"");
    EXPECT_EQ(root.join(L"a.png").getNumEntries(), 0);
}
