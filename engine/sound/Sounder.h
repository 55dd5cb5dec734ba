#pragma once

#include "sound/SoundFileLoader.h"

#include <memory>
#include <string>

// The game's sound player. The application makes one at start-up and copies the audio
// device's channel counts and rate into the three fields; the loading screen adds every
// sound with addSound(); game states play sounds by name (the file name without folder
// and extension, case-sensitive). mix() runs on the audio thread, everything else on the
// main thread.
class Sounder {
  public:
    virtual ~Sounder() = default;

    // Fills `output` with `frames` interleaved stereo frames of every playing sound. Called
    // by the audio device's thread; never allocates, blocks only briefly, never reads a
    // file. `input` is ignored.
    virtual void mix(const float* input, float* output, int frames) = 0;

    // Keeps the sound under its name for the rest of the run. Short sounds are decoded whole
    // now; long ones are streamed while they play. A name added twice keeps the first sound.
    virtual void addSound(std::shared_ptr<SoundFileLoader> loader) = 0;

    // Plays the sound as looping music, fading in, while the music that was playing fades out.
    virtual void playMusic(const std::wstring& name) = 0;
    // Plays the sound once. pan: 0 full left, 0.5 centre, 1 full right.
    virtual void playOneShot(const std::wstring& name, float pan) = 0;
    // Plays the sound looping until stopLoop(); returns its channel (0 to 127), or -1 when
    // the sound is unknown or every channel is busy.
    virtual int playLoop(const std::wstring& name, float pan) = 0;
    // Stops the channel playLoop() returned; anything outside 0 to 127 does nothing.
    virtual void stopLoop(int channel) = 0;
    // The channel playing music, or -1 while no music has been started.
    virtual int getMusicChannel() const = 0;

    // Muted, everything keeps playing (sounds end, loops run on) but mix() outputs silence.
    virtual void setMuted(bool muted) = 0;
    // Keeps long sounds streaming where no thread of the sounder's own can (a platform
    // without threads, or one that refused to start it): the application calls this once a
    // turn. Does nothing while such a thread runs.
    virtual void streamFromLoop() {}
    virtual bool isMuted() const = 0;

    // Set by the application from the audio device, the rate before the device's first
    // block (AudioDeviceCallback::deviceRateChosen). The mixer always writes stereo, so the
    // channel counts are for information only; it writes at `sampleRate`, turning its sounds
    // to that rate.
    int numInputChannels = 0;
    int numOutputChannels = 2;
    double sampleRate = 44100.0;
};
