/*
 * Turns encoded pictures into tightly packed RGBA with the colours already multiplied by alpha.
 * Both entry points decode through SDL_image and hand the surface to convert, which settles the
 * channel order, locks the surface and copies it row by row into a buffer of its own. A failed
 * decode travels the same path as a null surface, so failures are logged in one place. The library
 * class at the end holds SDL_image's set-up and has to be opened before anything is decoded.
 */
#include "SDL2.0Backend/SDL2.0ImageLoader.h"

#include "helper/DebugFile.h"
#include "helper/UTF8File.h"

#include <SDL.h>
#include <SDL_image.h>

#include <climits>
#include <cstring>
#include <new>
#include <vector>

namespace {

// Lets a unique_ptr own a surface, so the early returns in convert free it too.
struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Keeps the surface locked for as long as its pixels are read.
class SurfaceLock {
  public:
    // Remembers whether locking worked, because a surface that was not locked must not be unlocked
    // in the destructor.
    explicit SurfaceLock(SDL_Surface* s) : surface(s), locked(SDL_LockSurface(s) == 0) {}
    ~SurfaceLock() {
        if (locked)
            SDL_UnlockSurface(surface);
    }
    // A copy would unlock the same surface a second time.
    SurfaceLock(const SurfaceLock&) = delete;
    SurfaceLock& operator=(const SurfaceLock&) = delete;
    bool isLocked() const { return locked; }

  private:
    SDL_Surface* surface;
    bool locked;
};

// Where the log lines of the two entry points differ.
struct Source {
    bool fromFile;
    // Left empty for pictures from memory; it is used in log lines, not for opening the file.
    std::wstring path;
};

void logCouldNotLoad(const Source& source) {
    if (source.fromFile)
        LOG(L"SDL2.0ImageLoader: Could not load image from file.");
    else
        LOG(L"SDL2.0ImageLoader: Could not load image from memory.");
}

// premultiplyChannel for every alpha (rows) and channel value (columns), worked out once:
// the very same bytes without a float multiply per channel, which made up much of the
// decoding time of a big picture.
const unsigned char* premultiplyTable() {
    // Built on the first call and kept for the rest of the run. The entry for a channel value is
    // at alpha * 256 + channel, so alpha 128 with channel 255 is at 33023.
    static const std::vector<unsigned char> table = [] {
        std::vector<unsigned char> t(256 * 256);
        for (int alpha = 0; alpha < 256; ++alpha)
            for (int channel = 0; channel < 256; ++channel)
                t[static_cast<size_t>(alpha * 256 + channel)] = premultiplyChannel(
                    static_cast<unsigned char>(channel), static_cast<unsigned char>(alpha));
        return t;
    }();
    return table.data();
}

std::unique_ptr<unsigned char[]> allocatePixels(int width, int height) {
    // Widened before multiplying: 30000 x 30000 pixels need 3,600,000,000 bytes, which an int
    // cannot hold.
    const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4u;
    // A buffer too big to get comes back as null, which convert reports like other failures,
    // instead of as an exception.
    return std::unique_ptr<unsigned char[]>(new (std::nothrow) unsigned char[bytes]);
}

// SDL_image hands PNG/JPEG decodes over as RGBA32 / RGB24 (red first in memory), which is
// what the conversion below reads. Should a decoder ever answer another 32- or 24-bit
// layout, convert it rather than swap colour channels silently.
SurfacePtr normalisedLayout(SurfacePtr surface) {
    const int bpp = surface->format->BytesPerPixel;
    Uint32 wanted = 0;
    if (bpp == 4 && surface->format->format != SDL_PIXELFORMAT_RGBA32)
        wanted = SDL_PIXELFORMAT_RGBA32;
    else if (bpp == 3 && surface->format->format != SDL_PIXELFORMAT_RGB24)
        wanted = SDL_PIXELFORMAT_RGB24;
    // Surfaces of other depths also leave here unchanged, and convert then refuses them.
    if (wanted == 0)
        return surface;
    SurfacePtr converted(SDL_ConvertSurfaceFormat(surface.get(), wanted, 0));
    return converted ? std::move(converted) : std::move(surface);
}

// Takes ownership of the surface, which may be null. The result stays as constructed until the
// pixels are complete, so an early return never hands out a half-filled picture.
ImageData convert(SurfacePtr decoded, const Source& source) {
    ImageData result;
    if (source.fromFile)
        LOG(L"SDL2.0ImageLoader: Loading image from file: " << source.path);
    else
        LOG(L"SDL2.0ImageLoader: Loading image from memory.");

    if (!decoded) {
        logCouldNotLoad(source);
        return result;
    }

    SurfacePtr surface = normalisedLayout(std::move(decoded));
    const int width = surface->w;
    const int height = surface->h;
    const int bytesPerPixel = surface->format->BytesPerPixel;

    if (bytesPerPixel != 4 && bytesPerPixel != 3) {
        LOG(L"SDL2.0ImageLoader: Could not load image. Image neither 32- or 24-bits.");
        logCouldNotLoad(source);
        return result;
    }

    // Declared after surface and therefore destroyed before it, so the unlock happens while the
    // surface still exists.
    SurfaceLock lock(surface.get());
    std::unique_ptr<unsigned char[]> pixels = allocatePixels(width, height);
    if (!lock.isLocked() || !pixels) {
        LOG(L"SDL2.0ImageLoader: Could not read the pixels of a " << width << L"x" << height << L" image.");
        logCouldNotLoad(source);
        return result;
    }

    // Read after locking, since SDL guarantees the pixel pointer of a surface that needs locking
    // only while it is locked.
    const unsigned char* rows = static_cast<const unsigned char*>(surface->pixels);
    // Source rows may be padded, so they are stepped by pitch and not by width. Five 24-bit pixels
    // fill 15 bytes of a row that may be 16 long, while the output row is exactly 20.
    const size_t pitch = static_cast<size_t>(surface->pitch);
    const size_t rowBytes = static_cast<size_t>(width) * 4u;

    if (bytesPerPixel == 4) {
        const unsigned char* table = premultiplyTable();
        for (int y = 0; y < height; ++y) {
            unsigned char* out = pixels.get() + rowBytes * y;
            // Copies the row with its alpha first; the colours are then scaled in place.
            std::memcpy(out, rows + pitch * y, rowBytes);
            for (int x = 0; x < width; ++x, out += 4) {
                // Picks the table row for this pixel's alpha, so the three lookups need just the
                // channel value. Alpha itself is not scaled and stays as decoded.
                const unsigned char* scaled = table + out[3] * 256;
                out[0] = scaled[out[0]];
                out[1] = scaled[out[1]];
                out[2] = scaled[out[2]];
            }
        }
    } else {
        LOG(L"SDL2.0ImageLoader: Image 24bit.  Assuming 24bit RGB format.");
        for (int y = 0; y < height; ++y) {
            const unsigned char* in = rows + pitch * y;
            unsigned char* out = pixels.get() + rowBytes * y;
            for (int x = 0; x < width; ++x, in += 3, out += 4) {
                out[0] = in[0];
                out[1] = in[1];
                out[2] = in[2];
                // Opaque, and full alpha leaves colours as they are, so this branch needs no
                // table.
                out[3] = 255;
            }
        }
    }

    result.pixels = std::move(pixels);
    result.width = width;
    result.height = height;

    if (source.fromFile)
        LOG(L"SDL2.0ImageLoader: Image loaded from file.");
    else
        LOG(L"SDL2.0ImageLoader: Image loaded from memory.");
    return result;
}

// Only logs; the picture is returned at its full size. The limit is inclusive: 1024 x 1024 passes
// quietly, 1025 x 16 is logged.
void warnIfLarge(const ImageData& image, const Source& source) {
    if (image.width <= 1024 && image.height <= 1024)
        return;
    if (source.fromFile)
        LOG(L"SDL2.0ImageLoader: Warning: image (" << source.path << L") dimensions greater than 1024 ("
                                                   << image.width << L"x" << image.height << L")");
    else
        LOG(L"SDL2.0ImageLoader: Warning: image dimensions greater than 1024 (" << image.width << L"x"
                                                                                << image.height << L")");
}

} // namespace

