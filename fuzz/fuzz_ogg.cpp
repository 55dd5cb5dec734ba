// The Ogg Vorbis loader fed arbitrary bytes: it opens or stays silent, and reading never
// writes past the buffer it is given.
#include "FuzzSupport.h"
#include "helper/UTF8File.h"
#include "sound/VorbisfileLoader.h"

#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzzsupport::writeScratchFile("sound.ogg", data, size);
    std::wstring widePath;
    UTF8File::tryCharToWstring(path, widePath);
    VorbisfileLoader loader(widePath);
    if (!loader.isOpened())
        return 0;
    // Always stereo-laid-out output; ASan guards the end of this exact-size buffer.
    std::vector<float> buffer(1024);
    int64_t position = 0;
    for (int reads = 0; reads < 4096; ++reads) {
        int end = loader.read(buffer.data(), position, 1024, reads % 7);
        if (end < 0 || end > 512)
            std::abort();
        if (end < 512 || position == 0)
            break;
    }
    return 0;
}
