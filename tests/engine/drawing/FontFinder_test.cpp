/*
 * Lays out small font folders on disk and checks which file, if any, the search returns for a face
 * name. Most tests pass folders under a TempDir to findFontFileIn or findPlainFontFileIn, so the
 * fonts installed on the machine play no part. The last test calls findFontFile instead, which
 * looks in the real folders, and writes into the font folder under HOME. The files put there hold
 * the word "font" rather than font data, so a match rests on path and name alone.
 */
#include "drawing/FontFinder.h"

#include "helper/UTF8File.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::wstring wide(const std::string& s) {
    std::wstring out;
    UTF8File::tryCharToWstring(s, out);
    return out;
}

// Makes the missing parent folders first, so a test can name a deep path in one step.
void putFont(const std::string& path) {
    fs::create_directories(fs::path(path).parent_path());
    testsupport::writeBytes(path, "font");
}

struct FinderCase {
    // Serves as the test's parameter name and as part of the temp folder's name, so it must be
    // unique and made of characters gtest accepts in a name.
    const char* name;
    std::vector<std::string> files; // relative to the temp folder; a trailing '/' makes a folder
    std::string expected;           // relative path, or "" for none
};

class FontFinderTable : public ::testing::TestWithParam<FinderCase> {};

// Two system folders (sys1, sys2) and the game's folder (game), searched as findFontFile does.
TEST_P(FontFinderTable, FindsTheFaceInPrecedenceOrder) {
    const FinderCase& c = GetParam();
    testsupport::TempDir dir(std::string("fontfinder-") + c.name);
    for (const std::string& file : c.files) {
        fs::path path = fs::path(dir.path()) / file;
        // back() needs a non-empty entry. The folder form lets a case put a directory exactly
        // where a font file would match.
        if (file.back() == '/') {
            fs::create_directories(path);
        } else {
            fs::create_directories(path.parent_path());
            testsupport::writeBytes(path.string(), "font");
        }
    }
    const FilePath root = dir.filePath();
    // No case creates "absent", so every case also checks that a missing system folder is passed
    // over.
    const std::vector<FilePath> systemDirs{root.join(L"sys1"), root.join(L"sys2"), root.join(L"absent")};
    const std::wstring found = findFontFileIn(L"Janitor", systemDirs, root.join(L"game"));
    // The empty result is compared apart, because the root joined with nothing would still be a
    // path.
    EXPECT_EQ(found, c.expected.empty() ? std::wstring() : root.join(wide(c.expected)).str());
}

// The order these cases fix: .ttf in the system folders as listed, then .ttf in the game folder,
// then .otf in the same order. So sys1/Janitor.otf loses to game/Janitor.ttf although a system
// folder otherwise wins. Inside one system folder depth decides: z/Janitor.ttf beats
// a/b/Janitor.ttf even though "a" sorts first.
INSTANTIATE_TEST_SUITE_P(
    FontFinder, FontFinderTable,
    ::testing::Values(
        FinderCase{"GameFolderOnly", {"game/Janitor.ttf", "sys1/Other.ttf"}, "game/Janitor.ttf"},
        FinderCase{"SystemFolderWinsAndIsSearchedDeep",
                   {"game/Janitor.ttf", "sys2/truetype/janitor/Janitor.ttf"},
                   "sys2/truetype/janitor/Janitor.ttf"},
        FinderCase{"FirstSystemFolderWins", {"sys2/Janitor.ttf", "sys1/x/Janitor.ttf"}, "sys1/x/Janitor.ttf"},
        FinderCase{"ShallowestMatchInAFolderWins",
                   {"sys1/a/b/Janitor.ttf", "sys1/z/Janitor.ttf"},
                   "sys1/z/Janitor.ttf"},
        FinderCase{
            "TrueTypeBeforeOpenTypeEverywhere", {"sys1/Janitor.otf", "game/Janitor.ttf"}, "game/Janitor.ttf"},
        FinderCase{"SystemOpenType", {"sys2/o/Janitor.otf", "game/Janitor.otf"}, "sys2/o/Janitor.otf"},
        FinderCase{"GameOpenType", {"game/Janitor.otf"}, "game/Janitor.otf"},
        FinderCase{"NamesAreCaseSensitive", {"sys1/janitor.ttf", "game/JANITOR.ttf"}, ""},
        FinderCase{"AFolderIsNotAFontFile", {"sys1/Janitor.ttf/", "game/Janitor.otf"}, "game/Janitor.otf"},
        FinderCase{"GameFolderIsNotSearchedDeep", {"game/sub/Janitor.ttf"}, ""},
        FinderCase{"Nothing", {}, ""}),
    [](const ::testing::TestParamInfo<FinderCase>& info) { return std::string(info.param.name); });

