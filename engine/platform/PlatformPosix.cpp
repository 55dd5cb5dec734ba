#include "platform/Platform.h"
#include "platform/PosixDisk.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#ifndef SALTMARROW_WEB
#include <dlfcn.h>
#include <link.h>
#endif
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <fcntl.h>
#include <limits>
#include <csignal>
#include <iostream>
#include <pwd.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

namespace platform {

char pathSeparator() {
    return '/';
}

const wchar_t* settingsLineBreak() {
    return L"\n";
}

const wchar_t* defaultAudioApiName() {
#ifdef __APPLE__
    return L"CoreAudio";
#else
    return L"ALSA";
#endif
}

std::vector<const wchar_t*> audioApiNames() {
#ifdef __APPLE__
    return {L"CoreAudio"};
#else
    return {L"ALSA", L"JACK", L"OSS"};
#endif
}

const char* executableFileExtension() {
    return "";
}

void tellPlayer(const std::string&, const std::string& text, Message kind) {
    std::ostream& out = kind == Message::Usage ? std::cout : std::cerr;
    out << text << std::flush;
}

std::string homeDir() {
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir)
        return pw->pw_dir;
    return {};
}

std::string appDataDir(std::string* ignored) {
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) {
        // A relative one would put the settings wherever the game happened to be started.
        if (xdg[0] == '/')
            return xdg;
        if (ignored)
            *ignored = std::string("XDG_CONFIG_HOME \"") + xdg + "\" (not an absolute path)";
    }
    std::string home = homeDir();
    return home.empty() ? std::string() : home + "/.config";
}

std::string picturesDir() {
    return {};
}

#ifndef SALTMARROW_WEB // a browser page has its own (PlatformWeb.cpp)
std::string executablePath() {
    std::string buffer(4096, '\0');
    ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (n <= 0 || static_cast<size_t>(n) >= buffer.size())
        return {};
    buffer.resize(static_cast<size_t>(n));
    return buffer;
}
#endif

std::vector<std::string> systemFontDirs(std::string*) {
    std::vector<std::string> dirs{"/usr/share/fonts", "/usr/local/share/fonts"};
    auto add = [&dirs](const std::string& dir) {
        // Relative folders are ignored, as the XDG rules ask; each folder is searched once.
        if (!dir.empty() && dir[0] == '/' && std::find(dirs.begin(), dirs.end(), dir) == dirs.end())
            dirs.push_back(dir);
    };
    // Where fontconfig looks too: the XDG data folders' "fonts", the user's first.
    std::string home = homeDir();
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && *dataHome)
        add(std::string(dataHome) + "/fonts");
    else if (!home.empty())
        add(home + "/.local/share/fonts");
    if (!home.empty())
        add(home + "/.fonts");
    if (const char* dataDirs = std::getenv("XDG_DATA_DIRS"); dataDirs && *dataDirs) {
        std::string list = dataDirs;
        for (size_t start = 0; start <= list.size();) {
            size_t end = list.find(':', start);
            if (end == std::string::npos)
                end = list.size();
            if (end > start)
                add(list.substr(start, end - start) + "/fonts");
            start = end + 1;
        }
    }
    return dirs;
}

EntryKind entryKind(const std::string& path, std::string* error) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) {
        if (error)
            *error = std::strerror(errno);
        return EntryKind::None;
    }
    return S_ISDIR(info.st_mode) ? EntryKind::Directory : EntryKind::File;
}

bool createDirectory(const std::string& path) {
    return mkdir(path.c_str(), 0755) == 0;
}

std::vector<std::string> listDirectory(const std::string& path) {
    std::vector<std::string> names;
    DIR* dir = opendir(path.c_str());
    if (!dir)
        return names;
    while (const dirent* entry = readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            names.emplace_back(entry->d_name);
    }
    closedir(dir);
    return names;
}

bool replaceFile(const std::string& from, const std::string& to) {
    if (fileStepFails(FileStep::rename)) {
        errno = EIO;
        return false;
    }
    if (std::rename(from.c_str(), to.c_str()) != 0)
        return false;
    const size_t slash = to.find_last_of('/');
    keepMoveOnDisk(slash == std::string::npos ? "." : slash == 0 ? "/" : to.substr(0, slash));
    return true;
}

#ifndef SALTMARROW_WEB // a browser page keeps its moves its own way (PlatformWeb.cpp)
void keepMoveOnDisk(const std::string& folder) {
    // The move is an entry of the folder: syncing the folder keeps it through a power cut.
    // Best effort; the file is whole either way.
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}
#endif

bool writeFileToDisk(const std::string& path, const char* data, size_t size) {
    const int fd = open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return false;
    bool ok = true;
    for (size_t done = 0; ok && done < size;) {
        const ssize_t n =
            fileStepFails(FileStep::write) ? (errno = ENOSPC, -1) : write(fd, data + done, size - done);
        if (n > 0)
            done += static_cast<size_t>(n);
        else if (n == 0 || errno != EINTR)
            ok = false;
    }
    if (ok && (fileStepFails(FileStep::sync) ? (errno = EIO, true) : fsync(fd) != 0))
        ok = false;
    const int firstError = errno;
    // A network or quota-checked file system may report a failed write only at the close.
    const bool closed = close(fd) == 0 && !(fileStepFails(FileStep::close) && (errno = EIO, true));
    if (!ok)
        errno = firstError;
    return ok && closed;
}

