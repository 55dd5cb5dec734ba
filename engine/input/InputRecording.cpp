/*
 * Writes input lines to a recording and reads them back as a queue to be played at the moments
 * they carry. The recorder claims a new file, writes header and seed, then appends one flushed
 * line per input, counting the bytes written whole so that a failed write can be cut away. The
 * replay reads its file once, in the constructor, into two queues: inputs and quits, which nextDue
 * offers in file order until pop() removes them, and state changes, which serve only to check the
 * game's own. Disagreements are counted but do not stop the replay.
 */
#include "input/InputRecording.h"

#include "helper/DebugFile.h"
#include "platform/Platform.h"

#include <cerrno>
#include <cstdlib>
#include <cwchar>
#include <filesystem>

namespace {

// The recorder writes this and the replay passes over a line equal to it in silence. Changing the
// text would make older files log their first line as skipped.
const std::wstring header = L"# Saltmarrow input recording";

// The first character must be a digit because wcstoull itself accepts leading spaces and signs,
// and would wrap "-1" round to a huge value. Overflow shows in errno, trailing text in `end`.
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
    // For "2", tab, "15", tab, "quit" the tabs are at 1 and 4: the state is "2", the step is the
    // two characters from 2, and the rest starts at 5. Further tabs stay in `rest` for
    // InputCall::fromText to split.
    size_t first = line.find(L'\t');
    size_t second = first == std::wstring::npos ? first : line.find(L'\t', first + 1);
    if (second == std::wstring::npos)
        return false;
    unsigned long long state = 0;
    unsigned long long step = 0;
    if (!readNumber(line.substr(0, first), 0xFFFFFFFFull, state) ||
        !readNumber(line.substr(first + 1, second - first - 1), 0xFFFFFFFFull, step))
        return false;
    // The limit of 0xFFFFFFFF makes these casts lossless even where unsigned long has 32 bits.
    when.state = static_cast<unsigned long>(state);
    when.step = static_cast<unsigned long>(step);
    rest = line.substr(second + 1);
    return true;
}

} // namespace

std::wstring momentText(const InputMoment& when) {
    return std::to_wstring(when.state) + L"\t" + std::to_wstring(when.step);
}

bool parseWholeNumber(const std::string& text, uint32_t& number) {
    // With nothing but digits let through, strtoull needs no end pointer here. `number` is left
    // unchanged when the text is refused.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    errno = 0;
    const unsigned long long value = std::strtoull(text.c_str(), nullptr, 10);
    if (errno != 0 || value > 0xFFFFFFFFull)
        return false;
    number = static_cast<uint32_t>(value);
    return true;
}

std::wstring InputRecorder::numberedName(const std::wstring& path, int n) {
    const size_t slash = path.find_last_of(L"/\\");
    // A dot starts an extension only inside the last path component and not as its first
    // character. With n = 2, "logs/voyage.rec" gives "logs/voyage-2.rec", "runs.d/voyage" gives
    // "runs.d/voyage-2" and ".rec" gives ".rec-2".
    const size_t dot = path.rfind(L'.');
    const bool hasExtension =
        dot != std::wstring::npos && dot > 0 && (slash == std::wstring::npos || dot > slash + 1);
    const size_t cut = hasExtension ? dot : path.size();
    return path.substr(0, cut) + L"-" + std::to_wstring(n) + path.substr(cut);
}

InputRecorder::InputRecorder(const std::wstring& wanted, uint32_t seed) {
    // A new file only (no existing file, link or pipe is opened): a player who records
    // twice under one name keeps the first voyage too.
    for (int n = 1; n < 1000 && path.empty(); ++n) {
        // The wanted name is tried first, then -2 up to -999. `path` stays empty until a file has
        // been made, which is also how the loop's end tells success from failure.
        const std::wstring candidate = n == 1 ? wanted : numberedName(wanted, n);
        const platform::NewFile made = platform::createNewFile(FilePath(candidate).toUtf8());
        if (made == platform::NewFile::Created)
            path = candidate;
        else if (made == platform::NewFile::Failed)
            break; // not taken, just impossible (no such folder, no permission)
    }
    if (path.empty()) {
        failed = true;
        LOG(L"InputRecorder: Could not create " << wanted << L": " << platform::lastErrorText().c_str()
                                                << L"; nothing is recorded.");
        return;
    }
    if (path != wanted)
        LOG(L"InputRecorder: " << wanted << L" exists already and is left as it is; recording to " << path
                               << L" instead.");
    file = std::make_unique<UTF8File>(path);
    wholeBytes = 3; // the byte-order mark
    // Header and seed go out in one write, so if it fails wholeBytes is still 3 and the file is
    // removed rather than left without a seed.
    writeLine(header + L"\nseed " + std::to_wstring(seed) + L"\n");
}

// `what` must hold no line break, since the replay takes each line as one entry.
void InputRecorder::record(const InputMoment& when, const std::wstring& what) {
    writeLine(momentText(when) + L"\t" + what + L"\n");
}

