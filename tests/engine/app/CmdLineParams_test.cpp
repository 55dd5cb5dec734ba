#include "app/Application.h"
#include "app/CmdLineParams.h"
#include "app/ConfigFile.h"
#include "helper/DebugFile.h"
#include "helper/UTF8File.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

namespace {

// Records every callback, like the application would receive them.
struct Recorder : CmdLineCallback {
    std::vector<std::pair<std::wstring, std::wstring>> calls;
    void handle(const std::wstring& name, const std::wstring& value) override {
        calls.emplace_back(name, value);
    }
};

using Calls = std::vector<std::pair<std::wstring, std::wstring>>;

// The game's flags, registered as the application registers them.
void addGameFlags(CmdLineParams& params, Recorder& app) {
    params.addFlag(L"width", L"--width", L"-w", true, L"-1", &app);
    params.addFlag(L"height", L"--height", L"-h", true, L"-1", &app);
    params.addFlag(L"window", L"--window", L"-win", false, L"", &app);
    params.addFlag(L"mute", L"--mute", L"-m", false, L"", &app);
    params.addFlag(L"drawer", L"--drawer", L"-d", true, L"", &app);
    params.addFlag(L"audioAPI", L"--audio-api", L"-a", true, L"SDL", &app);
    params.addFlag(L"debug", L"--debug", L"-debug", false, L"", &app);
    params.addFlag(L"help", L"--help", L"-help", false, L"", &app, false);
}

std::string configPath() {
    return ConfigFile::defaultPath().toUtf8();
}

class CmdLineParamsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The usage text and the settings folder carry the game's name, as its settings give it.
        setApplicationName(L"Saltmarrow");
        testsupport::removeAll(FilePath::getAppDataDir().toUtf8());
    }

    Calls run(const std::vector<std::wstring>& words, std::string* printed = nullptr) {
        Recorder app;
        CmdLineParams params(words);
        addGameFlags(params, app);
        std::ostringstream capture;
        std::streambuf* old = std::cout.rdbuf(capture.rdbuf());
        params.parse();
        std::cout.rdbuf(old);
        if (printed)
            *printed = capture.str();
        return app.calls;
    }
};

} // namespace

TEST_F(CmdLineParamsTest, UsageTextIsExact) {
    std::string printed;
    run({L"--help"}, &printed);
    EXPECT_EQ(
        printed,
        "\nSaltmarrow\n\nUsage:\n"
        // The Linux program's own name, and only the audio interfaces the Linux build has.
        "Saltmarrow -help -w [val] -h [val] -win -m -d [val] -a [val] -debug -help\n\n"
        "Flags:\n"
        "--width [val] | -w [val]:\tSet the width of the window.\n"
        "--height [val] | -h [val]:\tSet the height of the window.\n"
        "--window | -win:\t\tSets whether to start the game in a window rather than fullscreen.\n"
        "--mute | -m:\t\tSwitches off the sound output.\n"
        "--drawer [name] | -d [name]:\t\tSets the renderer to use. Can be GLESDrawer (newer, more "
        "efficient) or GLImmediateDrawer (older, more compatible).\n"
        "--audio-api [name] | -a [name]:\t\tSets the audio API to use.  Can be SDL, ALSA, JACK, OSS.\n"
        "--debug | -debug:\t\t\t\tOutput debug info to <home dir>/VexleyDebugFile<some long number>.txt.\n"
        "--help | -help:\t\t\t\tDisplay this help.\n");
}

TEST_F(CmdLineParamsTest, CommandLineCases) {
    struct Case {
        std::vector<std::wstring> words;
        Calls expected;
    };
    const Case cases[] = {
        {{L"-w", L"800", L"-h", L"600", L"--window"},
         {{L"width", L"800"}, {L"height", L"600"}, {L"window", L""}}},
        {{L"--width"}, {{L"width", L""}}},
        {{L"-w", L"-h"}, {{L"width", L"-h"}, {L"height", L""}}},
        {{L"--audio-api", L"ALSA", L"-d", L"GLImmediateDrawer", L"--mute", L"-debug", L"stray"},
         {{L"mute", L""}, {L"drawer", L"GLImmediateDrawer"}, {L"audioAPI", L"ALSA"}, {L"debug", L""}}},
        {{L"--WIDTH", L"800", L"-W"}, {}},
    };
    for (const Case& c : cases) {
        testsupport::removeAll(FilePath::getAppDataDir().toUtf8());
        EXPECT_EQ(run(c.words), c.expected) << testing::PrintToString(c.words);
    }
}

