#include "platform/Platform.h"

#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include <shlobj.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

// Windows speaks UTF-16 in its wide (...W) calls; the engine's narrow paths are UTF-8, so
// every call converts at this boundary and no path depends on the system's code page.
namespace platform {

namespace {

std::wstring toWide(const std::string& utf8) {
    if (utf8.empty())
        return {};
    const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(),
                                           static_cast<int>(utf8.size()), nullptr, 0);
    if (length <= 0)
        return {};
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()),
                        wide.data(), length);
    return wide;
}

std::string toUtf8(const wchar_t* wide, size_t size) {
    if (size == 0)
        return {};
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, wide, static_cast<int>(size), nullptr, 0, nullptr, nullptr);
    if (length <= 0)
        return {};
    std::string utf8(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide, static_cast<int>(size), utf8.data(), length, nullptr, nullptr);
    return utf8;
}

std::string toUtf8(const std::wstring& wide) {
    return toUtf8(wide.data(), wide.size());
}

std::string shellFolder(int folder) {
    wchar_t path[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathW(nullptr, folder, nullptr, SHGFP_TYPE_CURRENT, path)))
        return {};
    return toUtf8(std::wstring(path));
}

std::string errorText(DWORD code) {
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                            FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    if (length == 0 || !text)
        return "system error " + std::to_string(code);
    std::wstring message(text, length);
    LocalFree(text);
    // The system ends its texts with a full stop and a line break; the log adds its own.
    while (!message.empty() && (message.back() == L'\r' || message.back() == L'\n' ||
                                message.back() == L' ' || message.back() == L'.'))
        message.pop_back();
    return toUtf8(message);
}

// Owns a native handle, closed by `Close` however the function that opened it ends.
template <BOOL(WINAPI* Close)(HANDLE)> class OwnedHandle {
  public:
    explicit OwnedHandle(HANDLE h) : handle(h) {}
    ~OwnedHandle() {
        if (handle != INVALID_HANDLE_VALUE)
            Close(handle);
    }
    OwnedHandle(const OwnedHandle&) = delete;
    OwnedHandle& operator=(const OwnedHandle&) = delete;
    HANDLE get() const { return handle; }
    explicit operator bool() const { return handle != INVALID_HANDLE_VALUE; }

  private:
    HANDLE handle;
};
using FileHandle = OwnedHandle<CloseHandle>; // from CreateFileW
using FindHandle = OwnedHandle<FindClose>;   // from FindFirstFileW

// Creates `path` only if nothing is there; the error code tells why not.
bool createExclusive(const std::string& path, DWORD& error) {
    FileHandle file(CreateFileW(toWide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    error = file ? ERROR_SUCCESS : GetLastError();
    return static_cast<bool>(file);
}

bool isTakenError(DWORD error) {
    return error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS;
}

// Opens `path` for reading only when it is a file on disk: a folder, a console, a pipe or
// another device is refused with `error` set.
HANDLE openRegular(const std::string& path, std::string& error) {
    const std::wstring wide = toWide(path);
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        error = errorText(GetLastError());
        return INVALID_HANDLE_VALUE;
    }
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
        error = "it is a folder";
        return INVALID_HANDLE_VALUE;
    }
    HANDLE file =
        CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        error = errorText(GetLastError());
        return file;
    }
    if (GetFileType(file) != FILE_TYPE_DISK) {
        CloseHandle(file);
        error = "it is not a regular file";
        return INVALID_HANDLE_VALUE;
    }
    return file;
}

} // namespace

char pathSeparator() {
    return '\\';
}

const wchar_t* settingsLineBreak() {
    return L"\r\n";
}

const wchar_t* defaultAudioApiName() {
    return L"DirectSound";
}

std::vector<const wchar_t*> audioApiNames() {
    // The interfaces the Windows build's PortAudio is built with.
    return {L"DirectSound", L"MME", L"WASAPI"};
}

const char* executableFileExtension() {
    return ".exe";
}

