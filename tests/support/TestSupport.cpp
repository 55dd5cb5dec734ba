#include "support/TestSupport.h"

#include "helper/UTF8File.h"
#include "platform/Platform.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

namespace fs = std::filesystem;

namespace testsupport {

namespace {

// The tests clear out config folders, pictures and logs in their home folder. ctest gives
// each test a home of its own inside the build folder; run by hand, HOME is the developer's
// own, so anything outside the build folder is refused before a file of it is touched.
void refuseOutsideBuildFolder(const std::string& path) {
    const char* build = std::getenv("SALTMARROW_BUILD_DIR");
    const fs::path target = fs::absolute(path).lexically_normal();
    if (build && *build) {
        const fs::path root = fs::absolute(build).lexically_normal();
        auto [rootEnd, targetAt] = std::mismatch(root.begin(), root.end(), target.begin(), target.end());
        if (rootEnd == root.end() && targetAt != target.end())
            return;
    }
    std::fprintf(stderr,
                 "Refusing to delete %s: the tests delete files in their home folder, so they run "
                 "only through ctest, which gives each a home of its own in the build folder.\n",
                 target.c_str());
    std::abort();
}

} // namespace

TempDir::TempDir(const std::string& name) {
    const std::string home = testHome();
    dir = (home.empty() ? std::string("/tmp") : home) + "/tmp-" + name;
    refuseOutsideBuildFolder(dir);
    fs::remove_all(dir);
    fs::create_directories(dir);
}

TempDir::~TempDir() {
    std::error_code ignored;
    fs::remove_all(dir, ignored);
}

FilePath TempDir::filePath() const {
    std::wstring wide;
    UTF8File::tryCharToWstring(dir, wide);
    return FilePath(wide);
}

std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

void removeAll(const std::string& path) {
    refuseOutsideBuildFolder(path);
    std::error_code ignored;
    fs::remove_all(path, ignored);
}

std::string sourceDir() {
    const char* dir = std::getenv("SALTMARROW_SOURCE_DIR");
    return dir ? dir : ".";
}

std::string testHome() {
    // Wine hands no HOME to Windows programs: the Windows tests name their folder apart.
    for (const char* name : {"SALTMARROW_TEST_HOME", "HOME"})
        if (const char* home = std::getenv(name); home && *home)
            return home;
    return {};
}

std::string newestDebugLog() {
    // Where the game writes it: the profile folder, which is $HOME on Linux.
    const std::string home = platform::homeDir();
    if (home.empty())
        return {};
    fs::path newest;
    for (const auto& entry : fs::directory_iterator(home)) {
        std::string name = entry.path().filename().string();
        // "VexleyDebugFile-<seconds>[-<number>].txt": a second log of the same second is "-2",
        // which sorts before ".txt" as text, so the names are compared by their numbers.
        auto order = [](const fs::path& path) {
            unsigned long long seconds = 0, number = 1;
            std::sscanf(path.filename().string().c_str(), "VexleyDebugFile-%llu-%llu", &seconds, &number);
            return std::make_pair(seconds, number);
        };
        auto later = [&](const fs::path& a, const fs::path& b) { return order(a) > order(b); };
        if (name.rfind("VexleyDebugFile-", 0) == 0 && (newest.empty() || later(entry.path(), newest)))
            newest = entry.path();
    }
    return newest.empty() ? std::string() : readBytes(newest.string());
}

size_t occurrences(const std::string& text, const std::string& needle) {
    size_t count = 0;
    for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1))
        ++count;
    return count;
}

bool logHas(const std::string& text) {
    return newestDebugLog().find(text) != std::string::npos;
}

void clearDebugLogs() {
    for (const auto& entry : std::filesystem::directory_iterator(std::getenv("HOME")))
        if (entry.path().filename().string().rfind("VexleyDebugFile-", 0) == 0)
            removeAll(entry.path().string());
}

void clearGameFiles() {
    removeAll(std::string(std::getenv("HOME")) + "/.config");
    clearDebugLogs();
}

bool inThisShard(size_t index) {
    const char* share = std::getenv("SALTMARROW_TEST_SHARD");
    unsigned long part = 0, parts = 0;
    if (!share || std::sscanf(share, "%lu/%lu", &part, &parts) != 2 || parts == 0 || part == 0 ||
        part > parts)
        return true;
    return index % parts == part - 1;
}

} // namespace testsupport
