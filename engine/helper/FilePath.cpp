/*
 * Paths stay wide inside the engine and turn to UTF-8 only at the platform's door: what the
 * platform answers comes in through widen(), and what it is asked goes out through toUtf8().
 * Questions about the disk are put to the platform anew on each call, so an answer may be out of
 * date by the next one. Splitting off a parent or a file name looks at the string alone, while
 * getExtension() also asks the disk.
 */
#include "helper/FilePath.h"

#include "helper/DebugFile.h"
#include "helper/UTF8File.h"
#include "platform/Platform.h"

namespace {
// Where the last folder name ends. Windows takes "/" between folders as well as its own
// backslash, and a path a player typed (a recording's name) may use either.
size_t lastSeparator(const std::wstring& path) {
    return path.find_last_of(std::wstring{L'/', FilePath::separator()});
}

// Bytes that are not valid UTF-8 come back as an empty string: charToWstring() logs them and
// leaves `out` untouched.
std::wstring widen(const std::string& utf8) {
    std::wstring out;
    if (!utf8.empty())
        UTF8File::charToWstring(utf8.c_str(), out);
    return out;
}
} // namespace

wchar_t FilePath::separator() {
    return static_cast<wchar_t>(platform::pathSeparator());
}

FilePath FilePath::getHomeDir() {
    return FilePath(widen(platform::homeDir()));
}

FilePath FilePath::getAppDataDir() {
    return FilePath(widen(platform::appDataDir()));
}

// "/opt/game/run" gives "/opt/game"; a path without a separator gives an empty one.
FilePath FilePath::getExecutableDir() {
    std::wstring exe = widen(platform::executablePath());
    size_t cut = exe.rfind(separator());
    return cut == std::wstring::npos ? FilePath() : FilePath(exe.substr(0, cut));
}

std::vector<FilePath> FilePath::getSystemFontDirs() {
    std::vector<FilePath> dirs;
    std::string missing;
    const std::vector<std::string> found = platform::systemFontDirs(&missing);
    if (!missing.empty())
        LOG(L"FilePath: Could not find " << widen(missing) << L".");
    for (const std::string& dir : found)
        dirs.emplace_back(widen(dir));
    return dirs;
}

std::string FilePath::toUtf8() const {
    std::string out;
    // Quiet, because an empty path is an ordinary value here and would otherwise be logged at each
    // conversion.
    UTF8File::wstringToChar(path, out, true);
    return out;
}

FilePath FilePath::join(const std::wstring& name) const {
    return FilePath(path + separator() + name);
}

bool FilePath::exists() const {
    return !path.empty() && platform::entryKind(toUtf8()) != platform::EntryKind::None;
}

bool FilePath::isDirectory() const {
    if (path.empty())
        return false;
    std::string error;
    // A missing path costs a log entry here; exists() asks the same question silently.
    platform::EntryKind kind = platform::entryKind(toUtf8(), &error);
    if (kind == platform::EntryKind::None) {
        LOG(L"FilePath::isDirectory() error: " << error.c_str());
        return false;
    }
    return kind == platform::EntryKind::Directory;
}

bool FilePath::createDirectory() const {
    return !path.empty() && platform::createDirectory(toUtf8());
}

// A bare name is its own parent, so a loop climbing upwards must stop once the path no longer
// changes.
FilePath FilePath::getParent() const {
    size_t cut = lastSeparator(path);
    return cut == std::wstring::npos ? *this : FilePath(path.substr(0, cut));
}

std::wstring FilePath::getFileName() const {
    size_t cut = lastSeparator(path);
    return cut == std::wstring::npos ? path : path.substr(cut + 1);
}

// Only the last dot counts: "a.tar.gz" gives "a.tar", and ".profile" gives an empty name.
std::wstring FilePath::getFileNameWithoutExtension() const {
    std::wstring name = getFileName();
    size_t dot = name.rfind(L'.');
    return dot == std::wstring::npos ? name : name.substr(0, dot);
}

std::wstring FilePath::getExtension() const {
    if (path.empty() || isDirectory())
        return {};
    size_t dot = path.rfind(L'.');
    return dot == std::wstring::npos ? path : path.substr(dot + 1);
}

int FilePath::getNumEntries() const {
    if (!isDirectory())
        return 0;
    return static_cast<int>(platform::listDirectory(toUtf8()).size());
}

// The folder is listed afresh on each call, so an index means the same entry only while the
// folder's contents stay unchanged.
FilePath FilePath::getEntry(int index) const {
    if (index < 0 || !isDirectory())
        return FilePath();
    std::vector<std::string> names = platform::listDirectory(toUtf8());
    if (static_cast<size_t>(index) >= names.size())
        return FilePath();
    return join(widen(names[static_cast<size_t>(index)]));
}
