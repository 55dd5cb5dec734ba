#pragma once

#include "helper/Thread.h"

#include <atomic>
#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

class Drawer;
class ScreenNotice;

// "Saltmarrow-2026-12-15-18-04-09.png" for the given local time.
std::string screenshotFileName(std::time_t when);

// A frame as the drawer reads it back: RGB, bottom row first.
struct ScreenPixels {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;
};

// Reads the frame the drawer has just drawn (before the buffers are swapped). Main thread.
ScreenPixels readScreen(Drawer& drawer);

// The outcome of saving one screenshot: the file's path, or "" with `error` set.
struct ScreenshotResult {
    std::string path;
    std::string error;
};

// Encodes the frame as PNG and writes it into the first of `folders` that takes it, under
// a name of its own (an existing file or link at the name is never opened or followed).
// The picture is written under a temporary name and renamed only once it is whole, so a
// full disk leaves no cut file behind. Any thread; logs nothing.
ScreenshotResult writeScreenshot(const ScreenPixels& pixels, const std::vector<std::string>& folders,
                                 std::time_t when);

// Writes one screenshot on a thread of its own, so a large window's frame does not stall
// while it is encoded. The owner polls isDone() and then reads the result; destroying the
// writer waits for the picture to be written whole.
class ScreenshotWriter {
  public:
    ScreenshotWriter(ScreenPixels pixels, std::vector<std::string> folders, std::time_t when);
    // Starts the work, on the calling thread when no thread could be started for it.
    void begin();
    bool isDone() const { return done.load(std::memory_order_acquire); }
    const ScreenshotResult& getResult() const { return result; }

  private:
    void write(bool threaded);

    ScreenPixels pixels;
    std::vector<std::string> folders;
    std::time_t when;
    ScreenshotResult result;
    std::atomic<bool> done{false};
    // Last: destroyed first, it joins the writing thread before the members it uses go.
    Thread worker{"Screenshot"};
};

// The player's screenshots: asked for with a key, read back after the next frame is drawn
// (before it is shown), written meanwhile, and told on screen once written.
class SDL2_0Screenshots {
  public:
    // The notice says where each picture went; it outlives this.
    explicit SDL2_0Screenshots(ScreenNotice& notice) : notice(notice) {}

    void request() { requested = true; }
    // A frame with one asked for is drawn without the notice.
    bool isRequested() const { return requested; }
    // Reads back the frame just drawn and starts writing it (main thread, before the swap).
    void take(Drawer& drawer);
    // Logs and shows what became of the pictures written meanwhile.
    void collect();
    // Waits for the pictures still being written (they need SDL_image).
    void clear() { writers.clear(); }

  private:
    ScreenNotice& notice;
    bool requested = false;
    // Oldest first.
    std::vector<std::unique_ptr<ScreenshotWriter>> writers;
};
