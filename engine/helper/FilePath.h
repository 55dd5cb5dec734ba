#pragma once

#include <string>
#include <vector>

// A path held as a wide string, with the questions the engine asks of the file system.
// Joining always inserts one separator, even if the path already ends in one; callers
// build paths from folders the platform gave them, which never end in a separator.
class FilePath {
  public:
    FilePath() = default;
    FilePath(std::wstring p) : path(std::move(p)) {}
    FilePath(const wchar_t* p) : path(p) {}

    operator const std::wstring&() const { return path; }
    const std::wstring& str() const { return path; }

    static FilePath getHomeDir();
    static FilePath getAppDataDir();
    static FilePath getExecutableDir();
    static std::vector<FilePath> getSystemFontDirs();
    static wchar_t separator();

    FilePath join(const std::wstring& name) const;
    bool exists() const;
    // Logs the system's reason when nothing is at the path.
    bool isDirectory() const;
    bool createDirectory() const;

    FilePath getParent() const;
    std::wstring getFileName() const;
    std::wstring getFileNameWithoutExtension() const;
    // Empty for folders and empty paths; the whole path when there is no dot.
    std::wstring getExtension() const;

    int getNumEntries() const;
    // Empty when there is no entry with that index.
    FilePath getEntry(int index) const;

    // The path as UTF-8 bytes for handing to C libraries.
    std::string toUtf8() const;

  private:
    std::wstring path;
};
