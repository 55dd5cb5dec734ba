#include "sound/VorbisfileLoader.h"

#include "helper/DebugFile.h"
#include "platform/Platform.h"
#include "helper/FilePath.h"
#include "helper/UTF8File.h"

#include <vorbis/vorbisfile.h>

#include <cstdio>

namespace {

// vorbisfile's stdio callbacks, spelled out so that seeking uses 64-bit offsets.
size_t readFile(void* data, size_t size, size_t count, void* file) {
    return std::fread(data, size, count, static_cast<FILE*>(file));
}

int seekFile(void* file, ogg_int64_t offset, int whence) {
    return fseeko(static_cast<FILE*>(file), static_cast<off_t>(offset), whence);
}

int closeFile(void* file) {
    return std::fclose(static_cast<FILE*>(file));
}

long tellFile(void* file) {
    return static_cast<long>(ftello(static_cast<FILE*>(file)));
}

const ov_callbacks fileCallbacks = {readFile, seekFile, closeFile, tellFile};

} // namespace

std::shared_ptr<SoundFileLoader> VorbisfileLoader::Creator::create(const std::wstring& path) {
    return std::make_shared<VorbisfileLoader>(path);
}

void VorbisfileLoader::DecoderCloser::operator()(OggVorbis_File* file) const {
    ov_clear(file);
    delete file;
}

VorbisfileLoader::VorbisfileLoader(const std::wstring& filePath) : path(filePath) {
    if (!FilePath(path).exists()) {
        LOG(L"VorbisfileLoader: There was no file at: " << path);
        return;
    }

    std::string utf8Path;
    UTF8File::wstringToChar(path, utf8Path, false);
    FILE* file = platform::openFile(utf8Path, "rb");
    auto state = std::make_unique<OggVorbis_File>();
    // On success vorbisfile owns the file and closes it in ov_clear; on failure it is ours.
    if (!file || ov_open_callbacks(file, state.get(), nullptr, 0, fileCallbacks) != 0) {
        if (file)
            std::fclose(file);
        LOG(L"VorbisfileLoader: Could not open file: " << path);
        return;
    }
    decoder.reset(state.release());

    const vorbis_info* info = ov_streams(decoder.get()) > 0 ? ov_info(decoder.get(), 0) : nullptr;
    const ogg_int64_t total = info ? ov_pcm_total(decoder.get(), 0) : -1;
    if (!info || info->channels < 1 || total < 0) {
        LOG(L"VorbisfileLoader: No streams in file? " << path);
        return;
    }
    sampleRate = static_cast<float>(info->rate);
    numChannels = info->channels;
    length = total;
    opened = true;
}

VorbisfileLoader::~VorbisfileLoader() = default;

std::wstring VorbisfileLoader::getName() const {
    return FilePath(path).getFileNameWithoutExtension();
}

int VorbisfileLoader::read(float* output, int64_t& position, int capacity, int startFrame) {
    if (!opened)
        return startFrame;

    // Output is stereo whatever the file holds, so the frame limit follows from two floats
    // a frame; one-channel files leave the right-hand slots for the caller to widen, and
    // files of more channels play their first two.
    const int limit = capacity / 2;

    if (ov_pcm_seek(decoder.get(), position) != 0) {
        // Past the end (the declared length was wrong) or a damaged file: the sound is over.
        position = 0;
        return startFrame;
    }

    int frame = startFrame;
    while (frame < limit) {
        float** pcm = nullptr;
        int stream = 0;
        const long got = ov_read_float(decoder.get(), &pcm, limit - frame, &stream);
        // Nothing more, a decoding error, or the next link of a chained file.
        if (got <= 0 || stream != 0) {
            position = 0;
            return frame;
        }
        const float* left = pcm[0];
        const float* right = numChannels > 1 ? pcm[1] : nullptr;
        for (long i = 0; i < got && frame < limit; ++i) {
            output[2 * frame] = left[i];
            if (right)
                output[2 * frame + 1] = right[i];
            ++position;
            ++frame;
        }
    }
    return frame;
}
