#pragma once

#include "app/GameState.h"
#include "Types.h"
#include "drawing/ImageData.h"
#include "helper/PrefaultedBlock.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class PictureDecoder;
class Sounder;

// The engine's first state. Works through the application's ResourceList one item per
// displayed frame, drawing a grid of squares that spiral out from the centre as the work
// advances; then fades to black and hands over to the registered start state.
//
// Pictures are decoded ahead on worker threads while the grid spins, and each frame hands
// at most one finished picture to the drawer. Before it does, the memory the picture's
// texture will take is brought in a slice a frame (see PrefaultedBlock); a frame whose
// picture is not decoded, or whose memory is not in yet, just draws the grid. With no thread
// implementation registered (unit tests) every picture is decoded inside its frame instead
// and nothing is brought in ahead: one item per frame exactly.
class LoadingScreen : public GameState {
  public:
    static constexpr int gridColumns = 16;
    static constexpr int gridRows = 9;

    LoadingScreen(Application* application, std::shared_ptr<Sounder> sounder);
    ~LoadingScreen() override;

    // All work happens here, once per frame; `fraction` is not used.
    void draw(std::shared_ptr<Drawer>& drawer, float fraction) override;
    std::wstring getName() override { return L"LoadingScreen"; }

    // Twelve floats: background, lit square, unlit square and fade colour, red-green-blue each.
    void setColours(const float* colours);

    // Whether pictures are decoded ahead on worker threads (the default when the platform
    // registered threads). Takes effect if called before the first frame.
    void setDecodeAhead(bool ahead) { decodeAhead = ahead; }

    // Read by tests.
    int32_t getTotalItems() const { return totalItems; }
    int32_t getLoadedItems() const { return loadedItems; }
    float getShownProgress() const { return shownProgress; }
    float getFade() const { return fade; }
    float getCell(int row, int column) const { return cells[row][column]; }

    // The grid cell lit at a given shown progress (0 to 1): a spiral of four turns out from
    // the centre. Column first, then row.
    static void spiralCell(float progress, int& column, int& row);

  private:
    void countItems(const std::shared_ptr<Drawer>& drawer);
    void startDecoding(const std::shared_ptr<Drawer>& drawer);
    // In a picture phase: whether this frame cannot load the next picture yet (still being
    // decoded, or memory for its texture still coming in).
    bool waitingForPicture(PrefaultedBlock::Clock::time_point frameStart);
    ImageData takeHeldPicture();
    void loadStep(std::shared_ptr<Drawer>& drawer);
    void advanceProgress();
    bool hasItems(int listPhase) const;
    void moveToNextPhase(int from);

    int32_t totalItems = 0;
    int32_t loadedItems = 0;
    // 0 atlases, 1 single images, 2 image folders, 3 shaders, 4 fonts, 5 sounds, 6 done.
    int32_t phase = 6;
    int32_t itemIndex = 0;
    // Every file of the image folders, listed once when counting so that the count, the
    // decoding and the loading all see the same files.
    std::vector<std::wstring> folderFiles;
    bool decodeAhead;
    std::unique_ptr<PictureDecoder> pictures;
    ImageData heldPicture; // taken from the decoder, waiting for its memory
    bool holdingPicture = false;
    PrefaultedBlock uploadReserve;
    std::shared_ptr<Sounder> sounder;
    ThreeFloats backgroundColour{0.0f, 0.0f, 0.0f};
    ThreeFloats litColour{1.0f, 0.5f, 0.5f};
    ThreeFloats unlitColour{0.0f, 0.0f, 1.0f};
    ThreeFloats fadeColour{0.0f, 0.0f, 0.0f};
    float cells[gridRows][gridColumns] = {};
    float shownProgress = 0.0f;
    float fade = 0.0f;
};
