#pragma once

#include "sound/SoundFileLoader.h"

#include <memory>
#include <string>

struct OggVorbis_File;

// Decodes an Ogg Vorbis file with vorbisfile. Only the first logical stream of a chained
// file is played; a read that runs into the next stream ends there as at the end of the
// sound. Opening never fails outright: a missing or broken file is logged and the loader
// is silent (length 0).
class VorbisfileLoader : public SoundFileLoader {
  public:
    // Registered with the resource list under "ogg".
    class Creator : public SoundFileLoader::Creator {
      public:
        std::shared_ptr<SoundFileLoader> create(const std::wstring& path) override;
    };

    explicit VorbisfileLoader(const std::wstring& path);
    ~VorbisfileLoader() override;
    VorbisfileLoader(const VorbisfileLoader&) = delete;
    VorbisfileLoader& operator=(const VorbisfileLoader&) = delete;

    int read(float* output, int64_t& position, int capacity, int startFrame) override;
    int64_t getLength() const override { return length; }
    float getSampleRate() const override { return sampleRate; }
    int getNumChannels() const override { return numChannels; }
    std::wstring getName() const override;

    bool isOpened() const { return opened; }

  private:
    struct DecoderCloser {
        void operator()(OggVorbis_File* file) const;
    };

    std::wstring path;
    // Owns the open file: released with ov_clear, which also closes the file.
    std::unique_ptr<OggVorbis_File, DecoderCloser> decoder;
    int64_t length = 0;
    float sampleRate = 44100.0f;
    int numChannels = 2;
    bool opened = false;
};
