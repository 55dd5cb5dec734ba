#include "resources/LoadingScreen.h"

#include "app/Application.h"
#include "resources/PictureDecoder.h"
#include "resources/ResourceList.h"
#include "resources/ImageLoader.h"
#include "drawing/Drawer.h"
#include "helper/DebugFile.h"
#include "helper/FilePath.h"
#include "helper/Thread.h"
#include "sound/Sounder.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <thread>

namespace {

enum Phase : int32_t {
    atlasPhase = 0,
    singleImagePhase = 1,
    imageFolderPhase = 2,
    shaderPhase = 3,
    fontPhase = 4,
    soundPhase = 5,
    donePhase = 6
};

// Every brightness, progress and fade change is this single-precision step.
const float step = 0.02f;

// How long into a frame memory for the next texture is brought in: the grid, the upload and
// the swap fit in the rest of a 60 Hz frame.
const std::chrono::milliseconds prefaultBudget(8);

// A decoded picture's bytes as the drawer will upload them, with room for the allocator's
// and the driver's own bookkeeping.
size_t uploadBytes(const ImageData& image) {
    const size_t prepared = image.prepared ? image.prepared->uploadBytes() : 0;
    const size_t plain =
        static_cast<size_t>(std::max(image.width, 0)) * static_cast<size_t>(std::max(image.height, 0)) * 4u;
    const size_t bytes = prepared > 0 ? prepared : plain;
    return bytes > 0 ? bytes + 256 * 1024 : 0;
}

// Threads that decode pictures ahead: one less than the processor has, so the frames keep a
// core of their own, but at least one, and no more than two (the frames take one picture
// each; two keep well ahead of them).
size_t decodeThreads() {
    const unsigned cores = std::thread::hardware_concurrency();
    return std::clamp<size_t>(cores > 1 ? cores - 1 : 1, 1, 2);
}

} // namespace

LoadingScreen::LoadingScreen(Application* application, std::shared_ptr<Sounder> sounder_)
    : GameState(application), decodeAhead(Thread::getCreator() != nullptr), sounder(std::move(sounder_)) {}

// Out of line: the decoder's type is complete here. Stops its threads.
LoadingScreen::~LoadingScreen() = default;

void LoadingScreen::setColours(const float* colours) {
    ThreeFloats* targets[] = {&backgroundColour, &litColour, &unlitColour, &fadeColour};
    for (int i = 0; i < 4; ++i) {
        *targets[i] = ThreeFloats(colours[3 * i], colours[3 * i + 1], colours[3 * i + 2]);
    }
}

void LoadingScreen::spiralCell(float progress, int& column, int& row) {
    // Four turns over the whole load, growing from the centre to 4.41 cells out, which
    // keeps the spiral inside the 16 x 9 grid (columns 3 to 12, rows 0 to 8).
    const float angle = progress * 2.0f * 3.1415927f * 4.0f;
    column = static_cast<int>(std::sin(angle) * progress * 4.41f + 8.0f);
    row = static_cast<int>(std::cos(angle) * progress * 4.41f + 4.5f);
}

bool LoadingScreen::hasItems(int listPhase) const {
    ResourceList& resources = application->getResources();
    switch (listPhase) {
    case atlasPhase:
        return resources.getNumTextureAtlases() > 0;
    case singleImagePhase:
        return resources.getNumSingleImages() > 0;
    case imageFolderPhase:
        // Folders without files would cost a step that loads nothing; they are skipped
        // so that the counted total and the steps taken always agree.
        return !folderFiles.empty();
    case shaderPhase:
        return resources.getNumShaders() > 0;
    case fontPhase:
        return resources.getNumFonts() > 0;
    case soundPhase:
        return resources.getNumSoundFiles() > 0;
    default:
        return false;
    }
}

void LoadingScreen::moveToNextPhase(int from) {
    for (int next = from + 1; next < donePhase; ++next) {
        if (hasItems(next)) {
            phase = next;
            return;
        }
    }
    phase = donePhase;
}

