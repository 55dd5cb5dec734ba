#include "SDL2.0Backend/SDL2.0Screenshot.h"

#include "drawing/Drawer.h"
#include "platform/Platform.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <memory>
#include <vector>

std::string screenshotFileName(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char name[64];
    std::strftime(name, sizeof name, "Saltmarrow-%Y-%m-%d-%H-%M-%S", &local);
    return name;
}

std::string saveScreenshot(Drawer& drawer, const std::string& folder, std::string& error) {
    const int width = static_cast<int>(drawer.getWindowSize().x);
    const int height = static_cast<int>(drawer.getWindowSize().y);
    std::vector<unsigned char> pixels;
    drawer.readScreenPixels(pixels);
    const size_t row = static_cast<size_t>(width) * 3u;
    if (width <= 0 || height <= 0 || pixels.size() != row * static_cast<size_t>(height)) {
        error = "nothing to read back from the window";
        return {};
    }
    // The drawer reads bottom row first; a picture file starts at the top.
    std::vector<unsigned char> topDown(pixels.size());
    for (int y = 0; y < height; ++y)
        std::memcpy(topDown.data() + row * static_cast<size_t>(y),
                    pixels.data() + row * static_cast<size_t>(height - 1 - y), row);
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface(
        SDL_CreateRGBSurfaceWithFormatFrom(topDown.data(), width, height, 24, static_cast<int>(row),
                                           SDL_PIXELFORMAT_RGB24),
        SDL_FreeSurface);
    if (!surface) {
        error = SDL_GetError();
        return {};
    }

    const std::string base = folder + platform::pathSeparator() + screenshotFileName(std::time(nullptr));
    std::string path = base + ".png";
    for (int n = 2; platform::entryKind(path) != platform::EntryKind::None && n < 1000; ++n)
        path = base + "-" + std::to_string(n) + ".png";
    if (IMG_SavePNG(surface.get(), path.c_str()) != 0) {
        error = IMG_GetError();
        return {};
    }
    return path;
}
