// A small GUI program that PlatformWindows_test starts the way Explorer starts the game: with
// no console and no standard handles, so that what platform::tellPlayer does then can be seen.
//   TellPlayerProgram.exe tell usage|failure TITLE TEXT
//       tells the player TEXT under TITLE, as the game tells its usage or a failed start.
//   TellPlayerProgram.exe start COMMAND LINE
//       runs COMMAND LINE (the rest of this program's own command line, as it is) detached,
//       with no standard handles, and ends with its exit code. A program started by this one
//       has a parent with no console: AttachConsole(ATTACH_PARENT_PROCESS) finds none, as
//       for a game started from Explorer, whatever console the test itself runs in.
#include "helper/UTF8File.h"
#include "platform/Platform.h"

#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <shellapi.h>

#include <cwchar>
#include <string>
#include <vector>

namespace {

// Exit codes of this program's own failures, apart from any the started program uses.
constexpr int badArguments = 101;
constexpr int startFailed = 102;

std::string utf8(const std::wstring& wide) {
    std::string out;
    UTF8File::wstringToChar(wide, out, true);
    return out;
}

int tell(const std::vector<std::wstring>& args) {
    if (args.size() != 5 || (args[2] != L"usage" && args[2] != L"failure"))
        return badArguments;
    platform::tellPlayer(utf8(args[3]), utf8(args[4]),
                         args[2] == L"usage" ? platform::Message::Usage : platform::Message::StartFailure);
    return 0;
}

int start() {
    // The command line is passed on exactly as given, quotes and all.
    const wchar_t* word = std::wcsstr(GetCommandLineW(), L" start ");
    if (!word)
        return badArguments;
    std::wstring commandLine = word + 7;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, DETACHED_PROCESS, nullptr,
                        nullptr, &startup, &process))
        return startFailed;
    CloseHandle(process.hThread);
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = startFailed;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hProcess);
    return static_cast<int>(code);
}

} // namespace

int main() {
    int count = 0;
    wchar_t** words = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!words)
        return badArguments;
    const std::vector<std::wstring> args(words, words + count);
    LocalFree(words);
    if (args.size() >= 2 && args[1] == L"tell")
        return tell(args);
    if (args.size() >= 3 && args[1] == L"start")
        return start();
    return badArguments;
}