void InputRecorder::writeLine(const std::wstring& text) {
    if (failed)
        return;
    file->write(text, true);
    if (!file->hasFailed()) {
        // Counted only after the write has succeeded, and in UTF-8 bytes, because resize_file
        // below cuts by bytes and not by characters.
        std::string bytes;
        UTF8File::wstringToChar(text, bytes, true);
        wholeBytes += bytes.size();
        return;
    }
    // A full disk: what was written whole stays (a replay can still use it), the cut line
    // goes, and nothing more is tried.
    failed = true;
    // Closed first, so the stream holds nothing open or buffered when the file is cut or removed.
    file->close();
    std::error_code error;
    const std::filesystem::path where = std::filesystem::u8path(FilePath(path).toUtf8());
    // Three bytes are the mark alone, with nothing to replay. With seed 7 the first write adds 29
    // + 7 bytes, so a failure on the first input cuts the file back to 39.
    if (wholeBytes <= 3)
        std::filesystem::remove(where, error);
    else
        std::filesystem::resize_file(where, wholeBytes, error);
    LOG(L"InputRecorder: Could not write to "
        << path << L"; recording stopped"
        << (wholeBytes <= 3 ? L" and the file removed." : L", the file ends at its last whole line."));
}

InputReplay::InputReplay(const std::wstring& path_) : path(path_) {
    UTF8File file(path);
    // Undecodable lines are reported here, with their numbers, and counted past a few.
    file.setLogUndecodableLines(false);
    // One damaged line (a key name pasted in by the megabyte) must not drop every input
    // after it.
    file.setSkipOverlongLines(true);
    std::wstring line;
    bool full = false;
    for (int lineNumber = 1;; ++lineNumber) {
        // True means reading is over, but an unterminated last line may have come with it. Such a
        // line is still parsed below, and the loop ends after it.
        bool over = file.readLine(line);
        if (file.lastLineTooLong()) {
            skipped(lineNumber, L"longer than any recorded input (16 KB or more)");
            if (over)
                break;
            continue;
        }
        if (over && !(file.endedAtEndOfFile() && !line.empty()))
            break;
        unsigned long long number = 0;
        Entry entry;
        std::wstring rest;
        // Tested before the empty line, because an undecodable line also arrives empty and would
        // otherwise pass without a word.
        if (file.lastLineUndecodable()) {
            skipped(lineNumber, L"not valid UTF-8");
        } else if (line.empty() || line == header) {
        } else if (line.rfind(L"seed ", 0) == 0 && readNumber(line.substr(5), 0xFFFFFFFFull, number)) {
            // If several seed lines are present, the last one counts.
            seed = static_cast<uint32_t>(number);
            seedKnown = true;
        } else if (!readMoment(line, entry.when, rest)) {
            skipped(lineNumber, L"not a recorded input");
        } else if (entries.size() + stateChanges.size() >= maxEntries) {
            // Inputs and state changes share the one limit. What was read up to here is still
            // replayed.
            full = true;
            break;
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
            skipped(lineNumber, L"not a recorded input");
        }
        if (over)
            break;
    }
    if (skippedLines > maxSkipsLogged)
        LOG(L"InputReplay: Skipped " << skippedLines - maxSkipsLogged << L" more lines of " << path
                                     << L" that were not recorded inputs.");
    if (full)
        LOG(L"InputReplay: " << path << L" holds more than " << maxEntries << L" inputs; replaying the first "
                             << maxEntries << L".");
    if (file.hasFailed()) {
        // `loaded` stays false even if some entries were read before the failure, so isLoaded()
        // has to be asked before the queue is used.
        LOG(L"InputReplay: Could not read " << path << L"; the game takes its input from the player.");
    } else if (entries.empty()) {
        LOG(L"InputReplay: " << path
                             << L" holds no recorded input; the game takes its input from the player.");
    } else {
        loaded = true;
        LOG(L"InputReplay: Replaying " << entries.size() << L" inputs from " << path << L".");
    }
}

void InputReplay::skipped(int lineNumber, const wchar_t* why) {
    // With 25 bad lines, the first 10 are logged here and the constructor reports the other 15 as
    // a number.
    if (++skippedLines <= maxSkipsLogged)
        LOG(L"InputReplay: Skipped line " << lineNumber << L" of " << path << L": " << why << L".");
}

// Leaves the entry in the queue: the pointer is good until pop(), and without pop() the same entry
// is offered again.
const InputReplay::Entry* InputReplay::nextDue(const InputMoment& now) {
    if (entries.empty())
        return nullptr;
    const Entry& next = entries.front();
    if (now < next.when)
        return nullptr;
    // An input that comes at a later step of its own state is handed out without complaint; only
    // one left over from another state counts as a divergence.
    if (next.when < now && next.when.state != now.state)
        diverged(L"an input recorded at " + momentText(next.when) + L" came at " + momentText(now));
    return &next;
}

void InputReplay::stateChanged(const InputMoment& when, const std::wstring& name) {
    if (stateChanges.empty()) {
        diverged(L"a change to " + name + L" at " + momentText(when) + L" that the recording does not have");
        return;
    }
    // Copied because pop_front() destroys the element. One expected change is used up per call
    // even when it does not match, so a single extra change in the game shifts the comparisons
    // after it.
    const Entry expected = stateChanges.front();
    stateChanges.pop_front();
    // The loading screen takes as long as the machine needs; only later states must agree.
    if (when.state == 0 && expected.when.state == 0 && name == expected.stateName)
        return;
    if (expected.when.state != when.state || expected.when.step != when.step || expected.stateName != name)
        diverged(L"a change to " + name + L" at " + momentText(when) + L" where the recording changed to " +
                 expected.stateName + L" at " + momentText(expected.when));
}

// Only the first divergence is logged, as later ones often follow from it; the rest just raise the
// count.
void InputReplay::diverged(const std::wstring& what) {
    if (divergences++ == 0)
        LOG(L"InputReplay: The replay has gone its own way: " << what << L".");
}
