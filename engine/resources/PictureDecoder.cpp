#include "resources/PictureDecoder.h"

#include "helper/DebugFile.h"
#include "platform/Platform.h"

#include <algorithm>

PictureDecoder::PictureDecoder(std::vector<Decode> decodes_, size_t workerCount, size_t ahead_)
    : decodes(std::move(decodes_)), decoded(decodes.size()), done(decodes.size(), false),
      ahead(std::max<size_t>(ahead_, 1)) {
    const size_t count = std::min(workerCount, decodes.size());
    for (size_t i = 0; i < count; ++i)
        workers.emplace_back([this] { work(); });
}

PictureDecoder::~PictureDecoder() {
    {
        std::lock_guard<std::mutex> guard(lock);
        stopping = true;
    }
    changed.notify_all();
    for (std::thread& worker : workers)
        worker.join();
}

void PictureDecoder::work() {
    // The frames come first: a decoder that keeps a step ahead is all they need.
    platform::lowerThisThreadPriority();
    std::unique_lock<std::mutex> guard(lock);
    for (;;) {
        // The next picture nobody has started, once it is few enough ahead of the taker.
        changed.wait(guard,
                     [this] { return stopping || started >= decodes.size() || started - taken < ahead; });
        if (stopping || started >= decodes.size())
            return;
        const size_t index = started++;
        guard.unlock();
        Picture picture;
        {
            // The log is the main thread's: what the decoder says is written when the
            // picture is taken, so the log reads as if it had been decoded then.
            LogCapture capture;
            picture.image = decodes[index]();
            picture.log = capture.take();
        }
        guard.lock();
        decoded[index] = std::move(picture);
        done[index] = true;
        changed.notify_all();
    }
}

bool PictureDecoder::isNextReady() {
    if (workers.empty())
        return true;
    std::lock_guard<std::mutex> guard(lock);
    return taken >= decodes.size() || done[taken];
}

ImageData PictureDecoder::takeNext() {
    if (workers.empty())
        return taken < decodes.size() ? decodes[taken++]() : ImageData();
    Picture picture;
    {
        std::unique_lock<std::mutex> guard(lock);
        if (taken >= decodes.size())
            return ImageData();
        changed.wait(guard, [this] { return bool(done[taken]); });
        picture = std::move(decoded[taken]);
        ++taken;
    }
    // There is room for one more picture ahead.
    changed.notify_all();
    DebugFile::instance().writeCaptured(picture.log);
    return std::move(picture.image);
}
