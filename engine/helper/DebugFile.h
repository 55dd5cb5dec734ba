#pragma once

#include "helper/UTF8File.h"

#include <sstream>

// The program-wide debug log. Messages are formatted into a wide string stream and, when
// the log is active (--debug), appended to "VexleyDebugFile-<seconds>.txt" (numbered when
// another run took that name in the same second) in the home folder and flushed at once, so the file survives
// a crash. Inactive, they are discarded. Until the command line (and config.txt) has been handled nobody
// knows yet whether the log is wanted, so what is logged before then is kept, up to a limit, and written
// first when the log becomes active; endStartUp() drops it when the log stays off. Main thread only: the
// audio and streaming threads never log, and a worker that does logged work holds a LogCapture so that the
// main thread writes its entries later.
class DebugFile : public UTF8File {
  public:
    static DebugFile& instance();

    // This thread's message buffer: the log's own, or its LogCapture's while one is held.
    std::wostringstream& stream();
    void flush();
    // Writes entries collected by a LogCapture, exactly as if they were logged now.
    void writeCaptured(const std::wstring& entries);
    void setActive(bool on);
    bool isActive() const { return active; }
    // The command line has been handled: from now on an inactive log discards messages.
    void endStartUp();

    // What is kept of the messages logged before the command line was handled.
    static constexpr size_t maxEarlyChars = 256 * 1024;

    // The file name a run started at that second writes to; a second run in the same second
    // writes to number 2 ("VexleyDebugFile-<seconds>-2.txt"), and so on.
    static std::wstring fileNameFor(long long secondsSince1970, int number = 1);
    static constexpr int maxNumberedNames = 1000;
    // Creates the log file of a run started at that second in `folder`, under the first of
    // those names no file has yet, and answers its path.
    static FilePath claimFileIn(const FilePath& folder, long long secondsSince1970);

  private:
    DebugFile();
    // Writes to the file and shows it where the platform mirrors the log (a browser's console).
    void emit(const std::wstring& text);
    long long startSeconds = 0;
    bool nameClaimed = false;
    std::wostringstream buffer;
    bool active = false;
    bool startingUp = true;
    std::wstring early;
    size_t droppedEarly = 0;
};

// Held by a worker thread around work that logs (decoding a picture, say): while it lives,
// whatever this thread logs is collected here instead of reaching the log, which belongs to
// the main thread. take() hands the entries over for DebugFile::writeCaptured, so the log
// reads in the order the main thread hands the work on, not the order the worker did it.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::wstring take();

  private:
    friend class DebugFile;
    std::wostringstream buffer;
    std::wstring entries;
    LogCapture* outer;
};

// A source file as the log names it: from the source root. The build names files from there
// (-fmacro-prefix-map), but a compiler cache hands the compiler paths relative to the build
// folder ("../src/x.cpp"), whose leading steps up are left out here.
inline const char* logSourcePath(const char* file) {
    while (file[0] == '.' && file[1] == '.' && file[2] == '/')
        file += 3;
    return file;
}

// Writes one entry: the message, then the source location on an indented line, then a
// blank line. `message` may chain several values: LOG(L"Width = " << w).
#define LOG(message)                                                                                         \
    do {                                                                                                     \
        std::wostringstream& logStream_ = DebugFile::instance().stream();                                    \
        logStream_ << message << L"\n\t\t\t\t\t\t\t\t\t\t(" << logSourcePath(__FILE__) << L"  line:"         \
                   << __LINE__ << L")\n\n";                                                                  \
        DebugFile::instance().flush();                                                                       \
    } while (false)
