#pragma once

#include "input/InputCall.h"
#include "helper/UTF8File.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

// Replayable voyages. With SALTMARROW_RECORD naming a file, every input call the game's
// states receive is written to it with the moment it came: which state was current (the
// loading screen is 0, each change adds one) and how many update steps that state had had.
// With SALTMARROW_REPLAY naming such a file, the calls are handed to the states at those
// same moments instead of the keyboard, mouse and joysticks, and with the recorded seed the
// voyage comes out the same. State changes are recorded too, so a replay can tell when it
// has gone its own way.
//
// The file, UTF-8 text:
//   # Saltmarrow input recording
//   seed <n>
//   <state number> TAB <step> TAB <call>          (InputCall::toText)
//   <state number> TAB <step> TAB changeState TAB <name of the new state>
//   <state number> TAB <step> TAB quit
struct InputMoment {
    unsigned long state = 0;
    unsigned long step = 0;
    bool operator<(const InputMoment& other) const {
        return state != other.state ? state < other.state : step < other.step;
    }
};

// A whole number as the environment and a recording give it (a seed, a replay speed):
// decimal digits only, from 0 to 4294967295. Signs, spaces and anything after the digits
// are refused, so a seed the world is not built from ("-0") is never written into a
// recording either.
bool parseWholeNumber(const std::string& text, uint32_t& number);

class InputRecorder {
  public:
    // Starts a new file at once, so even a run that crashes leaves what it did. Nothing
    // already at `path` is touched: the recording then goes beside it under the first
    // free name ("voyage-2.rec"), which getPath() answers. Logged either way.
    InputRecorder(const std::wstring& path, uint32_t seed);
    void record(const InputMoment& when, const std::wstring& what);
    // The file could not be made or a write failed (a full disk): nothing more is
    // recorded, and the file holds only whole lines.
    bool hasFailed() const { return failed; }
    const std::wstring& getPath() const { return path; }

    // The name tried after `path` is taken: "voyage-<n>.rec".
    static std::wstring numberedName(const std::wstring& path, int n);

  private:
    void writeLine(const std::wstring& text);

    std::unique_ptr<UTF8File> file;
    std::wstring path;
    unsigned long long wholeBytes = 0;
    bool failed = false;
};

class InputReplay {
  public:
    struct Entry {
        InputMoment when;
        enum class Kind { Call, ChangeState, Quit } kind = Kind::Call;
        InputCall call;
        std::wstring stateName;
    };

    // Reads the file, at most maxEntries inputs of it; a line that cannot be read is
    // logged and left out (the first few each, the rest counted). A file with no input at
    // all is not loaded.
    explicit InputReplay(const std::wstring& path);
    bool isLoaded() const { return loaded; }

    // About an hour of steady key mashing; each kept input costs a few hundred bytes.
    static constexpr size_t maxEntries = 200000;
    // Skipped lines logged one by one before the rest are only counted.
    static constexpr int maxSkipsLogged = 10;
    bool hasSeed() const { return seedKnown; }
    uint32_t getSeed() const { return seed; }

    // The next entry, if it is due at `now` (its moment has come, or passed, which means
    // the replay has gone its own way; that is logged once).
    const Entry* nextDue(const InputMoment& now);
    void pop() { entries.pop_front(); }
    // The next entry whether due or not; null when none is left.
    const Entry* peek() const { return entries.empty() ? nullptr : &entries.front(); }
    bool isFinished() const { return entries.empty(); }

    // A state change the game made: checked against the recording's, logged when they differ.
    void stateChanged(const InputMoment& when, const std::wstring& name);

    size_t getDivergences() const { return divergences; }
    size_t getDelivered() const { return delivered; }
    void countDelivered() { ++delivered; }

  private:
    void diverged(const std::wstring& what);
    void skipped(int lineNumber, const wchar_t* why);

    std::deque<Entry> entries;
    std::deque<Entry> stateChanges;
    std::wstring path;
    bool loaded = false;
    bool seedKnown = false;
    uint32_t seed = 0;
    size_t divergences = 0;
    size_t delivered = 0;
    int skippedLines = 0;
};

// Text of a moment for the file and the log: "<state> TAB <step>".
std::wstring momentText(const InputMoment& when);
