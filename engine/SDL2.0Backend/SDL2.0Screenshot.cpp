#include "SDL2.0Backend/SDL2.0Screenshot.h"

#include "app/ScreenNotice.h"
#include "drawing/Drawer.h"
#include "helper/DebugFile.h"
#include "helper/PicturesFolder.h"
#include "helper/UTF8File.h"
#include "platform/Platform.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// An SDL stream that grows a byte vector: the PNG is made in memory, so that every write
// of it to disk can be checked (the picture library does not report a failed write).
SDL_RWops* memoryWriter(std::vector<unsigned char>& bytes) {
    SDL_RWops* ops = SDL_AllocRW();
    if (!ops)
        return nullptr;
    ops->type = SDL_RWOPS_UNKNOWN;
    ops->hidden.unknown.data1 = &bytes;
    ops->hidden.unknown.data2 = nullptr; // the position, as an integer
    ops->size = [](SDL_RWops* rw) -> Sint64 {
        return static_cast<Sint64>(
            static_cast<std::vector<unsigned char>*>(rw->hidden.unknown.data1)->size());
    };
    ops->seek = [](SDL_RWops* rw, Sint64 offset, int whence) -> Sint64 {
        auto* data = static_cast<std::vector<unsigned char>*>(rw->hidden.unknown.data1);
        Sint64 position = static_cast<Sint64>(reinterpret_cast<uintptr_t>(rw->hidden.unknown.data2));
        Sint64 base = whence == RW_SEEK_SET   ? 0
                      : whence == RW_SEEK_CUR ? position
                                              : static_cast<Sint64>(data->size());
        if (base + offset < 0)
            return SDL_SetError("seek before the start");
        rw->hidden.unknown.data2 = reinterpret_cast<void*>(static_cast<uintptr_t>(base + offset));
        return base + offset;
    };
    ops->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    ops->write = [](SDL_RWops* rw, const void* from, size_t size, size_t count) -> size_t {
        auto* data = static_cast<std::vector<unsigned char>*>(rw->hidden.unknown.data1);
        size_t position = reinterpret_cast<uintptr_t>(rw->hidden.unknown.data2);
        const size_t bytes = size * count;
        if (data->size() < position + bytes)
            data->resize(position + bytes);
        std::memcpy(data->data() + position, from, bytes);
        rw->hidden.unknown.data2 = reinterpret_cast<void*>(static_cast<uintptr_t>(position + bytes));
        return count;
    };
    ops->close = [](SDL_RWops* rw) -> int {
        SDL_FreeRW(rw);
        return 0;
    };
    return ops;
}

bool encodePng(const ScreenPixels& pixels, std::vector<unsigned char>& png, std::string& error) {
    const size_t row = static_cast<size_t>(pixels.width) * 3u;
    if (pixels.width <= 0 || pixels.height <= 0 ||
        pixels.rgb.size() != row * static_cast<size_t>(pixels.height)) {
        error = "nothing to read back from the window";
        return false;
    }
    // The drawer reads bottom row first; a picture file starts at the top.
    std::vector<unsigned char> topDown(pixels.rgb.size());
    for (int y = 0; y < pixels.height; ++y)
        std::memcpy(topDown.data() + row * static_cast<size_t>(y),
                    pixels.rgb.data() + row * static_cast<size_t>(pixels.height - 1 - y), row);
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface(
        SDL_CreateRGBSurfaceWithFormatFrom(topDown.data(), pixels.width, pixels.height, 24,
                                           static_cast<int>(row), SDL_PIXELFORMAT_RGB24),
        SDL_FreeSurface);
    SDL_RWops* out = surface ? memoryWriter(png) : nullptr;
    if (!out || IMG_SavePNG_RW(surface.get(), out, 1) != 0 || png.empty()) {
        error = SDL_GetError();
        return false;
    }
    return true;
}

} // namespace

std::string screenshotFileName(std::time_t when) {
    const std::tm local = platform::localTime(when);
    char name[64];
    std::strftime(name, sizeof name, "Saltmarrow-%Y-%m-%d-%H-%M-%S", &local);
    return name;
}

