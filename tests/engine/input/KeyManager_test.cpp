/*
 * Runs a KeyManager against real files in a temporary folder to check how key bindings are loaded,
 * completed with the game's defaults and saved. A typical test writes bytes to the file, builds a
 * manager on that path, adds the defaults and asks which actions an input name leads to. The order
 * matters: the file decides which actions still take defaults, so it has to be in place before the
 * manager is built, and a missing file is written by the time the manager is gone, so contents are
 * compared after its destruction. Messages are looked up in the debug log, which keeps growing
 * from case to case.
 */
#include "app/Application.h"
#include "input/KeyManager.h"
#include "helper/DebugFile.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

using testsupport::readBytes;
using testsupport::writeBytes;

namespace {

// The UTF-8 byte-order mark. A file the manager writes starts with it, while a file it reads may
// have it or not.
const std::string bom = "\xEF\xBB\xBF";

// What the game's settings register, in their order.
const wchar_t* const gameDefaults[][2] = {
    {L"P1Up", L"CursorUp"},     {L"P1Left", L"CursorLeft"}, {L"P1Right", L"CursorRight"},
    {L"P1Down", L"CursorDown"}, {L"Escape", L"Escape"},     {L"Action", L"Space"},
    {L"Action", L"z"},          {L"Laudanum", L"x"},        {L"SeaWater", L"c"},
    {L"Journal", L"j"},
};

// Passes the table on in its order, which matters for an action with two keys: "Action" arrives
// first with Space, then with z, and both have to be kept or both refused.
void addGameDefaults(KeyManager& keys) {
    for (const auto& binding : gameDefaults)
        keys.addBinding(binding[0], binding[1], true);
}

// The vector starts with a stale entry on purpose: a lookup that appended to its output instead of
// replacing it would fail every comparison, including those that expect no actions.
std::vector<std::wstring> actionsOf(const KeyManager& keys, const std::wstring& inputName) {
    std::vector<std::wstring> out{L"left over from an earlier event"};
    keys.getActions(inputName, out);
    return out;
}

using Actions = std::vector<std::wstring>;

// Keeps NUL bytes inside a literal, where building a string from a plain pointer would stop at the
// first one. N counts the literal's closing NUL, so N - 1 drops just that: "a\0b" has N = 4 and
// gives 3 bytes.
template <size_t N> std::string withNul(const char (&text)[N]) {
    return std::string(text, N - 1);
}

// Gives each test its own folder, named after the test, and the same file in two forms: a narrow
// string for the standard library and a FilePath for the manager. The file itself is not created,
// so a test that writes nothing sees a first run.
class KeyManagerTest : public ::testing::Test {
  protected:
    KeyManagerTest()
        : dir(::testing::UnitTest::GetInstance()->current_test_info()->name()),
          file(dir.file("keyconfig.txt")), path(dir.filePath().join(L"keyconfig.txt")) {
        // Many tests look for messages in the debug log, so it has to be on before a manager is
        // built.
        DebugFile::instance().setActive(true);
        // The settings folder is named after the game, as the game's settings name it.
        setApplicationName(L"Saltmarrow");
    }

    // Runs the game's part of one start-up and shut-down on the test's file.
    std::unique_ptr<KeyManager> startWithDefaults() {
        // Held by pointer so that a test can choose the moment of shut-down with reset() or the
        // end of a scope, and then look at what became of the file.
        auto keys = std::make_unique<KeyManager>(path);
        addGameDefaults(*keys);
        return keys;
    }