namespace {

// Writes to the handle if it leads somewhere a person or a script reads: a file or pipe
// the output was sent to, or a console. False when there is none (a GUI program started
// from Explorer).
bool writeTo(HANDLE handle, const std::string& text) {
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE)
        return false;
    const DWORD type = GetFileType(handle);
    if (type == FILE_TYPE_CHAR) {
        const std::wstring wide = toWide(text);
        DWORD written = 0;
        if (WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr))
            return true;
    }
    if (type != FILE_TYPE_DISK && type != FILE_TYPE_PIPE && type != FILE_TYPE_CHAR)
        return false;
    DWORD written = 0;
    return WriteFile(handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) != 0;
}

} // namespace

void tellPlayer(const std::string& title, const std::string& text, Message kind) {
    const DWORD stream = kind == Message::Usage ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE;
    // Sent to a file or a pipe: the script that asked reads it there.
    if (writeTo(GetStdHandle(stream), text))
        return;
    // Started from a console (cmd, PowerShell): the game has none of its own, but can write
    // to that one.
    if (AttachConsole(ATTACH_PARENT_PROCESS)) {
        bool written = false;
        {
            FileHandle console(
                CreateFileW(L"CONOUT$", GENERIC_WRITE, FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr));
            // The prompt has been printed already; the text starts on a line of its own.
            written = console && writeTo(console.get(), "\r\n" + text);
        }
        FreeConsole();
        if (written)
            return;
    }
    // Started from Explorer or a shortcut: a message box is what a player sees.
    MessageBoxW(nullptr, toWide(text).c_str(), toWide(title).c_str(),
                MB_OK | MB_SETFOREGROUND | (kind == Message::Usage ? MB_ICONINFORMATION : MB_ICONERROR));
}

std::string homeDir() {
    return shellFolder(CSIDL_PROFILE);
}

std::string appDataDir(std::string*) {
    return shellFolder(CSIDL_APPDATA);
}

std::string picturesDir() {
    return shellFolder(CSIDL_MYPICTURES);
}

std::string executablePath() {
    // The buffer grows until the whole path fits: paths longer than MAX_PATH exist.
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0)
            return {};
        if (length < buffer.size())
            return toUtf8(buffer.data(), length);
        if (buffer.size() >= 32768)
            return {};
        buffer.resize(buffer.size() * 2);
    }
}

std::vector<std::string> systemFontDirs(std::string* missing) {
    std::string drive;
    if (const wchar_t* value = _wgetenv(L"SystemDrive"); value && *value)
        drive = toUtf8(std::wstring(value));
    else if (missing)
        *missing = "the SystemDrive environment variable";
    return {drive + "\\Windows\\Fonts"};
}

