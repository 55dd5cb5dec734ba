/*
 * Keeps a played session as lines of text and reads them back to be played again. Each input is
 * stored under the moment it came, a state number and a step number. The replay reads the whole
 * file when it is constructed and sorts it into two queues: inputs and quits, which are handed out
 * when due, and state changes, which are only compared with those that happen. A mismatch is
 * counted and logged but does not stop the replay.
 */
#include "InputRecording.h"

#include "helper/DebugFile.h"

#include <cerrno>
#include <cwchar>

namespace {

const std::wstring header = L"# Saltmarrow input recording";

// The first character must be a digit because wcstoull would also take leading spaces and a sign,
// turning "-1" into a huge value. The errno check catches overflow, and the end check refuses
// trailing text such as "12x".
bool readNumber(const std::wstring& text, unsigned long long limit, unsigned long long& out) {
    if (text.empty() || text[0] < L'0' || text[0] > L'9')
        return false;
    wchar_t* end = nullptr;
    errno = 0;
    out = std::wcstoull(text.c_str(), &end, 10);
    return errno == 0 && end && *end == L'\0' && out <= limit;
}

// Splits "<state> TAB <step> TAB rest".
bool readMoment(const std::wstring& line, InputMoment& when, std::wstring& rest) {
    size_t first = line.find(L'\t');
    size_t second = first == std::wstring::npos ? first : line.find(L'\t', first + 1);
    if (second == std::wstring::npos)
        return false;
    unsigned long long state = 0;
    unsigned long long step = 0;
    if (!readNumber(line.substr(0, first), 0xFFFFFFFFull, state) ||
        !readNumber(line.substr(first + 1, second - first - 1), 0xFFFFFFFFull, step))
        return false;
    when.state = static_cast<unsigned long>(state);
    when.step = static_cast<unsigned long>(step);
    rest = line.substr(second + 1);
    return true;
}

} // namespace

std::wstring momentText(const InputMoment& when) {
    return std::to_wstring(when.state) + L"\t" + std::to_wstring(when.step);
}

InputRecorder::InputRecorder(const std::wstring& path, uint32_t seed) : file(path) {
    file.write(header + L"\nseed " + std::to_wstring(seed) + L"\n", true);
}

void InputRecorder::record(const InputMoment& when, const std::wstring& what) {
    file.write(momentText(when) + L"\t" + what + L"\n", true);
}

InputReplay::InputReplay(const std::wstring& path_) : path(path_) {
    UTF8File file(path);
    std::wstring line;
    for (int lineNumber = 1;; ++lineNumber) {
        bool over = file.readLine(line);
        // A last line without a line break still counts: it is handled below, and the loop ends
        // after it.
        if (over && !(file.endedAtEndOfFile() && !line.empty()))
            break;
        unsigned long long number = 0;
        Entry entry;
        std::wstring rest;
        if (line.empty() || line == header) {
        } else if (line.rfind(L"seed ", 0) == 0 && readNumber(line.substr(5), 0xFFFFFFFFull, number)) {
            seed = static_cast<uint32_t>(number);
            seedKnown = true;
        } else if (!readMoment(line, entry.when, rest)) {
            LOG(L"InputReplay: Skipped line " << lineNumber << L" of " << path << L": not a recorded input.");
        } else if (rest == L"quit") {
            entry.kind = Entry::Kind::Quit;
            entries.push_back(entry);
        } else if (rest.rfind(L"changeState\t", 0) == 0) {
            entry.kind = Entry::Kind::ChangeState;
            // 12 is the length of "changeState" and its tab.
            entry.stateName = rest.substr(12);
            stateChanges.push_back(entry);
        } else if (InputCall::fromText(rest, entry.call)) {
            entries.push_back(entry);
        } else {
            LOG(L"InputReplay: Skipped line " << lineNumber << L" of " << path << L": not a recorded input.");
        }
        if (over)
            break;
    }
    loaded = !file.hasFailed();
    if (loaded)
        LOG(L"InputReplay: Replaying " << entries.size() << L" inputs from " << path << L".");
    else
        LOG(L"InputReplay: Could not read " << path << L"; the game takes its input from the player.");
}

// The entry stays at the front of the queue, so asking again returns the same one until it is
// removed.
const InputReplay::Entry* InputReplay::nextDue(const InputMoment& now) {
    if (entries.empty())
        return nullptr;
    const Entry& next = entries.front();
    if (now < next.when)
        return nullptr;
    // Lateness within the same state is let pass: an input from step 10 handed out at step 12 is
    // not reported.
    if (next.when < now && next.when.state != now.state)
        diverged(L"an input recorded at " + momentText(next.when) + L" came at " + momentText(now));
    return &next;
}

void InputReplay::stateChanged(const InputMoment& when, const std::wstring& name) {
    if (stateChanges.empty()) {
        diverged(L"a change to " + name + L" at " + momentText(when) + L" that the recording does not have");
        return;
    }
    // Copied, since pop_front destroys the element. It is used up even when it does not match, so
    // later changes are compared with later records.
    const Entry expected = stateChanges.front();
    stateChanges.pop_front();
    // The loading screen takes as long as the machine needs; only later states must agree.
    if (when.state == 0 && expected.when.state == 0 && name == expected.stateName)
        return;
    if (expected.when.state != when.state || expected.when.step != when.step || expected.stateName != name)
        diverged(L"a change to " + name + L" at " + momentText(when) + L" where the recording changed to " +
                 expected.stateName + L" at " + momentText(expected.when));
}

void InputReplay::diverged(const std::wstring& what) {
    // Only the first divergence is logged; the rest are just counted.
    if (divergences++ == 0)
        LOG(L"InputReplay: The replay has gone its own way: " << what << L".");
}