TEST_F(CmdLineParamsTest, FirstRunWritesConfigWithDefaults) {
    EXPECT_TRUE(run({}).empty()); // defaults never reach the callbacks
    EXPECT_EQ(testsupport::readBytes(configPath()),
              "\xEF\xBB\xBF-a SDL\n-d 0\n-debug 0\n-h -1\n-help 0\n-m 0\n-w -1\n-win 0\n");
}

TEST_F(CmdLineParamsTest, LaterRunsTakeValuesFromConfig) {
    run({L"--window", L"-w", L"800"});
    EXPECT_EQ(testsupport::readBytes(configPath()),
              "\xEF\xBB\xBF-a SDL\n-d 0\n-debug 0\n-h -1\n-help 0\n-m 0\n-w 800\n-win 1\n");

    // No words: every flag comes from the file (values "0" do not switch a flag on).
    EXPECT_EQ(run({}), (Calls{{L"width", L"800"},
                              {L"height", L"-1"},
                              {L"window", L""},
                              {L"drawer", L"0"},
                              {L"audioAPI", L"SDL"}}));
    // Any word switches off the flags without value that it does not name.
    EXPECT_EQ(run({L"-h", L"600"}),
              (Calls{{L"width", L"800"}, {L"height", L"600"}, {L"drawer", L"0"}, {L"audioAPI", L"SDL"}}));
    // The file is never rewritten by later runs.
    EXPECT_NE(testsupport::readBytes(configPath()).find("-w 800\n"), std::string::npos);
    EXPECT_EQ(testsupport::readBytes(configPath()).find("-h 600"), std::string::npos);
}

TEST_F(CmdLineParamsTest, EditedAndDamagedConfigFiles) {
    run({});
    // Edited on Windows, with an extra key, a bare key, a value with spaces and no final
    // line break.
    testsupport::writeBytes(configPath(), "\xEF\xBB\xBF-a DirectSound\r\n-debug 1\r\n-w\r\nunknown key\r\n"
                                          "-d GL Immediate");
    EXPECT_EQ(run({}), (Calls{{L"width", L"-w"},
                              {L"drawer", L"GL Immediate"},
                              {L"audioAPI", L"DirectSound"},
                              {L"debug", L""}}));
    EXPECT_EQ(run({L"--window"}), (Calls{{L"width", L"-w"},
                                         {L"window", L""},
                                         {L"drawer", L"GL Immediate"},
                                         {L"audioAPI", L"DirectSound"}}));

    // Binary garbage, a 20000-byte line and invalid UTF-8: what came before is used.
    std::string garbage = "-a ALSA\n\xC3\x28\xFF\xFE junk\n-w 640\n" + std::string(20000, 'q') + "\n-h 480\n";
    testsupport::writeBytes(configPath(), garbage);
    EXPECT_EQ(run({}), (Calls{{L"width", L"640"}, {L"audioAPI", L"ALSA"}}));
    EXPECT_EQ(testsupport::readBytes(configPath()), garbage); // never rewritten
}