void LoadingScreen::countItems(const std::shared_ptr<Drawer>& drawer) {
    ResourceList& resources = application->getResources();
    folderFiles.clear();
    for (int i = 0; i < resources.getNumImageFolders(); ++i) {
        const FilePath folder(resources.getImageFolder(i));
        const int entries = folder.getNumEntries();
        for (int e = 0; e < entries; ++e)
            folderFiles.push_back(folder.getEntry(e));
    }
    totalItems = resources.getNumTextureAtlases() + resources.getNumSingleImages() +
                 static_cast<int32_t>(folderFiles.size()) + resources.getNumShaders() +
                 resources.getNumFonts() + resources.getNumSoundFiles();
    startDecoding(drawer);
    moveToNextPhase(atlasPhase - 1);
    if (totalItems == 0) {
        // Nothing to load: show a full grid's worth of progress and fade out at once.
        loadedItems = 1;
        totalItems = 1;
        fade += step;
    }
}

void LoadingScreen::startDecoding(const std::shared_ptr<Drawer>& drawer) {
    // Every picture in the order the steps will load them: atlases, single images, folders.
    // Whatever the drawer can work out without its graphics context is done with the
    // decoding, ahead of the frames. Each job keeps what it reads alive.
    ResourceList& resources = application->getResources();
    const ImageLoader* loader = &application->getImageLoader();
    std::vector<PictureDecoder::Decode> decodes;
    auto add = [&decodes, &drawer](std::function<ImageData()> decode, std::shared_ptr<TextureAtlas> atlas) {
        decodes.emplace_back([decode, atlas, drawer] {
            ImageData image = decode();
            drawer->prepareImage(image, atlas.get());
            return image;
        });
    };
    for (int i = 0; i < resources.getNumTextureAtlases(); ++i) {
        std::shared_ptr<TextureAtlas> atlas = resources.getTextureAtlas(i);
        add([loader, atlas] { return loader->fromMemory(atlas->data, atlas->dataSize); }, atlas);
    }
    for (int i = 0; i < resources.getNumSingleImages(); ++i) {
        std::shared_ptr<SingleImage> image = resources.getSingleImage(i);
        add([loader, image] { return loader->fromMemory(image->data, image->dataSize); }, nullptr);
    }
    for (const std::wstring& file : folderFiles)
        add([loader, file] { return loader->fromFile(file); }, nullptr);
    pictures = std::make_unique<PictureDecoder>(std::move(decodes), decodeAhead ? decodeThreads() : 0);
}

bool LoadingScreen::waitingForPicture(PrefaultedBlock::Clock::time_point frameStart) {
    const bool picturePhase = phase == atlasPhase || phase == singleImagePhase || phase == imageFolderPhase;
    if (!picturePhase || !pictures)
        return false;
    if (!holdingPicture) {
        if (!pictures->isNextReady())
            return true;
        heldPicture = pictures->takeNext();
        holdingPicture = true;
        // Memory for the picture's texture, brought in over this and the next frames while
        // the grid spins (the driver may clear it page by page inside the upload otherwise).
        // Only where frames must not wait: tests that count frames load one item a frame.
        if (decodeAhead)
            uploadReserve.reserve(uploadBytes(heldPicture));
    }
    return !uploadReserve.prefault(frameStart + prefaultBudget);
}

ImageData LoadingScreen::takeHeldPicture() {
    // Freed just before the upload: the driver's allocation for the texture finds it.
    uploadReserve.release();
    holdingPicture = false;
    return std::move(heldPicture);
}

