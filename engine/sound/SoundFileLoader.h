#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// One decoded sound file: its length, rate, channel count and name, and blocks of float
// frames read from any position. A loader whose file could not be opened stays usable: its
// length is 0 and every read delivers nothing.
class SoundFileLoader {
  public:
    // Makes a loader for a path; the resource list picks one by file extension ("ogg").
    class Creator {
      public:
        virtual ~Creator() = default;
        virtual std::shared_ptr<SoundFileLoader> create(const std::wstring& path) = 0;
    };

    virtual ~SoundFileLoader() = default;

    // Reads frames starting at frame `position` of the sound into `output`, which is always
    // laid out as interleaved stereo: frame f goes to output[2f] (first channel) and
    // output[2f + 1] (second channel). A one-channel sound fills only output[2f]; widening
    // it to stereo is the caller's job. Frames are written from index `startFrame` up to
    // capacity / 2, so nothing is ever written at or beyond output[capacity].
    // `position` advances by the number of frames delivered. When the sound ends (or the
    // decoder fails) before output is full, position is set back to 0 and the returned
    // index is below capacity / 2. Returns the index of the frame after the last one written.
    virtual int read(float* output, int64_t& position, int capacity, int startFrame) = 0;

    // Number of frames in the sound, as the file declares it.
    virtual int64_t getLength() const = 0;
    virtual float getSampleRate() const = 0;
    virtual int getNumChannels() const = 0;
    // The file name without folder and extension: "Music" for .../sounds/Music.ogg.
    virtual std::wstring getName() const = 0;

    // The first frames of a long sound, kept as stereo so that starting it only copies
    // memory. Filled by the sounder when the sound is added.
    std::vector<std::vector<float>> preloadedChunks;
};
