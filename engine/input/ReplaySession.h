#pragma once

#include "input/InputRecording.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

// The run's recording and replay (see InputRecording.h): which the environment asks for,
// the run's seed that follows from that (input/RunSeed.h), the speed of a replay, and the
// replayed inputs handed out at their moments. The moments come from the caller's clock:
// the number of the current state and its steps, as the application's states count them.
//
// Its log lines keep the application's name, as they did when the application did all
// this itself: players' logs and the game's tests read them so.
class ReplaySession {
  public:
    using Clock = std::function<InputMoment()>;

    // What the environment asks for: SALTMARROW_REPLAY, SALTMARROW_RECORD (paths, unset
    // when absent or unusable) and SALTMARROW_REPLAY_SPEED ("" when unset).
    struct Request {
        std::optional<std::wstring> replayPath;
        std::optional<std::wstring> recordPath;
        std::string speedText;
    };
    static Request fromEnvironment();

    // Steps a frame while replaying; the most keeps a frame from taking longer than a moment.
    static constexpr int maxSpeed = 16;

    explicit ReplaySession(Clock now) : now(std::move(now)) {}

    // Opens the replay and the recording asked for and decides the run's seed: one given
    // in SALTMARROW_SEED wins, else a replay's recorded one, else a recording's is chosen
    // now. What cannot be used is told to the player, and the game goes on without it.
    void start(const Request& request);

    bool isReplaying() const { return replay != nullptr; }
    bool isRecording() const { return recorder != nullptr; }
    // Update steps a frame: 1, or SALTMARROW_REPLAY_SPEED's while replaying.
    int getSpeed() const { return replay ? speed : 1; }

    // An input handed to the current state.
    void inputDelivered(const InputCall& call);
    // The player closed the game.
    void quitAsked();
    // The game changes to `name`; noted before the change is counted.
    void stateChanging(const std::wstring& name);

    // Hands the replay's inputs due now to `deliver`; a recorded quit sets `quitRequested`.
    // A finished replay ends the session's replaying and gives the player the keys back.
    void deliverDue(const std::function<void(const InputCall&)>& deliver, bool& quitRequested);

  private:
    void readSpeed(const std::string& text);

    Clock now;
    std::unique_ptr<InputRecorder> recorder;
    std::unique_ptr<InputReplay> replay;
    int speed = 1;
};