ScreenPixels readScreen(Drawer& drawer) {
    ScreenPixels pixels;
    pixels.width = static_cast<int>(drawer.getWindowSize().x);
    pixels.height = static_cast<int>(drawer.getWindowSize().y);
    drawer.readScreenPixels(pixels.rgb);
    return pixels;
}

ScreenshotResult writeScreenshot(const ScreenPixels& pixels, const std::vector<std::string>& folders,
                                 std::time_t when) {
    ScreenshotResult result;
    std::vector<unsigned char> png;
    if (!encodePng(pixels, png, result.error))
        return result;
    for (const std::string& folder : folders) {
        const std::string base = folder + platform::pathSeparator() + screenshotFileName(when);
        // The name is claimed with an exclusive create: another picture, or a link left at
        // the predicted name, makes the next number be tried instead.
        std::string path;
        for (int n = 1; n < 1000 && path.empty(); ++n) {
            const std::string candidate = n == 1 ? base + ".png" : base + "-" + std::to_string(n) + ".png";
            const platform::NewFile made = platform::createNewFile(candidate);
            if (made == platform::NewFile::Created)
                path = candidate;
            else if (made == platform::NewFile::Failed)
                break;
        }
        if (path.empty()) {
            result.error = folder + ": " + platform::lastErrorText();
            continue; // an unwritable pictures folder: the next one (home) is tried
        }
        if (UTF8File::replaceWholeFile(path, reinterpret_cast<const char*>(png.data()), png.size(),
                                       result.error)) {
            result.path = path;
            result.error.clear();
            return result;
        }
        platform::removeFile(path);
        // Out of room is out of room in the next folder as well, usually; it is tried anyway.
    }
    return result;
}

ScreenshotWriter::ScreenshotWriter(ScreenPixels pixels_, std::vector<std::string> folders_, std::time_t when_)
    : pixels(std::move(pixels_)), folders(std::move(folders_)), when(when_) {}

void ScreenshotWriter::begin() {
    if (!Thread::getCreator() || !worker.start([this] { write(true); }))
        write(false);
}

void ScreenshotWriter::write(bool threaded) {
    // The game's own frames come first.
    if (threaded)
        platform::lowerThisThreadPriority();
    result = writeScreenshot(pixels, folders, when);
    pixels = ScreenPixels();
    done.store(true, std::memory_order_release);
}

void SDL2_0Screenshots::take(Drawer& drawer) {
    requested = false;
    // Only the read-back belongs to the frame; encoding and writing go on meanwhile.
    std::vector<std::string> folders{picturesFolder()};
    const std::string home = platform::homeDir();
    if (!home.empty() && home != folders.front())
        folders.push_back(home); // when the pictures folder will not take it
    writers.push_back(
        std::make_unique<ScreenshotWriter>(readScreen(drawer), std::move(folders), std::time(nullptr)));
    writers.back()->begin();
}

void SDL2_0Screenshots::collect() {
    while (!writers.empty() && writers.front()->isDone()) {
        const ScreenshotResult result = writers.front()->getResult();
        writers.erase(writers.begin());
        std::wstring text;
        if (!UTF8File::tryCharToWstring(result.path.empty() ? result.error : result.path, text))
            text = L"(a path that is not valid UTF-8)";
        if (result.path.empty()) {
            LOG(L"SDL2.0Application: Could not save a screenshot: " << text);
            notice.show(L"The screenshot could not be saved: " + text, SDL_GetTicks());
            continue;
        }
        LOG(L"SDL2.0Application: Screenshot saved to " << text);
        platform::offerFileToPlayer(result.path);
        // The home folder is "~" on screen, as the player knows it.
        std::wstring home;
        UTF8File::tryCharToWstring(platform::homeDir(), home);
        if (!home.empty() && text.compare(0, home.size(), home) == 0 && text.size() > home.size() &&
            text[home.size()] == static_cast<wchar_t>(platform::pathSeparator()))
            text = L"~" + text.substr(home.size());
        notice.show(L"Screenshot saved to " + text, SDL_GetTicks());
    }
}