// Asking for help is a one-off question: remembered, every later start without arguments
// would print the usage and quit (on Windows, where nobody sees it, the game would never
// start again).
TEST_F(CmdLineParamsTest, HelpIsAnsweredButNeverRemembered) {
    std::string printed;
    EXPECT_EQ(run({L"--help", L"-w", L"800"}, &printed), (Calls{{L"width", L"800"}, {L"help", L""}}));
    EXPECT_NE(printed.find("Usage:"), std::string::npos);
    EXPECT_EQ(testsupport::readBytes(configPath()),
              "\xEF\xBB\xBF-a SDL\n-d 0\n-debug 0\n-h -1\n-help 0\n-m 0\n-w 800\n-win 0\n");
    printed.clear();
    EXPECT_EQ(run({}, &printed),
              (Calls{{L"width", L"800"}, {L"height", L"-1"}, {L"drawer", L"0"}, {L"audioAPI", L"SDL"}}));
    EXPECT_EQ(printed, "");

    // A file an earlier version wrote after --help: its "-help 1" is read and does nothing,
    // while its other flags still count.
    testsupport::writeBytes(configPath(), "\xEF\xBB\xBF-help 1\n-win 1\n");
    EXPECT_EQ(run({}, &printed), (Calls{{L"window", L""}}));
    EXPECT_EQ(printed, "");
    EXPECT_EQ(run({L"-help"}, &printed), (Calls{{L"help", L""}}));
    EXPECT_NE(printed.find("Usage:"), std::string::npos);
}

// A value the callback could not use as given is used as it decided, and a first run's file
// keeps the flag's default instead of it.
TEST_F(CmdLineParamsTest, ValuesTheCallbackRefusesToKeepAreNotRemembered) {
    struct Clamping : CmdLineCallback {
        std::vector<std::wstring> handled;
        void handle(const std::wstring& name, const std::wstring&) override { handled.push_back(name); }
        bool remembers(const std::wstring& name, const std::wstring& value) override {
            return !(name == L"width" && value == L"16384");
        }
    } clamping;
    CmdLineParams params({L"-w", L"16384", L"-h", L"16384", L"--window"});
    params.addFlag(L"width", L"--width", L"-w", true, L"-1", &clamping);
    params.addFlag(L"height", L"--height", L"-h", true, L"-1", &clamping);
    params.addFlag(L"window", L"--window", L"-win", false, L"", &clamping);
    params.parse();
    EXPECT_EQ(clamping.handled, (std::vector<std::wstring>{L"width", L"height", L"window"}));
    EXPECT_EQ(testsupport::readBytes(configPath()), "\xEF\xBB\xBF-h 16384\n-help 0\n-w -1\n-win 1\n");
}

TEST_F(CmdLineParamsTest, UnwritableConfigFolderIsSurvived) {
    // A file where the settings folder should be: nothing can be created, the run goes on.
    std::string appData = FilePath::getAppDataDir().toUtf8();
    testsupport::removeAll(appData);
    testsupport::writeBytes(appData, "not a folder");
    EXPECT_EQ(run({L"-w", L"800"}), (Calls{{L"width", L"800"}}));
    testsupport::removeAll(appData);
}

// config.txt holds one "key value" per line and its reader drops lines of 16 KB and more: a
// value that would not come back as itself must not be stored, or it would cut off or
// inject the settings after it.
TEST_F(CmdLineParamsTest, ValuesConfigCouldNotReadBackAreNotRemembered) {
    DebugFile::instance().setActive(true);
    const std::wstring huge(UTF8File::maxLineBytes, L'9');
    struct Case {
        const char* what;
        std::vector<std::wstring> words;
    };
    const Case cases[] = {
        {"a line break injecting a setting", {L"-w", L"800\n-a JACK"}},
        {"a carriage return", {L"-w", L"800\r"}},
        {"a value too long for the reader", {L"-w", huge}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::removeAll(FilePath::getAppDataDir().toUtf8());
        run(c.words);
        EXPECT_EQ(testsupport::readBytes(configPath()),
                  "\xEF\xBB\xBF-a SDL\n-d 0\n-debug 0\n-h -1\n-help 0\n-m 0\n-win 0\n");
        EXPECT_NE(testsupport::newestDebugLog().find("ConfigFile: Not remembering the value given for -w"),
                  std::string::npos);
        // The next run reads every setting, and nothing that was not given.
        EXPECT_EQ(run({}), (Calls{{L"height", L"-1"}, {L"drawer", L"0"}, {L"audioAPI", L"SDL"}}));
    }
    // The longest value that fits is kept whole.
    testsupport::removeAll(FilePath::getAppDataDir().toUtf8());
    const std::wstring longest(UTF8File::maxLineBytes - 3, L'7');
    run({L"-w", longest});
    EXPECT_EQ(run({}).front(), (std::pair<std::wstring, std::wstring>{L"width", longest}));
}