    // Declared before file and path because members are initialised in declaration order and both
    // are derived from it.
    testsupport::TempDir dir;
    std::string file;
    FilePath path;
};

TEST_F(KeyManagerTest, FirstRunWritesTheDefaultsToTheSettingsFolderSortedByInputName) {
    // A fresh account: not even the settings folder exists yet.
    std::string settings = dir.file("config-home");
    const char* oldXdg = std::getenv("XDG_CONFIG_HOME");
    // Copied because the setenv below may invalidate the text getenv returned. Afterwards oldXdg
    // serves only as a flag that tells an unset variable from an empty one.
    std::string savedXdg = oldXdg ? oldXdg : "";
    setenv("XDG_CONFIG_HOME", settings.c_str(), 1);

    std::multimap<std::wstring, std::wstring> firstRunBindings;
    {
        // Built without a path, so it works out its own from XDG_CONFIG_HOME and the application
        // name; both must be set by now.
        KeyManager keys;
        EXPECT_EQ(keys.getFilePath().str(),
                  dir.filePath().join(L"config-home").join(L"Saltmarrow").join(L"keyconfig.txt").str());
        EXPECT_TRUE(keys.isFileMissing());
        addGameDefaults(keys);
        EXPECT_EQ(actionsOf(keys, L"Space"), Actions{L"Action"});
        EXPECT_EQ(actionsOf(keys, L"z"), Actions{L"Action"});
        firstRunBindings = keys.getBindings();
    }
    std::string written = settings + "/Saltmarrow/keyconfig.txt";
    // Sorted by the second word, the input name, with capitals before small letters: "Space" comes
    // before "c". "Action" therefore appears twice, apart, once for Space and once for z.
    const std::string expected = bom + "P1Down CursorDown\n"
                                       "P1Left CursorLeft\n"
                                       "P1Right CursorRight\n"
                                       "P1Up CursorUp\n"
                                       "Escape Escape\n"
                                       "Action Space\n"
                                       "SeaWater c\n"
                                       "Journal j\n"
                                       "Laudanum x\n"
                                       "Action z\n";
    EXPECT_EQ(readBytes(written), expected);
    // No temporary file may stay behind next to the finished one.
    EXPECT_FALSE(std::filesystem::exists(written + ".tmp"));

    // The next run reads back exactly what was written and leaves the file alone.
    {
        KeyManager keys;
        EXPECT_FALSE(keys.isFileMissing());
        addGameDefaults(keys);
        // The defaults are offered again here, but the file already names each of their actions,
        // so nothing may be added or doubled.
        EXPECT_EQ(keys.getBindings(), firstRunBindings);
    }
    EXPECT_EQ(readBytes(written), expected);

    // Puts the process's environment back as it was, since later tests in the same run share it.
    if (oldXdg)
        setenv("XDG_CONFIG_HOME", savedXdg.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}

TEST_F(KeyManagerTest, LaterRunKeepsThePlayersKeysForEveryActionTheFileNames) {
    writeBytes(file, bom + "Action Space\n");
    {
        auto keys = startWithDefaults();
        EXPECT_FALSE(keys->isFileMissing());
        EXPECT_EQ(actionsOf(*keys, L"Space"), Actions{L"Action"});
        // The file gives "Action" one key, so its second default must not creep back in.
        EXPECT_EQ(actionsOf(*keys, L"z"), Actions{});
        // Every action the file does not mention gets its default.
        EXPECT_EQ(actionsOf(*keys, L"CursorUp"), Actions{L"P1Up"});
        EXPECT_EQ(actionsOf(*keys, L"CursorLeft"), Actions{L"P1Left"});
        EXPECT_EQ(actionsOf(*keys, L"CursorRight"), Actions{L"P1Right"});
        EXPECT_EQ(actionsOf(*keys, L"CursorDown"), Actions{L"P1Down"});
        EXPECT_EQ(actionsOf(*keys, L"Escape"), Actions{L"Escape"});
        EXPECT_EQ(actionsOf(*keys, L"x"), Actions{L"Laudanum"});
        EXPECT_EQ(actionsOf(*keys, L"c"), Actions{L"SeaWater"});
        EXPECT_EQ(actionsOf(*keys, L"j"), Actions{L"Journal"});
        // Of the ten default bindings, the two for "Action" give way to the file's single one: 10
        // - 2 + 1 = 9.
        EXPECT_EQ(keys->getBindings().size(), 9u);
    }
    // Defaults are never written back into a file the player has.
    EXPECT_EQ(readBytes(file), bom + "Action Space\n");
}

TEST_F(KeyManagerTest, AnActionTheFileDoesNotMentionGetsAllItsDefaultKeys) {
    // As for a file written before "Action" existed: the new action must get both keys,
    // not only the first one added.
    writeBytes(file, bom + "P1Up w\n");
    auto keys = startWithDefaults();
    EXPECT_EQ(actionsOf(*keys, L"Space"), Actions{L"Action"});
    EXPECT_EQ(actionsOf(*keys, L"z"), Actions{L"Action"});
    EXPECT_EQ(actionsOf(*keys, L"w"), Actions{L"P1Up"});
    // The file gave "P1Up" the key w, which replaces the default rather than joining it.
    EXPECT_EQ(actionsOf(*keys, L"CursorUp"), Actions{});
}

TEST_F(KeyManagerTest, LinesOfTheFileBecomeBindings) {
    struct Case {
        const char* what;
        std::string contents;
        std::wstring input;
        Actions expected;
    };
    const Case cases[] = {
        {"one input, several actions, in file order",
         "Journal Space\nAction Space\n",
         L"Space",
         {L"Journal", L"Action"}},
        {"later lines of other inputs do not disturb the order",
         "Action Space\nJournal j\nJournal Space\n",
         L"Space",
         {L"Action", L"Journal"}},
        {"a line without a space binds a word to itself", "Action\n", L"Action", {L"Action"}},
        {"the input is everything after the first space", "Say Joy0 Hat Up\n", L"Joy0 Hat Up", {L"Say"}},
        {"one-character input", "Action !\n", L"!", {L"Action"}},
        // Unnamed keys (Shift, Caps Lock) are looked up as "": it would fire on all of them.
        {"an empty input name binds nothing", "Action \n", L"", {}},
        {"no byte-order mark", "Action Space\n", L"Space", {L"Action"}},
        {"CR LF line ends carry no CR into the name", "Journal j\r\nAction Space\r\n", L"Space", {L"Action"}},
        {"the last line needs no line break", "Journal j\nAction Space", L"Space", {L"Action"}},
        {"blank lines are skipped", "\n\nAction Space\n\n", L"", {}},
        {"a line with no action binds nothing", " Space\n", L"Space", {}},
        {"a line given twice fires once", "Action Space\nAction Space\n", L"Space", {L"Action"}},
        {"names are case-sensitive", "Action space\n", L"Space", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeBytes(file, c.contents);
        // Built directly, without the defaults, so that what is found can come only from the lines
        // of the case.
        KeyManager keys(path);
        // Compares vectors, so the order of the actions counts as well as their names.
        EXPECT_EQ(actionsOf(keys, c.input), c.expected);
    }
}

TEST_F(KeyManagerTest, ThousandsOfLinesForOneKeyAllCountAndRepeatsAreStillCaught) {
    // Loading must stay linear in the lines that share a key: keyconfig_load in bench/
    // measures it; here the result is checked.
    std::string lines;
    for (int i = 0; i < 20000; ++i)
        lines += "A" + std::to_string(i) + " Space\n";
    lines += "A7 Space\nA19999 Space\n";
    writeBytes(file, lines);
    KeyManager keys(path);
    Actions out = actionsOf(keys, L"Space");
    // Stops the test on a wrong size, because front(), back() and out[7] need the elements to
    // exist.
    ASSERT_EQ(out.size(), 20000u);
    EXPECT_EQ(out.front(), L"A0");
    EXPECT_EQ(out[7], L"A7");
    EXPECT_EQ(out.back(), L"A19999");
    std::string log = testsupport::newestDebugLog();
    EXPECT_NE(log.find("Skipped line 20001 of "), std::string::npos);
    EXPECT_NE(log.find("Skipped line 20002 of "), std::string::npos);
}

TEST_F(KeyManagerTest, WindowsLineEndsBindTheSameKeysAsUnixOnes) {
    const std::string lines[] = {"Action Space", "Journal Space", "P1Up Joy0Hat0Up", "Say Shift-z",
                                 "Escape q"};
    // Only the LF text begins with the mark, so the comparison also shows that the mark makes no
    // difference to the bindings.
    std::string lf = bom, crlf;
    for (const std::string& line : lines) {
        lf += line + "\n";
        crlf += line + "\r\n";
    }
    writeBytes(file, lf);
    std::multimap<std::wstring, std::wstring> fromLf = KeyManager(path).getBindings();
    writeBytes(file, crlf);
    std::multimap<std::wstring, std::wstring> fromCrLf = KeyManager(path).getBindings();
    // Without this count, two empty results would pass as equal.
    EXPECT_EQ(fromLf.size(), 5u);
    EXPECT_EQ(fromCrLf, fromLf);
    EXPECT_EQ(readBytes(file), crlf);
}

TEST_F(KeyManagerTest, DamagedFilesKeepWhatCouldBeReadAndAreNeverRewritten) {
    struct Case {
        const char* what;
        std::string contents;
        // Inputs with the actions they must have once the defaults are added; an empty list means
        // the input must do nothing.
        std::vector<std::pair<std::wstring, Actions>> expected;
        const char* logged;
    };
    const std::string longLine(20000, 'x');
    // The expected keys show which lines were read. In the invalid UTF-8 case "Journal" was lost
    // with its line, so it gets its default j, while "Laudanum" was read with q and so loses its
    // default x. After an overlong line it is the reverse: "Laudanum q" is never reached, and x
    // works again.
    const Case cases[] = {
        {"empty file: every default",
         "",
         {{L"Space", {L"Action"}}, {L"z", {L"Action"}}, {L"j", {L"Journal"}}},
         "keyconfig.txt holds no bindings"},
        {"byte-order mark only", bom, {{L"Space", {L"Action"}}, {L"z", {L"Action"}}}, "holds no bindings"},
        {"invalid UTF-8 costs only its own line",
         "Action Space\nJournal \xFF\xFE q\nLaudanum q\n",
         {{L"Space", {L"Action"}}, {L"z", {}}, {L"q", {L"Laudanum"}}, {L"x", {}}, {L"j", {L"Journal"}}},
         "Skipped line 2 of "},
        {"a NUL byte costs only its own line",
         withNul("Action Space\nJour\0nal q\nLaudanum q\n"),
         {{L"Space", {L"Action"}}, {L"q", {L"Laudanum"}}, {L"j", {L"Journal"}}},
         "Skipped line 2 of "},
        {"an overlong line ends the reading",
         "Action Space\n" + longLine + "\nLaudanum q\n",
         {{L"Space", {L"Action"}}, {L"z", {}}, {L"q", {}}, {L"x", {L"Laudanum"}}},
         "bytes; reading stops there."},
        {"an overlong last line without a break binds nothing",
         "Action Space\n" + longLine,
         {{L"Space", {L"Action"}}, {L"x", {L"Laudanum"}}, {L"", {}}},
         "bytes; reading stops there."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeBytes(file, c.contents);
        // The search below starts at this offset, so that the same message from an earlier case
        // cannot satisfy this one.
        size_t logBefore = testsupport::newestDebugLog().size();
        {
            auto keys = startWithDefaults();
            for (const auto& [input, actions] : c.expected)
                EXPECT_EQ(actionsOf(*keys, input), actions)
                    << "input \"" << std::string(input.begin(), input.end()) << "\"";
            // No piece of the 20000-character line may end up as an input name.
            for (const auto& [input, action] : keys->getBindings())
                EXPECT_LT(input.size(), 1000u);
        }
        EXPECT_EQ(readBytes(file), c.contents);
        EXPECT_NE(testsupport::newestDebugLog().find(c.logged, logBefore), std::string::npos);
    }
}

TEST_F(KeyManagerTest, AnUnreadableFileGivesTheDefaultsAndStays) {
    namespace fs = std::filesystem;
    if (geteuid() != 0) {
        writeBytes(file, bom + "Action q\n");
        fs::permissions(file, fs::perms::none);
    } else if (fs::exists("/proc/sys/vm/drop_caches")) {
        // Permission bits do not stop root, but this write-only kernel file does.
        fs::create_symlink("/proc/sys/vm/drop_caches", file);
    } else {
        GTEST_SKIP() << "no way to make a file unreadable here";
    }
    {
        auto keys = startWithDefaults();
        // A file that exists but cannot be read must not count as missing, or shut-down would
        // treat this as a first run and write the defaults.
        EXPECT_FALSE(keys->isFileMissing());
        EXPECT_EQ(actionsOf(*keys, L"Space"), Actions{L"Action"});
        EXPECT_EQ(actionsOf(*keys, L"z"), Actions{L"Action"});
        EXPECT_EQ(actionsOf(*keys, L"q"), Actions{});
    }
    // The link exists only in the root branch, so this checks that the entry was not replaced by a
    // regular file there.
    EXPECT_EQ(fs::is_symlink(file), geteuid() == 0);
    if (geteuid() != 0) {
        // Read permission has to come back before the test itself can compare the contents.
        fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(readBytes(file), bom + "Action q\n");
    }
    std::string log = testsupport::newestDebugLog();
    EXPECT_NE(log.find("UTF8File: Could not open file: "), std::string::npos);
    EXPECT_NE(log.find("KeyManager: Could not read "), std::string::npos);
}

TEST_F(KeyManagerTest, AFolderInPlaceOfTheFileGivesTheDefaultsAndStays) {
    std::filesystem::create_directory(file);
    {
        auto keys = startWithDefaults();
        // A folder at the name also counts as something present, so nothing is written there.
        EXPECT_FALSE(keys->isFileMissing());
        EXPECT_EQ(actionsOf(*keys, L"z"), Actions{L"Action"});
    }
    EXPECT_TRUE(std::filesystem::is_directory(file));
    EXPECT_NE(testsupport::newestDebugLog().find("is a folder, not a file"), std::string::npos);
}

TEST_F(KeyManagerTest, AFileThePlayerMadeDuringTheFirstRunIsNotOverwritten) {
    auto keys = startWithDefaults();
    EXPECT_TRUE(keys->isFileMissing());
    writeBytes(file, "Action q\n");
    // The file was missing at start-up and exists now, so shut-down has to look again instead of
    // relying on what it found at the start.
    keys.reset();
    EXPECT_EQ(readBytes(file), "Action q\n");
    EXPECT_NE(testsupport::newestDebugLog().find("appeared while the game ran"), std::string::npos);
}

TEST_F(KeyManagerTest, DeletingTheFileBringsBackTheDefaultsAndTheFile) {
    writeBytes(file, bom + "Action q\n");
    // A whole run, started and shut down in one statement, with the player's file in place.
    startWithDefaults().reset();
    std::filesystem::remove(file);
    {
        auto keys = startWithDefaults();
        // The player's earlier key must not survive the removal of the file.
        EXPECT_EQ(actionsOf(*keys, L"q"), Actions{});
        EXPECT_EQ(actionsOf(*keys, L"z"), Actions{L"Action"});
    }
    EXPECT_NE(readBytes(file).find("Action z\n"), std::string::npos);
}

} // namespace

// A key bound to Escape and to another action could have the other undo the leaving ("Action
// Escape" set sail from the title instead of quitting, and answered the question the first
// Escape asked at sea): the keys that leave do nothing else, and the player is told.
TEST_F(KeyManagerTest, AKeyThatLeavesDoesNothingElse) {
    struct Case {
        std::string lines;
        std::vector<std::pair<std::wstring, Actions>> keys; // input, its actions afterwards
        std::vector<std::string> logged;
    };
    // In the second case the file moves "Escape" to Space, so the Escape key gets no default and
    // does nothing. "Action" is not in the file and gets Space and z; it loses Space, which now
    // leaves, and keeps z.
    const Case cases[] = {
        {"Action Escape\n",
         {{L"Escape", {L"Escape"}}, {L"Space", {}}},
         {"\"Escape\" is bound to \"Action\" as well as to \"Escape\"; it does only \"Escape\""}},
        {"Escape Space\n",
         {{L"Space", {L"Escape"}}, {L"z", {L"Action"}}, {L"Escape", {}}},
         {"\"Space\" is bound to \"Action\" as well as to \"Escape\""}},
        {"Journal Escape\nAction Escape\nEscape Escape\n",
         {{L"Escape", {L"Escape"}}, {L"j", {}}},
         {"\"Escape\" is bound to \"Journal\" as well as", "\"Escape\" is bound to \"Action\" as well as"}},
        {"Escape Joy0Button7\nJournal Joy0Button7\n", {{L"Joy0Button7", {L"Escape"}}}, {"\"Joy0Button7\""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        writeBytes(file, bom + c.lines);
        const std::string before = testsupport::newestDebugLog();
        auto keys = startWithDefaults();
        // Called after the defaults, because a clash may arise only through them: in the first
        // case the file binds the Escape key to "Action", and the default adds "Escape" to it.
        keys->ensureKeyboardReachable(L"Escape");
        const std::string log = testsupport::newestDebugLog().substr(before.size());
        for (const auto& [input, actions] : c.keys)
            EXPECT_EQ(actionsOf(*keys, input), actions) << testing::PrintToString(input);
        for (const std::string& text : c.logged)
            EXPECT_NE(log.find(text), std::string::npos) << text << "\n" << log;
        // Shut down before the file is read, so that a rewrite at that point would show.
        keys.reset();
        EXPECT_EQ(readBytes(file), bom + c.lines); // the player's file stays as written
    }
}
