// ctest-label: display
// ctest-display: own
// ctest-shards: 3
// The bad inputs a player's machine can hand the game, each run end to end: set up the
// files, start the real game, let it reach the title screen, end it, then check the exit
// code, what the log says and that every file the player had is exactly as it was. Each case
// is a test of its own (Case/BadInput.TheGameSurvivesItAndLeavesThePlayersFilesAlone/<name>),
// so one that fails leaves the others to run; the three ctest entries take a share each.
#include "support/ProcessRunner.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <sys/stat.h>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using testsupport::newestDebugLog;
using testsupport::ProcessRunner;

namespace {

// HOME must be set, since a std::string cannot be built from the null pointer getenv returns for a
// missing variable. The cases write and delete files under this folder.
std::string home() {
    return std::getenv("HOME");
}
std::string settings() {
    return home() + "/.config/Saltmarrow";
}

// Every file and link under the home folder (the game's logs aside): its kind and bytes.
std::map<std::string, std::string> snapshot() {
    // The word before the bytes keeps kinds apart, so a link replaced by a file with the same
    // contents still counts as a change. A pipe is none of the three kinds and gets no entry;
    // reading one here would block.
    std::map<std::string, std::string> files;
    // The iterator does not follow links to folders by default, so a linked folder is one entry
    // and its contents are not walked.
    for (auto it = fs::recursive_directory_iterator(home()); it != fs::recursive_directory_iterator(); ++it) {
        const fs::path& path = it->path();
        // rfind with position 0 can match only at the start of the name, which makes it a prefix
        // test.
        if (path.filename().string().rfind("VexleyDebugFile-", 0) == 0)
            continue;
        // symlink_status looks at the link itself, so a link whose target does not exist yet is
        // recorded too.
        if (fs::is_symlink(fs::symlink_status(path)))
            files[path.string()] = "link to " + fs::read_symlink(path).string();
        else if (fs::is_regular_file(fs::symlink_status(path)))
            files[path.string()] = "file " + testsupport::readBytes(path.string());
        else if (fs::is_directory(fs::symlink_status(path)))
            files[path.string()] = "folder";
    }
    return files;
}

void write(const std::string& path, const std::string& bytes) {
    // Missing parent folders are made first, so a case can write into the settings folder straight
    // after the clean-up has emptied it.
    fs::create_directories(fs::path(path).parent_path());
    testsupport::writeBytes(path, bytes);
}

// How the run is brought to its end. With Sigterm and EscapeKey the test waits for the title
// screen and then acts; with ByItself the game has to exit unprompted, as it does after --help or
// without a display.
enum class End { Sigterm, EscapeKey, ByItself };

// The rows of the table fill these fields by position, so a new field belongs at the end and with
// a default; one put in the middle would shift the values of every row.
struct Case {
    const char* name; // the case's name in the test's (a valid identifier)
    const char* what;
    // Runs after the clean-up and before the first snapshot, so whatever it creates counts as the
    // player's own.
    std::function<void()> setUp;
    std::vector<std::string> args;
    std::vector<std::string> env;
    End end;
    int exitCode;
    std::string logged;           // a line the log must hold
    std::string errorOutput = {}; // text standard error must hold ("" = not checked)
    // The default is a function that does nothing because the test calls check for every case, and
    // calling an empty std::function throws.
    std::function<void()> check = [] {};
    std::string output = {};     // text standard output must hold ("" = not checked)
    std::string executable = {}; // the game to start ("" = the one the build made)
};

// The bytes are the same on every run, so a failure can be repeated. As 7919 is odd, each run of
// 256 steps gives every byte value once, zero bytes and line breaks included, and 4096 bytes hold
// each value 16 times. The first two are 13 and 7932 % 256 = 252.
std::string binaryJunk() {
    std::string bytes;
    for (int i = 0; i < 4096; ++i)
        bytes += static_cast<char>((i * 7919 + 13) % 256);
    return bytes;
}

// Also true when the game has already exited, so that a failed start does not use up the whole
// wait. The caller therefore has to ask running() afterwards to know which of the two happened.
bool waitForTitle(ProcessRunner& game) {
    return testsupport::waitFor(120, [&] {
        return !game.running() ||
               newestDebugLog().find("SDL2_0Application: New state created: TitleScreen") !=
                   std::string::npos;
    });
}

// The text is joined to the home path without a slash, so this is a folder beside the home folder
// and not inside it. The snapshots do not see it, and the test has to remove it separately.
std::string elsewhere() {
    return home() + "-a game without fonts";
}

// The functions in the table run long after this one has returned, so they capture the paths by
// value; captured references would dangle.
std::vector<Case> makeCases() {
    const std::string config = settings() + "/config.txt";
    const std::string keys = settings() + "/keyconfig.txt";
    // The local copy is what the functions below capture. The leading :: is needed because the new
    // variable already hides the function of the same name in its own initialiser.
    const std::string elsewhere = ::elsewhere();
    const std::vector<std::string> windowed = {"--window", "--debug", "-w", "640", "-h", "360", "--mute"};
    // Adds arguments to a copy of the usual ones, leaving the shared list as it is for the other
    // cases.
    auto with = [=](std::vector<std::string> extra) {
        std::vector<std::string> args = windowed;
        args.insert(args.end(), extra.begin(), extra.end());
        return args;
    };

    return {
        {"BinaryConfig",
         "binary config.txt",
         [=] { write(config, binaryJunk()); },
         windowed,
         {},
         End::Sigterm,
         0,
         "SDL2.0Application: Initialisation complete."},
        {"ConfigLineOf100KB",
         "a config.txt line of 100 KB",
         [=] { write(config, "-w " + std::string(100000, '8') + "\n-m 1\n"); },
         windowed,
         {},
         End::Sigterm,
         0,
         "bytes; reading stops there."},
        {"FolderNamedConfig",
         "a folder named config.txt",
         [=] { fs::create_directories(config); },
         windowed,
         {},
         End::Sigterm,
         0,
         "ConfigFile: Could not read "},
        {"SettingsFolderIsAFile",
         "the settings folder is a file",
         [=] { write(settings(), "not a folder"); },
         windowed,
         {},
         End::Sigterm,
         0,
         "ConfigFile: Could not write "},
        {"MisspeltEscapeKey",
         "keyconfig.txt with a misspelt Escape: Escape still quits",
         [=] { write(keys, "Escape Esc\n"); },
         windowed,
         {},
         End::EscapeKey,
         0,
         "names no known key: \"Esc\""},
        {"EmptyEscapeKey",
         "keyconfig.txt with an empty Escape key: Escape still quits",
         [=] { write(keys, "Escape \n"); },
         windowed,
         {},
         End::EscapeKey,
         0,
         "binding its default key \"Escape\""},
        {"BinaryKeyConfig",
         "binary keyconfig.txt",
         [=] { write(keys, binaryJunk()); },
         windowed,
         {},
         End::Sigterm,
         0,
         "KeyManager: Skipped line "},
        {"TwentyThousandKeyLinesForOneKey",
         "20,000 keyconfig.txt lines for one key",
         [=] {
             // Each line names a different action, A0 to A19999, and all of them ask for Space.
             std::string lines;
             for (int i = 0; i < 20000; ++i)
                 lines += "A" + std::to_string(i) + " Space\n";
             write(keys, lines);
         },
         windowed,
         {},
         End::Sigterm,
         0,
         "SDL2.0Application: Initialisation complete."},
        {"ValueWithALineBreak",
         "a value with a line break is not remembered",
         [] {},
         with({"-d", "GLImmediateDrawer\n-a JACK"}),
         {},
         End::Sigterm,
         0,
         "ConfigFile: Not remembering the value given for -d",
         "",
         [=] { EXPECT_EQ(testsupport::readBytes(config).find("JACK"), std::string::npos); }},
        {"UnknownAudioApi",
         "an unknown audio API",
         [] {},
         with({"-a", "NOPE"}),
         {},
         End::Sigterm,
         0,
         "PortAudioDevice: Unknown audio API \"NOPE\"; using this platform's default, ALSA."},
        {"NonsenseFlags",
         "nonsense flags",
         [] {},
         {"--window", "--debug", "-w", "abc", "--frobnicate", "-h", "360", "--mute"},
         {},
         End::Sigterm,
         0,
         "SDL2.0Application: Ignoring --width \"abc\""},
        {"NoAudioDriver",
         "no audio driver",
         [] {},
         windowed,
         {"SDL_AUDIODRIVER=nonexistent"},
         End::Sigterm,
         0,
         "SDL2.0Application: Could not initialise SDL audio: "},
        {"PlayersOwnTmpFiles",
         "the player's own config.txt.tmp and keyconfig.txt.tmp",
         [=] {
             // These names lie right beside the two settings files. The check wants config.txt
             // written all the same, while the comparison of snapshots wants both .tmp files
             // untouched.
             write(config + ".tmp", "mine");
             write(keys + ".tmp", "mine too");
         },
         windowed,
         {},
         End::Sigterm,
         0,
         "SDL2.0Application: Initialisation complete.",
         "",
         [=] { EXPECT_NE(testsupport::readBytes(config).find("-w 640"), std::string::npos); }},
        {"ConfigLinkedToAFileNotYetWritten",
         "config.txt linked into a dotfiles folder not yet written",
         [=] {
             // create_symlink makes no parent folders, so both have to exist first. The link's
             // target is left missing on purpose: the game must create it through the link.
             fs::create_directories(settings());
             fs::create_directories(home() + "/dotfiles");
             fs::create_symlink(home() + "/dotfiles/saltmarrow-config.txt", config);
         },
         windowed,
         {},
         End::Sigterm,
         0,
         "SDL2.0Application: Initialisation complete.",
         "",
         [=] {
             // Reads the target by its own path, which shows that the settings went through the
             // link. That the link is still a link is shown by the snapshots.
             EXPECT_NE(testsupport::readBytes(home() + "/dotfiles/saltmarrow-config.txt").find("-w 640"),
                       std::string::npos);
         }},
        {"EmptyRecordingToReplay",
         "an empty recording to replay: refused, and the keyboard still works",
         [=] { write(home() + "/empty.rec", ""); },
         windowed,
         {"SALTMARROW_REPLAY=" + home() + "/empty.rec"},
         End::EscapeKey,
         0,
         "InputReplay: " + home() + "/empty.rec holds no recorded input",
         "Saltmarrow: Not replaying "},
        {"PipesToReplayAndRecord",
         "pipes to replay and to record: neither is waited on",
         [=] {
             // Nothing opens the other end of either pipe, so a plain blocking open in the game
             // would hang there. A failed ASSERT leaves only this function, which is why the test
             // looks for a fatal failure after calling it.
             ASSERT_EQ(mkfifo((home() + "/in.rec").c_str(), 0600), 0);
             ASSERT_EQ(mkfifo((home() + "/out.rec").c_str(), 0600), 0);
         },
         windowed,
         {"SALTMARROW_REPLAY=" + home() + "/in.rec", "SALTMARROW_RECORD=" + home() + "/out.rec"},
         End::EscapeKey,
         0,
         "out.rec exists already and is left as it is; recording to " + home() + "/out-2.rec",
         "Saltmarrow: Not replaying "},
        {"RecordingEndsWithoutQuitting",
         "a recording that ends without quitting hands the keyboard back",
         [=] { write(home() + "/crashed.rec", "seed 3\n1\t1\tmouseWheel\tup\n"); },
         windowed,
         {"SALTMARROW_REPLAY=" + home() + "/crashed.rec"},
         End::EscapeKey,
         0,
         "SDL2.0Application: The player has the keyboard again."},
        {"ReplaySpeedPastAnyNumber",
         "a replay speed past any number: the replay runs at one step a frame",
         [=] { write(home() + "/crashed.rec", "seed 3\n1\t1\tmouseWheel\tup\n"); },
         windowed,
         {"SALTMARROW_REPLAY=" + home() + "/crashed.rec", "SALTMARROW_REPLAY_SPEED=99999999999999999999"},
         End::EscapeKey,
         0,
         "Ignoring SALTMARROW_REPLAY_SPEED \"99999999999999999999\": not a whole number from 1 to 16.",
         "Saltmarrow: Ignoring SALTMARROW_REPLAY_SPEED \"99999999999999999999\""},
        {"EscapeOnF12",
         "keyconfig.txt puts Escape on F12: Escape still quits",
         [=] { write(keys, "Escape F12\n"); },
         windowed,
         {},
         End::EscapeKey,
         0,
         "which the window keeps for itself"},
        {"RecordingOverAnEarlierOneWithABadSeed",
         "recording over an earlier recording, with a seed the world is not built from",
         [=] { write(home() + "/voyage.rec", "the first voyage"); },
         windowed,
         {"SALTMARROW_RECORD=" + home() + "/voyage.rec", "SALTMARROW_SEED=-0"},
         End::Sigterm,
         0,
         "Ignoring SALTMARROW_SEED \"-0\"",
         "Saltmarrow: Ignoring SALTMARROW_SEED \"-0\": not a whole number from 0 to 4294967295.",
         [=] {
             // voyage.rec exists already, so the new recording is expected under the next free
             // name, voyage-2.rec.
             const std::string recording = testsupport::readBytes(home() + "/voyage-2.rec");
             EXPECT_NE(recording.find("\nseed "), std::string::npos) << recording;
             // A seed line must be there but not with 0: "-0" has to be refused as a whole and not
             // read as the number zero.
             EXPECT_EQ(recording.find("\nseed 0\n"), std::string::npos) << recording;
         }},
        {"ConfigLeftByHelp",
         "config.txt as a start with --help left it: the game starts",
         [=] { write(config, "\xEF\xBB\xBF-help 1\n-win 1\n-debug 1\n-m 1\n-w 640\n-h 360\n"); },
         {},
         {},
         End::Sigterm,
         0,
         "SDL2.0Application: Initialisation complete."},
        {"Help",
         "--help: the usage, and nothing remembered",
         [] {},
         {"--help", "--debug"},
         {},
         End::ByItself,
         0,
         "SDL2.0Application: quit() called.",
         "",
         [=] {
             // The one start leaves two different marks: --help is written as 0 although it was
             // given, and --debug is written as 1.
             const std::string written = testsupport::readBytes(config);
             EXPECT_NE(written.find("-help 0\n"), std::string::npos) << written;
             EXPECT_NE(written.find("-debug 1\n"), std::string::npos) << written;
         },
         "Usage:\nSaltmarrow -help -w [val]"},
        {"ActionAlsoOnEscape",
         "keyconfig.txt binds Action to Escape too: Escape still quits",
         [=] { write(keys, "Action Escape\n"); },
         windowed,
         {},
         End::EscapeKey,
         0,
         "KeyManager: \"Escape\" is bound to \"Action\" as well as to \"Escape\"; it does only \"Escape\""},
        {"RecordingWithALineOf16KB",
         "a recording with a line of 16 KB: that line is skipped, the rest replayed",
         [=] {
             write(home() + "/crashed.rec", "seed 3\n1\t1\tkeyDown\tAction\t" + std::string(20000, 'q') +
                                                "\t0\n1\t1\tmouseWheel\tup\n");
         },
         windowed,
         {"SALTMARROW_REPLAY=" + home() + "/crashed.rec"},
         End::EscapeKey,
         0,
         "Skipped line 2 of " + home() + "/crashed.rec: longer than any recorded input (16 KB or more).",
         "",
         [] {
             // The count of 1 shows that reading went on after the long line and that the line
             // itself was not counted.
             EXPECT_NE(newestDebugLog().find("InputReplay: Replaying 1 inputs from "), std::string::npos);
         }},
        {"RelativeXdgConfigHome",
         "a relative XDG_CONFIG_HOME is ignored",
         [] {},
         windowed,
         {"XDG_CONFIG_HOME=saltmarrow-relative-config"},
         End::Sigterm,
         0,
         "ConfigFile: Ignoring XDG_CONFIG_HOME \"saltmarrow-relative-config\" (not an absolute path)",
         "",
         [=] {
             // The settings must land in the usual folder under home, as if the variable had not
             // been given.
             EXPECT_NE(testsupport::readBytes(config).find("-w 640"), std::string::npos);
             // The relative name is looked up from this test's own working folder.
             EXPECT_FALSE(fs::exists("saltmarrow-relative-config"));
         }},
        {"WindowOf16384By16384",
         "a window of 16384 by 16384 is made the screen's size and not remembered",
         [] {},
         {"--window", "--debug", "-w", "16384", "-h", "16384", "--mute"},
         {},
         End::Sigterm,
         0,
         "SDL2.0Application: --width 16384 is larger than any screen (1920 pixels); using 1920",
         "",
         [=] {
             // Neither the width asked for nor the one used instead is kept: the file must hold
             // -1.
             const std::string written = testsupport::readBytes(config);
             EXPECT_EQ(written.find("16384"), std::string::npos) << written;
             EXPECT_NE(written.find("-w -1\n"), std::string::npos) << written;
             // The case expects a screen of 1920 by 1200; on another size this line and the logged
             // one above would not match.
             EXPECT_NE(newestDebugLog().find("Screen width = 1920; Screen height = 1200"), std::string::npos);
         }},
        {"NoFontsBesideTheGame",
         "no fonts/ beside the game: the journal's hand is found where the system keeps it, or a plain "
         "one stands in",
         [=] {
             // A copy of the game in a folder of its own, with its sounds and without fonts/.
             fs::create_directories(elsewhere);
             // copy_file throws when the target exists, so this relies on the test having removed
             // the folder beforehand. The sounds are only linked, which spares copying them.
             fs::copy_file(testsupport::gameExecutable(), elsewhere + "/Saltmarrow");
             fs::create_directory_symlink(fs::path(testsupport::gameExecutable()).parent_path() / "sounds",
                                          elsewhere + "/sounds");
         },
         windowed,
         {},
         End::Sigterm,
         0,
         "Loading font face Janitor to JournalFont0",
         "",
         [=] {
             const std::string log = newestDebugLog();
             // The font has to load under this name on every machine; the branches below differ
             // only in where it is expected to come from.
             EXPECT_NE(log.find("Font JournalFont0 loaded."), std::string::npos) << log.substr(0, 3000);
             // Debian's fonts-breip installs the same face as Breip.ttf; without it, a plain one.
             if (fs::exists("/usr/share/fonts/truetype/breip/Breip.ttf")) {
                 EXPECT_NE(log.find("Font face Janitor found at /usr/share/fonts/truetype/breip/Breip.ttf"),
                           std::string::npos);
             } else {
                 EXPECT_NE(log.find("Drawing JournalFont0 in the plain font "), std::string::npos);
             }
         },
         "",
         elsewhere + "/Saltmarrow"},
        {"NoDisplay",
         "no display",
         [] {},
         windowed,
         {"DISPLAY="},
         End::ByItself,
         1,
         "SDL2.0Application: A graphical display (X11 or Wayland) is needed",
         "Saltmarrow: A graphical display (X11 or Wayland) is needed"},
        {"UnknownVideoDriver",
         "an unknown video driver",
         [] {},
         windowed,
         {"SDL_VIDEODRIVER=nosuchdriver"},
         End::ByItself,
         1,
         "SDL2.0Application: Could not initialise SDL.",
         "Saltmarrow: Could not initialise SDL: "},
    };
}

// Built once, at the first call, and shared from then on, so an index means the same row when the
// tests are named and when they run. The paths under HOME are fixed at that moment too; changing
// HOME later would leave the table pointing at the old folder.
const std::vector<Case>& cases() {
    static const std::vector<Case> table = makeCases();
    return table;
}

// The cases this run is to do (a share of them when the file runs in shares), by index.
std::vector<size_t> casesOfThisShare() {
    std::vector<size_t> indices;
    // The index is the place in the whole table and not within the share, so a case keeps its
    // number however the table is divided.
    for (size_t index = 0; index < cases().size(); ++index)
        if (testsupport::inThisShard(index))
            indices.push_back(index);
    return indices;
}

// The parameter is an index into cases() because a Case holds functions and long strings, while a
// number is easy to copy and print.
class BadInput : public ::testing::TestWithParam<size_t> {};

} // namespace

