#pragma once

#include "helper/UTF8File.h"

#include <sstream>

// The program-wide debug log. Messages are formatted into a wide string stream and, when
// the log is active (--debug), appended to "VexleyDebugFile-<seconds>.txt" in the home
// folder and flushed at once, so the file survives a crash. Inactive, they are discarded.
// Main thread only: the audio and streaming threads never log.
class DebugFile : public UTF8File {
  public:
    static DebugFile& instance();

    std::wostringstream& stream() { return buffer; }
    void flush();
    void setActive(bool on) { active = on; }
    bool isActive() const { return active; }

    // The file name this run writes to.
    static std::wstring fileNameFor(long long secondsSince1970);

  private:
    DebugFile();
    std::wostringstream buffer;
    bool active = false;
};

// Writes one entry: the message, then the source location on an indented line, then a
// blank line. `message` may chain several values: LOG(L"Width = " << w).
#define LOG(message)                                                                                         \
    do {                                                                                                     \
        std::wostringstream& logStream_ = DebugFile::instance().stream();                                    \
        logStream_ << message << L"\n\t\t\t\t\t\t\t\t\t\t(" << __FILE__ << L"  line:" << __LINE__            \
                   << L")\n\n";                                                                              \
        DebugFile::instance().flush();                                                                       \
    } while (false)
