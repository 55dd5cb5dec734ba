// Decoding and uploading a 2048 x 1024 RGBA PNG, the size of the game's largest atlas.
// GL cases need a display (run under xvfb-run); they report an error without one.
#include "SDL2.0Backend/SDL2.0ImageLoader.h"
#include "BenchWindow.h"

#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>

#include <string>
#include <vector>

namespace {

// A picture with the mix of flat areas and detail that drawn art has, so the PNG
// compresses like a real one rather than like noise or a flat colour.
std::vector<unsigned char> makePng(int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    auto* pixels = static_cast<unsigned char*>(surface->pixels);
    uint32_t seed = 12345;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            unsigned char* p = pixels + y * surface->pitch + x * 4;
            seed = seed * 1664525u + 1013904223u;
            const bool inShape = ((x / 97 + y / 61) % 3) != 0;
            p[0] = static_cast<unsigned char>(x * 255 / width);
            p[1] = static_cast<unsigned char>(y * 255 / height);
            p[2] = static_cast<unsigned char>((seed >> 24) & 0x0F);
            p[3] = inShape ? 255 : static_cast<unsigned char>((x + y) & 0x7F);
        }
    std::vector<unsigned char> buffer(static_cast<size_t>(width) * height * 5 + 4096);
    SDL_RWops* out = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    IMG_SavePNG_RW(surface, out, 0);
    buffer.resize(static_cast<size_t>(SDL_RWtell(out)));
    SDL_RWclose(out);
    SDL_FreeSurface(surface);
    return buffer;
}

const std::vector<unsigned char>& testPng() {
    static const std::vector<unsigned char> png = [] {
        IMG_Init(IMG_INIT_PNG);
        return makePng(2048, 1024);
    }();
    return png;
}

// A hidden window with a GL context and an initialised drawer, shared by the GL cases.
BenchWindow& gl() {
    static BenchWindow setup;
    return setup;
}

void BM_DecodePng(benchmark::State& state) {
    const std::vector<unsigned char>& png = testPng();
    for (auto _ : state) {
        ImageData image = SDL2_0ImageLoader::loadFromMemory(png.data(), static_cast<uint32_t>(png.size()));
        benchmark::DoNotOptimize(image.pixels.get());
    }
    state.counters["png_bytes"] = static_cast<double>(png.size());
    state.SetBytesProcessed(state.iterations() * 2048 * 1024 * 4);
}
BENCHMARK(BM_DecodePng)->Unit(benchmark::kMillisecond);

// Upload only (the picture is decoded outside the timing); a power-of-two picture goes up
// as it is, a slightly smaller one is padded first.
void BM_Upload(benchmark::State& state) {
    GLImmediateDrawer* drawer = gl().drawer.get();
    if (drawer == nullptr) {
        state.SkipWithError("no OpenGL display");
        return;
    }
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    const size_t bytes = static_cast<size_t>(width) * height * 4;
    std::vector<unsigned char> source(bytes, 200);
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<unsigned char[]> pixels(new unsigned char[bytes]);
        std::copy(source.begin(), source.end(), pixels.get());
        state.ResumeTiming();
        drawer->loadSingleImage(ImageData(std::move(pixels), width, height), L"Bench");
        glFinish();
        state.PauseTiming();
        drawer->releaseImage(L"Bench");
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
}
// Real time: the software renderer works on threads of its own.
BENCHMARK(BM_Upload)->Args({2048, 1024})->Args({2000, 1000})->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_DecodeAndUpload(benchmark::State& state) {
    GLImmediateDrawer* drawer = gl().drawer.get();
    if (drawer == nullptr) {
        state.SkipWithError("no OpenGL display");
        return;
    }
    const std::vector<unsigned char>& png = testPng();
    for (auto _ : state) {
        drawer->loadSingleImage(
            SDL2_0ImageLoader::loadFromMemory(png.data(), static_cast<uint32_t>(png.size())), L"Bench");
        glFinish();
        state.PauseTiming();
        drawer->releaseImage(L"Bench");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DecodeAndUpload)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