void LoadingScreen::loadStep(std::shared_ptr<Drawer>& drawer) {
    ResourceList& resources = application->getResources();
    int listSize = 0;
    switch (phase) {
    case atlasPhase: {
        listSize = resources.getNumTextureAtlases();
        std::shared_ptr<TextureAtlas> atlas = resources.getTextureAtlas(itemIndex);
        drawer->loadTextureAtlas(takeHeldPicture(), *atlas);
        break;
    }
    case singleImagePhase: {
        listSize = resources.getNumSingleImages();
        std::shared_ptr<SingleImage> image = resources.getSingleImage(itemIndex);
        drawer->loadSingleImage(takeHeldPicture(), image->getName());
        break;
    }
    case imageFolderPhase: {
        listSize = static_cast<int>(folderFiles.size());
        const FilePath file(folderFiles[static_cast<size_t>(itemIndex)]);
        drawer->loadSingleImage(takeHeldPicture(), file.getFileNameWithoutExtension());
        break;
    }
    case shaderPhase: {
        listSize = resources.getNumShaders();
        std::shared_ptr<ShaderDescription> shader = resources.getShader(itemIndex);
        drawer->loadShader(shader->vertexSource, shader->fragmentSource, shader->name);
        break;
    }
    case fontPhase: {
        listSize = resources.getNumFonts();
        std::shared_ptr<Font> font = resources.getFont(itemIndex);
        // The drawer looks the font file up by its face name.
        drawer->loadFont(FilePath(font->path).getFileNameWithoutExtension(), font->size, font->name);
        break;
    }
    case soundPhase: {
        listSize = resources.getNumSoundFiles();
        const std::wstring& path = resources.getSoundFile(itemIndex);
        std::shared_ptr<SoundFileLoader> loader = resources.createSoundLoader(path);
        if (!loader) {
            LOG(L"LoadingScreen: No decoder for the sound file " << path << L"; it is left out.");
        } else if (!sounder) {
            LOG(L"LoadingScreen: No sounder to add the sound file " << path << L" to.");
        } else {
            sounder->addSound(loader);
        }
        break;
    }
    default:
        return;
    }
    ++itemIndex;
    if (itemIndex >= listSize) {
        itemIndex = 0;
        moveToNextPhase(phase);
    }
}

void LoadingScreen::advanceProgress() {
    const float target = static_cast<float>(loadedItems) / static_cast<float>(totalItems);
    while (shownProgress < target) {
        shownProgress = std::min(shownProgress + step, target);
        int column = 0;
        int row = 0;
        spiralCell(shownProgress, column, row);
        cells[row][column] = 1.0f;
        const int neighbours[4][2] = {
            {row - 1, column}, {row + 1, column}, {row, column - 1}, {row, column + 1}};
        for (const auto& n : neighbours) {
            if (n[0] >= 0 && n[0] < gridRows && n[1] >= 0 && n[1] < gridColumns) {
                cells[n[0]][n[1]] = std::min(cells[n[0]][n[1]] + 0.5f, 1.0f);
            }
        }
        for (auto& cellRow : cells) {
            for (float& cell : cellRow) {
                if (cell > 0.0f) {
                    cell = std::max(cell - step, 0.0f);
                }
            }
        }
    }
}

void LoadingScreen::draw(std::shared_ptr<Drawer>& drawer, float /*fraction*/) {
    const PrefaultedBlock::Clock::time_point frameStart = PrefaultedBlock::Clock::now();
    if (!pictures) {
        countItems(drawer);
    }

    const TwoFloats size = drawer->getDrawingAreaSize();
    const float cellWidth = size.x / gridColumns;
    const float cellHeight = size.y / gridRows;
    drawer->fillRect(TwoFloats(0.0f, 0.0f), size, backgroundColour, 1.0f);

    for (int r = 0; r < gridRows; ++r) {
        for (int c = 0; c < gridColumns; ++c) {
            float& v = cells[r][c];
            const TwoFloats squareSize(cellWidth * v, cellHeight * v);
            const TwoFloats centre((c + 0.5f) * cellWidth, (r + 0.5f) * cellHeight);
            const ThreeFloats colour(litColour.x * v + unlitColour.x * (1.0f - v),
                                     litColour.y * v + unlitColour.y * (1.0f - v),
                                     litColour.z * v + unlitColour.z * (1.0f - v));
            drawer->fillRect(TwoFloats(centre.x - squareSize.x / 2.0f, centre.y - squareSize.y / 2.0f),
                             squareSize, colour, v);
            if (v > 0.0f) {
                v = std::max(v - step, 0.0f);
            }
        }
    }

    if (!(fade > 0.0f) && !waitingForPicture(frameStart)) {
        loadStep(drawer);
        ++loadedItems;
        if (loadedItems >= totalItems) {
            fade += step;
        }
        advanceProgress();
    }

    if (fade > 0.0f) {
        drawer->fillRect(TwoFloats(0.0f, 0.0f), size, fadeColour, fade);
        fade += step;
    }

    if (fade >= 1.0f) {
        // Last thing this frame: the change destroys this state.
        changeState(L"-start state-");
    }
}
