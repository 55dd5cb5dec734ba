#include "helper/DebugFile.h"

#include "platform/Platform.h"

#include <ctime>

std::wstring DebugFile::fileNameFor(long long secondsSince1970) {
    return L"VexleyDebugFile-" + std::to_wstring(secondsSince1970) + L".txt";
}

DebugFile::DebugFile() {
    long long now = static_cast<long long>(std::time(nullptr));
    // Built without FilePath's logging helpers: nothing may log while the log is being made.
    std::wstring home;
    UTF8File::tryCharToWstring(platform::homeDir(), home);
    setFilePath(FilePath(home).join(fileNameFor(now)));
}

DebugFile& DebugFile::instance() {
    static DebugFile file;
    return file;
}

void DebugFile::flush() {
    if (active && !hasFailed()) {
        // Take the text out first: a failure inside write() logs through this same
        // buffer, and that nested entry must not be mixed into this one.
        std::wstring text = buffer.str();
        buffer.str(std::wstring());
        write(text, true);
    }
    buffer.str(std::wstring());
    buffer.clear();
}
