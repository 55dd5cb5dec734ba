// The Windows platform layer, run under Wine: the folders it names, the executable's path,
// folder listings, the system's error texts, and paths outside ASCII and the system's code
// page all the way through FilePath and UTF8File, the settings files' line breaks, and the
// message boxes a player sees who started the game with no console.
#include "platform/Platform.h"

#include "helper/FilePath.h"
#include "helper/UTF8File.h"
#include "input/KeyManager.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <tlhelp32.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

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
        if (!c.error.empty()) {
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        }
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

namespace {

// How long a program started under Wine on a busy machine may take to show its box or to
// end. Only a limit for a hang: the waits end as soon as what they wait for happens.
constexpr auto patience = std::chrono::seconds(120);

std::wstring quoted(const std::wstring& word) {
    return L"\"" + word + L"\"";
}

std::wstring windowText(HWND window) {
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

std::wstring className(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

DWORD parentOf(DWORD process) {
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return 0;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    DWORD parent = 0;
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry))
        if (entry.th32ProcessID == process)
            parent = entry.th32ParentProcessID;
    CloseHandle(snapshot);
    return parent;
}

// A program run as Explorer runs the game: no console, no standard handles, and a parent
// (TellPlayerProgram's "start") with no console either. It runs in a job, so that a program
// left waiting on its box by a failed check is ended with the test.
class ExplorerStart {
  public:
    ExplorerStart(const std::wstring& commandLine, const std::wstring& variable) {
        job = CreateJobObjectW(nullptr, nullptr);
        JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
        limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
        SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits);

        // The test's own environment, with one variable more if asked for.
        std::wstring environment;
        wchar_t* block = GetEnvironmentStringsW();
        for (const wchar_t* entry = block; *entry; entry += std::wcslen(entry) + 1)
            environment.append(entry).push_back(L'\0');
        FreeEnvironmentStringsW(block);
        if (!variable.empty())
            environment.append(variable).push_back(L'\0');
        environment.push_back(L'\0');

        std::wstring launch = quoted(FilePath::getExecutableDir().join(L"TellPlayerProgram.exe").str()) +
                              L" start " + commandLine;
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION started{};
        if (!CreateProcessW(nullptr, launch.data(), nullptr, nullptr, FALSE,
                            DETACHED_PROCESS | CREATE_SUSPENDED | CREATE_UNICODE_ENVIRONMENT,
                            environment.data(), nullptr, &startup, &started))
            return;
        AssignProcessToJobObject(job, started.hProcess);
        ResumeThread(started.hThread);
        CloseHandle(started.hThread);
        process = started.hProcess;
        id = started.dwProcessId;
    }
    ~ExplorerStart() {
        if (process)
            CloseHandle(process);
        if (job) {
            TerminateJobObject(job, 1);
            CloseHandle(job);
        }
    }
    ExplorerStart(const ExplorerStart&) = delete;
    ExplorerStart& operator=(const ExplorerStart&) = delete;

    bool started() const { return process != nullptr; }
    bool hasEnded() const { return WaitForSingleObject(process, 0) == WAIT_OBJECT_0; }
    // The exit code once the program has ended, or STILL_ACTIVE after the wait.
    DWORD exitCode() const {
        WaitForSingleObject(
            process,
            static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(patience).count()));
        DWORD code = STILL_ACTIVE;
        GetExitCodeProcess(process, &code);
        return code;
    }
    // A message box of this title shown by the program, or null once it has ended without.
    HWND waitForBox(const std::wstring& title) const {
        struct Search {
            DWORD parent;
            const std::wstring& title;
            HWND found = nullptr;
        } search{id, title};
        const auto until = std::chrono::steady_clock::now() + patience;
        while (!search.found && std::chrono::steady_clock::now() < until) {
            const bool ended = hasEnded(); // looked at first: a box seen after it is no miss
            EnumWindows(
                [](HWND window, LPARAM param) -> BOOL {
                    auto& search = *reinterpret_cast<Search*>(param);
                    DWORD owner = 0;
                    GetWindowThreadProcessId(window, &owner);
                    if (className(window) == L"#32770" && IsWindowVisible(window) &&
                        windowText(window) == search.title && parentOf(owner) == search.parent)
                        search.found = window;
                    return !search.found;
                },
                reinterpret_cast<LPARAM>(&search));
            if (search.found || ended)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return search.found;
    }

  private:
    HANDLE job = nullptr;
    HANDLE process = nullptr;
    DWORD id = 0;
};

// What a message box holds, as far as it is shown: its texts, its buttons' ids and its icon.
struct BoxContents {
    std::vector<std::wstring> texts;
    std::vector<int> buttons;
    HWND icon = nullptr;
};

