#pragma once

#include "helper/FilePath.h"

#include <cstddef>
#include <string>

namespace testsupport {

// A fresh, empty folder under the test's own home folder, removed on destruction.
class TempDir {
  public:
    explicit TempDir(const std::string& name);
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return dir; }
    FilePath filePath() const;
    std::string file(const std::string& name) const { return dir + "/" + name; }

  private:
    std::string dir;
};

std::string readBytes(const std::string& path);
void writeBytes(const std::string& path, const std::string& bytes);

// Removes a file or a folder tree; no error if absent.
void removeAll(const std::string& path);

// The source tree's root (for committed fixtures and assets).
std::string sourceDir();

// The test's own home folder ($HOME; SALTMARROW_TEST_HOME where Wine hides HOME).
std::string testHome();

// The text of the newest debug log file in the profile folder ($HOME), or "" if none.
std::string newestDebugLog();
// How many times `needle` stands in `text` (overlapping ones too).
size_t occurrences(const std::string& text, const std::string& needle);
// Whether the newest debug log holds `text`.
bool logHas(const std::string& text);
// Removes the game's debug logs from $HOME, so an earlier run's is never taken for the next.
void clearDebugLogs();
// Removes the game's settings and debug logs from $HOME: the next start is a first one.
void clearGameFiles();

// Whether the case at `index` of a long table is this run's to do. A test file marked
// "ctest-shards: N" runs as N ctest entries, each told its share in SALTMARROW_TEST_SHARD
// ("k/N": the cases whose index leaves k - 1 over when divided by N); without it, every case.
bool inThisShard(size_t index);

} // namespace testsupport