EntryKind entryKind(const std::string& path, std::string* error) {
    const DWORD attributes = GetFileAttributesW(toWide(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        if (error)
            *error = errorText(GetLastError());
        return EntryKind::None;
    }
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? EntryKind::Directory : EntryKind::File;
}

bool createDirectory(const std::string& path) {
    return CreateDirectoryW(toWide(path).c_str(), nullptr) != 0;
}

std::vector<std::string> listDirectory(const std::string& path) {
    std::vector<std::string> names;
    if (path.empty())
        return names;
    WIN32_FIND_DATAW entry{};
    FindHandle search(FindFirstFileW(toWide(path + "\\*").c_str(), &entry));
    if (!search)
        return names;
    do {
        const std::wstring name = entry.cFileName;
        if (name != L"." && name != L"..")
            names.push_back(toUtf8(name));
    } while (FindNextFileW(search.get(), &entry));
    return names;
}

bool replaceFile(const std::string& from, const std::string& to) {
    if (fileStepFails(FileStep::rename)) {
        SetLastError(ERROR_WRITE_FAULT);
        return false;
    }
    return MoveFileExW(toWide(from).c_str(), toWide(to).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

bool writeFileToDisk(const std::string& path, const char* data, size_t size) {
    HANDLE file = CreateFileW(toWide(path).c_str(), GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    bool ok = true;
    for (size_t done = 0; ok && done < size;) {
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(size - done, 1u << 30));
        DWORD written = 0;
        if (fileStepFails(FileStep::write)) {
            SetLastError(ERROR_DISK_FULL);
            ok = false;
        } else if (!WriteFile(file, data + done, chunk, &written, nullptr) || written == 0) {
            ok = false;
        }
        done += written;
    }
    if (ok &&
        (fileStepFails(FileStep::sync) ? (SetLastError(ERROR_WRITE_FAULT), true) : !FlushFileBuffers(file)))
        ok = false;
    const DWORD firstError = GetLastError();
    const bool closed =
        CloseHandle(file) && !(fileStepFails(FileStep::close) && (SetLastError(ERROR_WRITE_FAULT), true));
    if (!ok)
        SetLastError(firstError);
    return ok && closed;
}

unsigned long processId() {
    return GetCurrentProcessId();
}

bool processIsRunning(unsigned long id) {
    if (id == 0)
        return false;
    HANDLE opened = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(id));
    if (opened == nullptr)
        return GetLastError() != ERROR_INVALID_PARAMETER; // no such process
    FileHandle process(opened);
    DWORD code = 0;
    return !GetExitCodeProcess(process.get(), &code) || code == STILL_ACTIVE;
}

std::string createUniqueFileBeside(const std::string& path) {
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = path + ".tmp-" + std::to_string(processId()) + "-" + std::to_string(++counter);
        // CREATE_NEW: a file of the player's that happens to have this name is never touched.
        DWORD error = ERROR_SUCCESS;
        if (createExclusive(name, error))
            return name;
        if (!isTakenError(error))
            return {};
    }
    return {};
}

NewFile createNewFile(const std::string& path) {
    DWORD error = ERROR_SUCCESS;
    if (createExclusive(path, error))
        return NewFile::Created;
    // A folder of that name refuses with "access denied" rather than "exists".
    if (isTakenError(error) || GetFileAttributesW(toWide(path).c_str()) != INVALID_FILE_ATTRIBUTES)
        return NewFile::Taken;
    SetLastError(error);
    return NewFile::Failed;
}

bool isRegularFile(const std::string& path, std::string& error) {
    FileHandle file(openRegular(path, error));
    return static_cast<bool>(file);
}

bool readSmallFile(const std::string& path, size_t maxBytes, std::string& out, std::string& error) {
    FileHandle file(openRegular(path, error));
    if (!file)
        return false;
    out.clear();
    char buffer[4096];
    for (;;) {
        DWORD read = 0;
        if (!ReadFile(file.get(), buffer, sizeof buffer, &read, nullptr)) {
            error = errorText(GetLastError());
            return false;
        }
        if (read == 0)
            return true;
        if (out.size() + read > maxBytes) {
            error = "it is larger than " + std::to_string(maxBytes) + " bytes";
            return false;
        }
        out.append(buffer, read);
    }
}

std::string resolveLinks(const std::string& path) {
    // Windows writes through a symbolic link to its target by itself, and replacing a file
    // by renaming over a link replaces the link: settings kept elsewhere by a link are rare
    // enough here that the path is used as it is.
    return path;
}

std::FILE* openFile(const std::string& path, const char* mode) {
    return _wfopen(toWide(path).c_str(), toWide(mode).c_str());
}

bool removeFile(const std::string& path) {
    return DeleteFileW(toWide(path).c_str()) != 0;
}

void keepLoadedLibrariesResident() {
    // Only the sanitizer builds need this, and they are made on Linux.
}

void keepFreedHeapMemory() {
    // The Windows heap keeps freed blocks for reuse by itself.
}

bool populateMemory(void*, size_t) {
    return false;
}

void lowerThisThreadPriority() {
    SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_BELOW_NORMAL);
}

std::tm localTime(std::time_t when) {
    std::tm local{};
    localtime_s(&local, &when);
    return local;
}

std::string lastErrorText() {
    return errorText(GetLastError());
}

} // namespace platform
