#include "input/ReplaySession.h"

#include "helper/DebugFile.h"
#include "helper/UTF8File.h"
#include "input/RunSeed.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

// What the player is told on standard error as well as in the log: they asked for a
// replay or a recording, and the game goes on without it.
void tellPlayer(const std::wstring& text) {
    LOG(L"SDL2.0Application: " << text);
    std::string bytes;
    UTF8File::wstringToChar(text, bytes, true);
    std::fprintf(stderr, "Saltmarrow: %s\n", bytes.c_str());
}

// The path an environment variable names, when it names one that can be used.
std::optional<std::wstring> pathFromEnvironment(const char* variable) {
    const char* text = std::getenv(variable);
    if (!text || !*text)
        return std::nullopt;
    std::wstring path;
    if (UTF8File::tryCharToWstring(text, path))
        return path;
    std::wstring name;
    UTF8File::tryCharToWstring(variable, name);
    tellPlayer(L"Ignoring " + name + L": the path it names is not valid UTF-8.");
    return std::nullopt;
}

} // namespace

ReplaySession::Request ReplaySession::fromEnvironment() {
    Request request;
    request.replayPath = pathFromEnvironment("SALTMARROW_REPLAY");
    request.recordPath = pathFromEnvironment("SALTMARROW_RECORD");
    const char* speedText = std::getenv("SALTMARROW_REPLAY_SPEED");
    request.speedText = speedText ? speedText : "";
    return request;
}

void ReplaySession::start(const Request& request) {
    // One reading of the seed decides for the generator, the replay and the recording; the
    // game's generator asks for the run's seed (input/RunSeed.h), which is set here.
    const GivenSeed& given = givenSeed();
    uint32_t seed = given.seed.value_or(0);
    const bool seedGiven = given.seed.has_value();
    if (!seedGiven && !given.text.empty()) {
        std::wstring text;
        UTF8File::tryCharToWstring(given.text, text);
        // Asked for a repeatable voyage and not getting one: the player must hear it.
        tellPlayer(L"Ignoring SALTMARROW_SEED \"" + text + L"\": not a whole number from 0 to 4294967295.");
    }
    if (request.replayPath) {
        const std::wstring& path = *request.replayPath;
        replay = std::make_unique<InputReplay>(path);
        if (!replay->isLoaded()) {
            replay.reset();
            tellPlayer(L"Not replaying " + path +
                       L": it holds no usable recorded input (see the debug log); "
                       L"playing from the keyboard.");
        }
        // The recorded voyage needs the recorded world; a seed given now wins.
        else if (replay->hasSeed() && !seedGiven) {
            seed = replay->getSeed();
            setRunSeed(seed);
            LOG(L"SDL2.0Application: Replaying with the recorded seed " << replay->getSeed() << L".");
        }
        if (replay)
            readSpeed(request.speedText);
    }
    if (request.recordPath) {
        const std::wstring& path = *request.recordPath;
        // The world is built from the run's seed, so the recording keeps exactly that one;
        // without a usable one a seed is chosen now.
        if (!seedGiven && !(replay && replay->hasSeed())) {
            seed = static_cast<uint32_t>(std::time(nullptr));
            setRunSeed(seed);
        }
        recorder = std::make_unique<InputRecorder>(path, seed);
        if (recorder->hasFailed()) {
            recorder.reset();
            tellPlayer(L"Not recording to " + path + L": the file could not be made (see the debug log).");
        } else {
            LOG(L"SDL2.0Application: Recording input to " << recorder->getPath() << L" with seed " << seed
                                                          << L".");
        }
    }
}

void ReplaySession::readSpeed(const std::string& text) {
    if (text.empty())
        return;
    uint32_t asked = 0;
    if (!parseWholeNumber(text, asked) || asked < 1 || asked > maxSpeed) {
        std::wstring given;
        UTF8File::tryCharToWstring(text, given);
        tellPlayer(L"Ignoring SALTMARROW_REPLAY_SPEED \"" + given + L"\": not a whole number from 1 to " +
                   std::to_wstring(maxSpeed) + L".");
        return;
    }
    speed = static_cast<int>(asked);
    LOG(L"SDL2.0Application: Replaying " << speed << L" steps a frame.");
}

void ReplaySession::inputDelivered(const InputCall& call) {
    if (recorder)
        recorder->record(now(), call.toText());
}

void ReplaySession::quitAsked() {
    if (recorder)
        recorder->record(now(), L"quit");
}

void ReplaySession::stateChanging(const std::wstring& name) {
    if (recorder)
        recorder->record(now(), L"changeState\t" + name);
    if (replay)
        replay->stateChanged(now(), name);
}

void ReplaySession::deliverDue(const std::function<void(const InputCall&)>& deliver, bool& quitRequested) {
    if (!replay)
        return;
    while (const InputReplay::Entry* entry = replay->nextDue(now())) {
        const InputReplay::Entry due = *entry;
        replay->pop();
        replay->countDelivered();
        if (due.kind == InputReplay::Entry::Kind::Quit) {
            quitAsked();
            quitRequested = true;
        } else {
            deliver(due.call);
        }
        if (replay->isFinished()) {
            LOG(L"SDL2.0Application: Replay finished: " << replay->getDelivered() << L" inputs delivered, "
                                                        << replay->getDivergences()
                                                        << L" departures from the recording.");
            // A recording that ends without quitting (a crashed session) hands the game back.
            if (!quitRequested)
                LOG(L"SDL2.0Application: The player has the keyboard again.");
            replay.reset();
            return;
        }
    }
}
