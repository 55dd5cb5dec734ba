#pragma once

#include "drawing/ImageData.h"

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Decodes the pictures of a load on worker threads, a few ahead of the frames that hand them
// to the drawer in order, so that no frame of the loading screen waits while a big PNG
// inflates. Uploading stays with the caller: only the main thread talks to OpenGL.
//
// Without workers (unit tests that count frames, a platform without threads) each picture
// is decoded when it is taken, inside the caller's frame, as the engine always did.
class PictureDecoder {
  public:
    using Decode = std::function<ImageData()>;

    // At most `ahead` pictures are decoded or being decoded beyond the ones taken: an atlas
    // can hold 16 MB of pixels. No workers: each picture is decoded as it is taken.
    PictureDecoder(std::vector<Decode> decodes, size_t workerCount, size_t ahead = 4);
    // Stops the workers once their current pictures are done; pictures not taken are dropped.
    ~PictureDecoder();

    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;

    // True when the next picture can be taken without waiting (always without workers).
    bool isNextReady();
    // The next picture in order, its decoder's log lines written now. Waits for it if it
    // is still being decoded; an empty picture once all have been taken.
    ImageData takeNext();

  private:
    struct Picture {
        ImageData image;
        std::wstring log; // what decoding logged, written by the main thread
    };

    void work();

    std::vector<Decode> decodes;
    std::vector<Picture> decoded;
    std::vector<bool> done;
    size_t ahead;
    size_t started = 0; // pictures a worker has begun
    size_t taken = 0;   // pictures handed out
    bool stopping = false;
    std::mutex lock;
    std::condition_variable changed;
    std::vector<std::thread> workers; // last: started when everything above exists
};