unsigned long processId() {
    return static_cast<unsigned long>(getpid());
}

bool processIsRunning(unsigned long id) {
    if (id == 0 || id > static_cast<unsigned long>(std::numeric_limits<pid_t>::max()))
        return false;
    // Signal 0 is only a question; EPERM means it runs under another user.
    return kill(static_cast<pid_t>(id), 0) == 0 || errno != ESRCH;
}

std::string createUniqueFileBeside(const std::string& path) {
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = path + ".tmp-" + std::to_string(processId()) + "-" + std::to_string(++counter);
        // O_EXCL: a file of the player's that happens to have this name is never touched.
        int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            close(fd);
            return name;
        }
        if (errno != EEXIST)
            return {};
    }
    return {};
}

NewFile createNewFile(const std::string& path) {
    // O_EXCL refuses any entry at the name, a dangling link included, without following it.
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd >= 0) {
        close(fd);
        return NewFile::Created;
    }
    return errno == EEXIST ? NewFile::Taken : NewFile::Failed;
}

namespace {

// Opens `path` for reading without waiting on a pipe's writer, and only if it is a
// regular file. -1 with `error` set otherwise.
int openRegular(const std::string& path, std::string& error) {
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        error = std::strerror(errno);
        return -1;
    }
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = S_ISDIR(info.st_mode) ? "it is a folder" : "it is not a regular file";
        close(fd);
        return -1;
    }
    return fd;
}

} // namespace

bool isRegularFile(const std::string& path, std::string& error) {
    int fd = openRegular(path, error);
    if (fd < 0)
        return false;
    close(fd);
    return true;
}

bool readSmallFile(const std::string& path, size_t maxBytes, std::string& out, std::string& error) {
    int fd = openRegular(path, error);
    if (fd < 0)
        return false;
    out.clear();
    char buffer[4096];
    bool ok = true;
    for (;;) {
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            error = std::strerror(errno);
            ok = false;
            break;
        }
        if (n == 0)
            break;
        if (out.size() + static_cast<size_t>(n) > maxBytes) {
            error = "it is larger than " + std::to_string(maxBytes) + " bytes";
            ok = false;
            break;
        }
        out.append(buffer, static_cast<size_t>(n));
    }
    close(fd);
    return ok;
}

std::string resolveLinks(const std::string& path) {
    std::string current = path;
    // A loop of links ends here rather than spinning; the last name is used as it is.
    for (int hops = 0; hops < 40; ++hops) {
        struct stat info {};
        if (lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return current;
        std::string target(static_cast<size_t>(info.st_size > 0 ? info.st_size : 4096) + 1, '\0');
        ssize_t length = readlink(current.c_str(), target.data(), target.size());
        if (length < 0 || static_cast<size_t>(length) >= target.size())
            return current;
        target.resize(static_cast<size_t>(length));
        if (target.empty())
            return current;
        if (target[0] != '/') {
            size_t slash = current.rfind('/');
            target = (slash == std::string::npos ? std::string() : current.substr(0, slash + 1)) + target;
        }
        current = target;
    }
    return current;
}

std::FILE* openFile(const std::string& path, const char* mode) {
    return std::fopen(path.c_str(), mode);
}

bool removeFile(const std::string& path) {
    return std::remove(path.c_str()) == 0;
}

#ifndef SALTMARROW_WEB // a browser page has its own (PlatformWeb.cpp)
void keepLoadedLibrariesResident() {
    std::vector<std::string> names;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            if (info->dlpi_name && *info->dlpi_name)
                static_cast<std::vector<std::string>*>(data)->push_back(info->dlpi_name);
            return 0;
        },
        &names);
    // RTLD_NOLOAD only takes another reference to what is loaded already; RTLD_NODELETE
    // makes a later dlclose leave it in place. The reference is never given back.
    for (const std::string& name : names)
        dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}
#endif

std::tm localTime(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    return local;
}

std::string lastErrorText() {
    return std::strerror(errno);
}

void keepFreedHeapMemory() {
#ifdef __GLIBC__
    // Blocks up to the largest texture (2048 x 2048 x 4 bytes, with room to spare) come from
    // the heap rather than from mappings of their own, which are returned to the system the
    // moment they are freed; and up to 256 MB of free memory at the heap's end stays.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
#endif
}

bool populateMemory(void* start, size_t bytes) {
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
    if (bytes == 0)
        return true;
    // Whole pages: the first and last are the block's own in part, and populating a page
    // that is in already changes nothing.
    const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    const uintptr_t first = reinterpret_cast<uintptr_t>(start) & ~(page - 1);
    const uintptr_t end = (reinterpret_cast<uintptr_t>(start) + bytes + page - 1) & ~(page - 1);
    return madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE) == 0;
#else
    (void)start;
    (void)bytes;
    return false;
#endif
}

void lowerThisThreadPriority() {
#ifdef __linux__
    // On Linux each thread has a niceness of its own, set through its thread id.
    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 10);
#endif
}

} // namespace platform
