#include "helper/DebugFile.h"

#include "helper/UTF8File.h"
#include "platform/Platform.h"

#include <ctime>

std::wstring DebugFile::fileNameFor(long long secondsSince1970, int number) {
    return L"VexleyDebugFile-" + std::to_wstring(secondsSince1970) +
           (number > 1 ? L"-" + std::to_wstring(number) : std::wstring()) + L".txt";
}

DebugFile::DebugFile() {
    startSeconds = static_cast<long long>(std::time(nullptr));
    // Built without FilePath's logging helpers: nothing may log while the log is being made.
    std::wstring home;
    UTF8File::tryCharToWstring(platform::homeDir(), home);
    setFilePath(FilePath(home).join(fileNameFor(startSeconds)));
}

FilePath DebugFile::claimFileIn(const FilePath& folder, long long secondsSince1970) {
    // Two runs started in the same second would otherwise share one name, and the second
    // would overwrite the first's log: each run makes its file new, under the next number
    // when the name is taken.
    for (int number = 1; number <= maxNumberedNames; ++number) {
        FilePath path = folder.join(fileNameFor(secondsSince1970, number));
        if (platform::createNewFile(path.toUtf8()) != platform::NewFile::Taken)
            return path; // made; or failed, and the first write says why under this name
    }
    return folder.join(fileNameFor(secondsSince1970));
}

namespace {
// The capture the current thread holds, if any.
thread_local LogCapture* threadCapture = nullptr;
} // namespace

LogCapture::LogCapture() : outer(threadCapture) {
    threadCapture = this;
}

LogCapture::~LogCapture() {
    threadCapture = outer;
}

std::wstring LogCapture::take() {
    std::wstring taken;
    taken.swap(entries);
    return taken;
}

std::wostringstream& DebugFile::stream() {
    return threadCapture ? threadCapture->buffer : buffer;
}

void DebugFile::writeCaptured(const std::wstring& entries) {
    if (entries.empty())
        return;
    buffer << entries;
    flush();
}

DebugFile& DebugFile::instance() {
    static DebugFile file;
    return file;
}

void DebugFile::setActive(bool on) {
    if (on && !active && !nameClaimed) {
        nameClaimed = true;
        std::wstring home;
        UTF8File::tryCharToWstring(platform::homeDir(), home);
        renameBeforeOpening(claimFileIn(FilePath(home), startSeconds));
    }
    active = on;
    if (!active || early.empty())
        return;
    // The early messages go first, in the order they were logged.
    std::wstring text;
    text.swap(early);
    if (droppedEarly > 0)
        text += L"DebugFile: " + std::to_wstring(droppedEarly) +
                L" more messages logged during start-up were dropped.\n\n";
    droppedEarly = 0;
    if (!hasFailed())
        emit(text);
}

void DebugFile::endStartUp() {
    startingUp = false;
    early = std::wstring();
    droppedEarly = 0;
}

void DebugFile::emit(const std::wstring& text) {
    std::string bytes;
    wstringToChar(text, bytes, false);
    writeBytes(bytes, true);
    platform::mirrorLogText(bytes);
}

void DebugFile::flush() {
    if (threadCapture) {
        threadCapture->entries += threadCapture->buffer.str();
        threadCapture->buffer.str(std::wstring());
        threadCapture->buffer.clear();
        return;
    }
    if (!active && startingUp) {
        const std::wstring text = buffer.str();
        if (early.size() + text.size() <= maxEarlyChars)
            early += text;
        else
            ++droppedEarly;
    } else if (active && !hasFailed()) {
        // Take the text out first: a failure inside write() logs through this same
        // buffer, and that nested entry must not be mixed into this one.
        std::wstring text = buffer.str();
        buffer.str(std::wstring());
        emit(text);
    }
    buffer.str(std::wstring());
    buffer.clear();
}