// The stream reads data in place and decoding ends before the return, so the caller's buffer has
// to last only for the call. Null, empty or oversized input skips decoding and is logged by
// convert as a failed load.
ImageData SDL2_0ImageLoader::loadFromMemory(const unsigned char* data, uint32_t size) {
    SurfacePtr decoded;
    // SDL's memory streams count in int; anything larger cannot be a picture of ours.
    if (data != nullptr && size > 0 && size <= static_cast<uint32_t>(INT_MAX)) {
        SDL_RWops* stream = SDL_RWFromConstMem(data, static_cast<int>(size));
        if (stream != nullptr)
            decoded.reset(IMG_Load_RW(stream, 1)); // 1: decoder closes it
    }
    const Source source{false, std::wstring()};
    ImageData image = convert(std::move(decoded), source);
    warnIfLarge(image, source);
    return image;
}

ImageData SDL2_0ImageLoader::loadFromFile(const std::wstring& path) {
    std::string utf8Path;
    UTF8File::wstringToChar(path, utf8Path, true);
    SurfacePtr decoded;
    // An empty path is not tried; decoded stays null and convert logs the failure.
    if (!utf8Path.empty())
        decoded.reset(IMG_Load(utf8Path.c_str()));
    const Source source{true, path};
    ImageData image = convert(std::move(decoded), source);
    warnIfLarge(image, source);
    return image;
}

bool SDL2_0ImageLibrary::open() {
    // SDL_image returns the formats it could set up (never -1), so a missing one is
    // detected by its flag.
    const int imageFlags = IMG_INIT_JPG | IMG_INIT_PNG;
    // Masked because the answer may carry flags for other formats as well; both wanted bits must
    // be there.
    if ((IMG_Init(imageFlags) & imageFlags) != imageFlags) {
        LOG(L"SDL2.0Application: Could not initialise SDL_image. Error: " << SDL_GetError());
        return false;
    }
    opened = true;
    LOG(L"SDL2.0Application: SDL_image initialised.");
    return true;
}

// May be called repeatedly: the flag makes a second call, such as the destructor's after an
// explicit close, do nothing.
void SDL2_0ImageLibrary::close() {
    if (opened)
        IMG_Quit();
    opened = false;
}