// The order matters: clean up, set up, take the first snapshot, run the game to its end, read the
// log, compare the files, and last run the case's own check. A snapshot taken before the set-up
// would miss the files the case is about.
TEST_P(BadInput, TheGameSurvivesItAndLeavesThePlayersFilesAlone) {
    // Skips every case, the ones that take the display away from the game included.
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no display";
    // The reference stays good for the whole test because the table is static.
    const Case& c = cases()[GetParam()];
    SCOPED_TRACE(c.what);
    // Leftovers would change the outcome: with an old out-2.rec in place, for example, the next
    // recording could not take that name.
    testsupport::clearGameFiles();
    testsupport::removeAll(home() + "/dotfiles");
    testsupport::removeAll(elsewhere());
    // A case that writes a new file straight into the home folder needs its name added to this
    // list.
    for (const char* name :
         {"/empty.rec", "/in.rec", "/out.rec", "/out-2.rec", "/crashed.rec", "/voyage.rec", "/voyage-2.rec"})
        testsupport::removeAll(home() + name);
    c.setUp();
    // An ASSERT inside setUp returns from setUp alone, so without this the game would be started
    // on half-made files.
    if (HasFatalFailure())
        return;
    const std::map<std::string, std::string> before = snapshot();

    // The two ways of starting use different constructors, and the unique_ptr gives both branches
    // one type. The Program tag picks the constructor that takes the path of an executable.
    auto started = c.executable.empty() ? std::make_unique<ProcessRunner>(c.args, c.env)
                                        : std::make_unique<ProcessRunner>(ProcessRunner::Program{},
                                                                          c.executable, c.args, c.env);
    ProcessRunner& game = *started;
    if (c.end != End::ByItself) {
        ASSERT_TRUE(waitForTitle(game)) << newestDebugLog();
        // waitForTitle also succeeds when the game has exited, so this is the check that it is
        // still there to be ended.
        ASSERT_TRUE(game.running()) << game.errorOutput() << newestDebugLog();
    }
    // The cases ended this way expect exit code 0, so the signal has to lead to an orderly quit; a
    // process killed by it would not get as far as the "Quitting." line checked below.
    if (c.end == End::Sigterm)
        game.signal(SIGTERM);
    if (c.end == End::EscapeKey) {
        // A replay holds the keyboard until its last input is delivered, which may be a
        // few steps after the title screen appears on a slow machine.
        EXPECT_TRUE(testsupport::waitFor(60, [] {
            const std::string log = newestDebugLog();
            // A log without the "Replaying" line means no recording took the keyboard, as when one
            // is refused, and the wait ends at once. Otherwise the key must wait for the line that
            // hands the keyboard back.
            return log.find("InputReplay: Replaying ") == std::string::npos ||
                   log.find("SDL2.0Application: The player has the keyboard again.") != std::string::npos;
        })) << newestDebugLog();
        // Escape on the title screen quits the game.
        std::system(("xdotool search --sync --pid " + std::to_string(game.processId()) +
                     " --name '^Saltmarrow$' windowfocus --sync key Escape")
                        .c_str());
    }
    EXPECT_EQ(game.wait(60), c.exitCode) << game.errorOutput();

    // Read again after the exit, since the log seen during the waits lacks the closing lines. The
    // messages below print only its first 3000 characters.
    const std::string log = newestDebugLog();
    EXPECT_NE(log.find(c.logged), std::string::npos) << c.logged << "\n" << log.substr(0, 3000);
    // Expected of failed starts as well: the cases with exit code 1 must also leave through the
    // normal end of the program.
    EXPECT_NE(log.find("SDL2.0Main: Quitting."), std::string::npos);
    if (!c.errorOutput.empty()) {
        EXPECT_NE(game.errorOutput().find(c.errorOutput), std::string::npos) << game.errorOutput();
    }
    if (!c.output.empty()) {
        EXPECT_NE(game.output().find(c.output), std::string::npos) << game.output();
    }
    // Every file the player had is still there, byte for byte; the game may only add.
    const std::map<std::string, std::string> after = snapshot();
    // Only the paths of the first snapshot are walked, so files the game has added pass unnoticed
    // here.
    for (const auto& [path, contents] : before) {
        auto found = after.find(path);
        // Has to be an ASSERT, because the next lines read through the iterator, which is not
        // valid for a missing path.
        ASSERT_NE(found, after.end()) << path << " is gone";
        // Compares just the first 200 characters so that a failure prints something readable. The
        // full comparison comes next and prints only the path, where a changed config.txt could
        // fill 100 KB.
        EXPECT_EQ(found->second.substr(0, 200), contents.substr(0, 200)) << path;
        EXPECT_TRUE(found->second == contents) << path << " changed";
    }
    // Comes last, so it is not reached when a file of the player's has gone missing.
    c.check();
}

INSTANTIATE_TEST_SUITE_P(Case, BadInput, ::testing::ValuesIn(casesOfThisShare()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             // The name from the table becomes part of the test's name, so it may
                             // hold only letters, digits and underscores and must be unique within
                             // the table.
                             return std::string(cases()[info.param].name);
                         });
