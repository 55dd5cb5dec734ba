#pragma once

#include "helper/FilePath.h"

#include <fstream>
#include <string>

// A UTF-8 text file seen as wide-string lines. The file is opened lazily by the first
// write or read; writing truncates and starts with a byte-order mark, reading skips one.
// Every failure is logged, and once the file has failed it is never opened again. Only
// regular files are read: a pipe or a device is refused before anything waits on it.
class UTF8File {
  public:
    UTF8File() = default;
    explicit UTF8File(const std::wstring& path) : filePath(path) {}
    virtual ~UTF8File() = default;

    UTF8File(const UTF8File&) = delete;
    UTF8File& operator=(const UTF8File&) = delete;

    void setFilePath(const std::wstring& path);
    const FilePath& getFilePath() const { return filePath; }
    bool hasFailed() const { return failed; }

    // Appends `text` as UTF-8, flushing to disk when asked. A write the system refuses (a
    // full disk) is logged and marks the file as failed.
    void write(const std::wstring& text, bool flush);
    // The same for text that is UTF-8 already.
    void writeBytes(const std::string& bytes, bool flush);

    // Reads the next line (without its line break and without a trailing CR) into `line`.
    // Returns true once reading is over: end of file, an unreadable file, or a line longer
    // than maxLineBytes. The text that comes with a true result is not to be used.
    bool readLine(std::wstring& line);

    // After readLine() has returned true: whether reading stopped at the end of the file,
    // so that the text it came with is an unterminated last line (editors often leave the
    // final line break off). False when it stopped on an error or an overlong line.
    bool endedAtEndOfFile() const { return reachedEnd; }

    // Whether the line readLine() just gave back (empty) was not valid UTF-8.
    bool lastLineUndecodable() const { return undecodable; }
    // Whether readLine() logs each undecodable line itself (the default); a reader that
    // reports them with line numbers of its own turns this off.
    void setLogUndecodableLines(bool on) { logUndecodable = on; }

    // Whether a line longer than maxLineBytes ends reading (the default: no settings file
    // has one, so the file is damaged) or is skipped whole, readLine() then giving back an
    // empty line with lastLineTooLong() true. A recording skips such a line and goes on.
    void setSkipOverlongLines(bool on) { skipOverlong = on; }
    bool lastLineTooLong() const { return tooLong; }

    // Closes the stream so the file can be renamed or reopened.
    void close();

    // Writes a whole file (byte-order mark first) through replaceWholeFile, so a full disk,
    // a kill or a power cut never leaves a short file behind. Creates the immediate parent
    // folder like write() does. True on success; a failure is logged.
    static bool writeWholeFile(const FilePath& path, const std::wstring& text);

    // Makes `size` bytes the whole of the file at `path` (UTF-8): written to a new temporary
    // file beside it, every step checked and the bytes synced to the disk, then moved over
    // `path` in one step. On any failure `path` is left as it was, the temporary file is
    // removed and `error` says why.
    static bool replaceWholeFile(const std::string& path, const char* data, size_t size, std::string& error);

    static constexpr size_t maxLineBytes = 16383;

    // UTF-8 <-> wide conversions. wstringToChar logs an empty input unless quiet;
    // charToWstring logs invalid UTF-8 and leaves `out` unchanged.
    static void wstringToChar(const std::wstring& text, std::string& out, bool quiet);
    static void charToWstring(const char* bytes, std::wstring& out);
    // The same conversion without logging; false on invalid UTF-8.
    static bool tryCharToWstring(const std::string& bytes, std::wstring& out);

  protected:
    // Points a file not yet opened elsewhere (the log choosing a free name).
    void renameBeforeOpening(const FilePath& path) { filePath = path; }

  private:
    void initStream(bool forReading);
    void checkParentDir();
    // Reads past the rest of an overlong line; true when the file ended with it.
    bool skipRestOfLine();

    FilePath filePath;
    std::fstream stream;
    bool opened = false;
    bool failed = false;
    bool reachedEnd = false;
    bool undecodable = false;
    bool logUndecodable = true;
    bool skipOverlong = false;
    bool tooLong = false;
};