TEST(FontFinder, SymlinkLoopInAFontFolderDoesNotTrapTheSearch) {
    testsupport::TempDir dir("fontfinder-loop");
    fs::create_directories(dir.path() + "/sys/a");
    // The link leads back to its own grandparent, so a search that followed it would go through
    // a/loop/a/loop without end.
    fs::create_directory_symlink(dir.path() + "/sys", dir.path() + "/sys/a/loop");
    // The font lies outside sys, in the folder passed as the game's, so it can be found only once
    // the search of sys has ended.
    testsupport::writeBytes(dir.file("Janitor.ttf"), "font");
    const FilePath root = dir.filePath();
    EXPECT_EQ(findFontFileIn(L"Janitor", {root.join(L"sys")}, root), root.join(L"Janitor.ttf").str());
}

TEST(FontFinder, FaceNamesWithASeparatorOrNothingFindNothing) {
    testsupport::TempDir dir("fontfinder-names");
    fs::create_directories(dir.path() + "/game");
    // Put one level above the game folder, where "../Janitor" would reach it: the empty result
    // shows the name is refused, not merely unmatched.
    testsupport::writeBytes(dir.file("Janitor.ttf"), "font");
    const FilePath game = dir.filePath().join(L"game");
    EXPECT_EQ(findFontFileIn(L"../Janitor", {}, game), L"");
    EXPECT_EQ(findFontFileIn(L"", {}, game), L"");
}

// The game ships the face under a name of its own; a system that has the same font from a
// package keeps it under its makers' name, found when the game's copy is missing.
TEST(FontFinder, TheFaceInstalledUnderItsOwnNameStandsInForTheGamesCopy) {
    testsupport::TempDir dir("fontfinder-installed");
    const FilePath root = dir.filePath();
    const std::vector<FilePath> systemDirs{root.join(L"sys1"), root.join(L"sys2")};
    putFont(dir.file("sys2/truetype/breip/Breip.ttf"));
    EXPECT_EQ(findFontFileIn(L"Janitor", systemDirs, root.join(L"game"), {L"Breip"}),
              root.join(L"sys2").join(L"truetype").join(L"breip").join(L"Breip.ttf").str());
    EXPECT_EQ(findFontFileIn(L"Janitor", systemDirs, root.join(L"game")), L"");
    // Alternative names obey the same rule about separators: seen from the game folder, this one
    // would lead to the very file just written.
    EXPECT_EQ(findFontFileIn(L"Janitor", systemDirs, root.join(L"game"), {L"../sys2/truetype/breip/Breip"}),
              L"");
    putFont(dir.file("game/Janitor.ttf"));
    // The asked-for name is tried in the game folder as well before any alternative, so the game's
    // copy beats a Breip in a system folder.
    EXPECT_EQ(findFontFileIn(L"Janitor", systemDirs, root.join(L"game"), {L"Breip"}),
              root.join(L"game").join(L"Janitor.ttf").str());
}

TEST(FontFinder, APlainFaceIsFoundForTextWhoseFontIsNowhere) {
    testsupport::TempDir dir("fontfinder-plain");
    const FilePath root = dir.filePath();
    const std::vector<FilePath> systemDirs{root.join(L"sys")};
    EXPECT_EQ(findPlainFontFileIn(systemDirs), L"");
    putFont(dir.file("sys/msttcorefonts/arial.ttf"));
    EXPECT_EQ(findPlainFontFileIn(systemDirs),
              root.join(L"sys").join(L"msttcorefonts").join(L"arial.ttf").str());
    // arial.ttf stays in place, so the next result shows a preference between the two faces and
    // not just which one is present.
    putFont(dir.file("sys/truetype/dejavu/DejaVuSans.ttf"));
    EXPECT_EQ(findPlainFontFileIn(systemDirs),
              root.join(L"sys").join(L"truetype").join(L"dejavu").join(L"DejaVuSans.ttf").str());
}

// The real folders: nothing called Janitor.ttf is installed on the system, so the copy the
// build put beside the executables is found; one in the user's font folder takes precedence.
TEST(FontFinder, FindsTheJournalFontBesideTheExecutableUnlessTheUserHasOne) {
    const std::wstring shipped = FilePath::getExecutableDir().join(L"fonts").join(L"Janitor.ttf").str();
    ASSERT_TRUE(FilePath(shipped).exists()) << "the build did not copy fonts/Janitor.ttf";
    EXPECT_EQ(findFontFile(L"Janitor"), shipped);

    const char* home = std::getenv("HOME");
    ASSERT_NE(home, nullptr);
    const std::string userFonts = std::string(home) + "/.local/share/fonts";
    fs::create_directories(userFonts + "/handwriting");
    testsupport::writeBytes(userFonts + "/handwriting/Janitor.ttf", "font");
    EXPECT_EQ(findFontFile(L"Janitor"), wide(userFonts + "/handwriting/Janitor.ttf"));
    testsupport::removeAll(userFonts);
    // The answer follows the disk from call to call: the user's copy was found once written, and
    // the shipped one again after its removal, so a remembered result would fail here.
    EXPECT_EQ(findFontFile(L"Janitor"), shipped);
    EXPECT_EQ(findFontFile(L"NoSuchFaceAnywhere"), L"");
}

} // namespace