BoxContents contentsOf(HWND box) {
    BoxContents contents;
    EnumChildWindows(
        box,
        [](HWND child, LPARAM param) -> BOOL {
            auto& contents = *reinterpret_cast<BoxContents*>(param);
            if (!IsWindowVisible(child))
                return TRUE;
            const std::wstring kind = className(child);
            if (kind == L"Button")
                contents.buttons.push_back(GetDlgCtrlID(child));
            else if (kind == L"Static" && (GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON)
                contents.icon = child;
            else if (kind == L"Static")
                contents.texts.push_back(windowText(child));
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&contents));
    return contents;
}

enum class Hue { None, Red, Blue };

// The icon's colour as the screen shows it, read back from the display. A pixel counts as red
// (or blue) when that channel is at least 60 above both others; the icon is of the colour with
// more such pixels if they are a twentieth of it or more, else of none (not drawn yet). Wine's
// 32x32 icons have 556 red pixels (error) or 168 blue ones (information), and none of the other.
Hue hueOf(HWND icon) {
    RECT place{};
    GetWindowRect(icon, &place);
    const int width = place.right - place.left, height = place.bottom - place.top;
    if (width <= 0 || height <= 0)
        return Hue::None;
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = width;
    format.bmiHeader.biHeight = -height;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    HDC screen = GetDC(nullptr);
    HDC copy = CreateCompatibleDC(screen);
    void* bits = nullptr;
    HBITMAP picture = CreateDIBSection(copy, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ before = SelectObject(copy, picture);
    BitBlt(copy, 0, 0, width, height, screen, place.left, place.top, SRCCOPY);
    GdiFlush();
    int red = 0, blue = 0;
    const auto* pixel = static_cast<const unsigned char*>(bits); // blue, green, red, unused
    for (int i = 0; i < width * height; ++i, pixel += 4) {
        const int b = pixel[0], g = pixel[1], r = pixel[2];
        red += r >= std::max(g, b) + 60;
        blue += b >= std::max(r, g) + 60;
    }
    SelectObject(copy, before);
    DeleteObject(picture);
    DeleteDC(copy);
    ReleaseDC(nullptr, screen);
    if (std::max(red, blue) * 20 < width * height)
        return Hue::None;
    return red > blue ? Hue::Red : Hue::Blue;
}

// The icon's colour once it has been drawn: a box is shown before its controls are painted.
Hue shownHue(HWND icon) {
    const auto until = std::chrono::steady_clock::now() + patience;
    Hue hue = hueOf(icon);
    while (hue == Hue::None && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        hue = hueOf(icon);
    }
    return hue;
}

std::string describe(const BoxContents& contents) {
    std::string text;
    for (const std::wstring& shown : contents.texts)
        text += "[" + utf8(shown) + "] ";
    return text;
}

} // namespace

// With no console to write to and no output sent anywhere, a player sees the text in a message
// box: the usage with the information icon, a failed start with the error icon. OK closes it
// and the program goes on to its end. Both through tellPlayer alone and through the game.
TEST(PlatformWindows, TellsAPlayerWithNoConsoleInAMessageBox) {
    const std::wstring helper = quoted(FilePath::getExecutableDir().join(L"TellPlayerProgram.exe").str());
    const std::wstring game = quoted(FilePath::getExecutableDir().join(L"Saltmarrow.exe").str());
    const std::wstring usage = L"Usage: Saltmarrow [flags]\n\nFlags:\n--help | -help:\tDisplay this help.\n";
    const std::wstring failure = L"Saltmarrow: Could not open the window on \u6d77 \u0416.\n";
    struct Case {
        std::wstring commandLine;
        std::wstring variable; // "NAME=value" set for the program, or ""
        std::wstring title;
        std::wstring text;  // the text shown in full, or
        std::wstring start; // how it starts
        std::wstring holds; // and a part further on
        Hue icon;
        DWORD exitCode;
    };
    const Case cases[] = {
        {helper + L" tell usage \"Saltmarrow \u2693\" \"" + usage + L"\"", L"", L"Saltmarrow \u2693", usage,
         L"", L"", Hue::Blue, 0},
        {helper + L" tell failure \"Saltmarrow \u2620\" \"" + failure + L"\"", L"", L"Saltmarrow \u2620",
         failure, L"", L"", Hue::Red, 0},
        {game + L" --help", L"", L"Saltmarrow", L"", L"\nSaltmarrow\n\nUsage:\nSaltmarrow.exe ",
         L"\n--help | -help:", Hue::Blue, 0},
        // A video driver SDL does not have: the game cannot start, and says why.
        {game, L"SDL_VIDEODRIVER=nonesuch", L"Saltmarrow", L"", L"Saltmarrow: Could not initialise SDL: ",
         L"\n", Hue::Red, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(utf8(c.commandLine));
        ExplorerStart program(c.commandLine, c.variable);
        ASSERT_TRUE(program.started()) << platform::lastErrorText();
        HWND box = program.waitForBox(c.title);
        ASSERT_NE(box, nullptr) << "no message box (is there a display?); the program ended with "
                                << program.exitCode();

        const BoxContents contents = contentsOf(box);
        ASSERT_EQ(contents.texts.size(), 1u) << describe(contents);
        if (!c.text.empty())
            EXPECT_EQ(contents.texts[0], c.text);
        else
            EXPECT_TRUE(contents.texts[0].rfind(c.start, 0) == 0 &&
                        contents.texts[0].find(c.holds, c.start.size()) != std::wstring::npos)
                << describe(contents);
        EXPECT_EQ(contents.buttons, std::vector<int>{IDOK});
        ASSERT_NE(contents.icon, nullptr);
        EXPECT_EQ(shownHue(contents.icon), c.icon);
        EXPECT_FALSE(program.hasEnded()); // the box waits for the player

        // OK, pressed as a player presses it, closes the box and lets the program end.
        SendMessageW(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
        EXPECT_EQ(program.exitCode(), c.exitCode);
        EXPECT_FALSE(IsWindow(box));
    }
}
