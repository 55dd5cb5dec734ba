#pragma once

// Real frames of the game for drawing tests and benchmarks: every picture of the game loaded
// into a drawer, and a busy voyage frame drawn straight from the atlases (the sprites a
// voyage shows at its fullest: an island with trees, rocks, bushes, four animals and the
// traveller among the wave bands, the ship rocking, the periscope, the whale, clouds,
// stars and moon, three hearts and the little journal icon).
#include "game/GameResources.h"
#include "resources/ResourceList.h"
#include "SDL2.0Backend/SDL2.0ImageLoader.h"
#include "drawing/Drawer.h"
#include "scenery/Wave.h"
#include "undersea/Undersea.h"

#include <SDL_image.h>

#include <cmath>
#include <memory>
#include <thread>
#include <vector>

namespace testsupport {

// Decodes every picture of the game afresh and hands it to the drawer, as the loading
// screen does; with `prepared`, each is first prepared by the drawer on another thread, as
// the loading screen's decoding threads do.
inline void loadGamePictures(Drawer& drawer, bool prepared = false) {
    IMG_Init(IMG_INIT_PNG);
    ResourceList resources;
    addGameResources(resources);
    auto decode = [&drawer, prepared](const unsigned char* data, uint32_t size, const TextureAtlas* atlas) {
        ImageData image = SDL2_0ImageLoader::loadFromMemory(data, size);
        if (prepared)
            std::thread([&] { drawer.prepareImage(image, atlas); }).join();
        return image;
    };
    for (int i = 0; i < resources.getNumTextureAtlases(); ++i) {
        auto atlas = resources.getTextureAtlas(i);
        drawer.loadTextureAtlas(decode(atlas->data, atlas->dataSize, atlas.get()), *atlas);
    }
    for (int i = 0; i < resources.getNumSingleImages(); ++i) {
        auto image = resources.getSingleImage(i);
        drawer.loadSingleImage(decode(image->data, image->dataSize, nullptr), image->getName());
    }
}

class BusyVoyageFrame {
  public:
    BusyVoyageFrame() {
        float y = 720.0f - 406.0f;
        for (int i = 0; i < 8; ++i, y += 50.75f)
            waves.push_back(std::make_shared<Wave>(y, i % 2 == 1));
    }

    // One update step: the waves roll on.
    void advance() {
        for (auto& wave : waves)
            wave->update();
    }

    // Frame number `frame` of a voyage moving right. With `betweenPixels`, the island, its
    // animals, the periscope and the whale scroll by a fraction of a pixel each frame, as
    // they do under a real voyage's camera.
    void draw(std::shared_ptr<Drawer>& drawer, int frame, bool betweenPixels = false) {
        const float w = betweenPixels ? -std::fmod(frame * 1.37f, 64.0f) : 0.0f;
        const ThreeFloats white(1, 1, 1);
        const TwoFloats one(1, 1);
        drawer->fillRect(TwoFloats(0, 0), drawer->getDrawingAreaSize(), ThreeFloats(0.05f, 0.07f, 0.2f),
                         1.0f);
        static const wchar_t* const stars[3] = {L"Star1", L"Star2", L"Star3"};
        for (int i = 0; i < 24; ++i)
            drawer->drawImage(stars[i % 3], TwoFloats(float((i * 149) % 1260), float((i * 67) % 300)), one,
                              white, 1.0f);
        drawer->drawImage(L"Moon", TwoFloats(1060, 60), one, white, 1.0f);
        drawer->drawImage(L"Cloud", TwoFloats(float(200 + frame % 400), 90), one, white, 0.8f);
        drawer->drawImage(L"Cloud", TwoFloats(float(700 - frame % 300), 150), one, white, 0.8f);
        for (size_t lane = 0; lane < waves.size(); ++lane) {
            if (lane == 2) {
                drawer->drawImage(L"Island", TwoFloats(300 + w, 250), one, white, 1.0f);
                drawer->drawImage(L"Tree", TwoFloats(380 + w, 60), one, white, 1.0f);
                drawer->drawImage(L"Tree", TwoFloats(940 + w, 80), TwoFloats(-1, 1), white, 1.0f);
                drawer->drawImage(L"Rock", TwoFloats(520 + w, 380), one, white, 1.0f);
                drawer->drawImage(L"Bush", TwoFloats(610 + w, 370), one, white, 1.0f);
                drawer->drawImage(L"Bush", TwoFloats(450 + w, 385), one, white, 1.0f);
                static const wchar_t* const animals[2] = {L"AnimalGirager", L"AnimalElemu"};
                for (int a = 0; a < 4; ++a)
                    drawer->drawImage(animals[a / 2],
                                      TwoFloats(float(420 + a * 90) + w, float(300 + (a % 2) * 20)),
                                      TwoFloats(a % 2 ? -1.0f : 1.0f, 1.0f), white, 1.0f);
                drawer->drawImage(L"IlvaneStanding", TwoFloats(560 + w, 200), one, white, 1.0f);
            }
            if (lane == 4) {
                drawer->drawRotatedImage(L"Ship", TwoFloats(512, 330), 0.05f * std::sin(frame * 0.05f),
                                         TwoFloats(128, 200), one, white, 1.0f);
                drawer->drawImage(L"Periscope", TwoFloats(900 + w, 400), one, white, 1.0f);
            }
            if (lane == 5)
                drawer->drawImage(L"BikiniWhale", TwoFloats(float(820 + frame % 50) + w, 430), one, white,
                                  1.0f);
            waves[lane]->draw(drawer, float(frame * 2));
        }
        for (int h = 0; h < 3; ++h)
            drawer->drawImage(L"Heart", TwoFloats(float(20 + h * 50), 20), one, white, 1.0f);
        drawer->drawImage(L"WeeJournalClosed", TwoFloats(1200, 640), one, white, 1.0f);
    }

  private:
    std::vector<std::shared_ptr<Wave>> waves;
};

// The sea floor at the bottom of the whale's ending, as the sunk view shows it: the deep
// water (its colour, the moonlight's shafts, the motes) and the real undersea scene (sand, a
// dozen swaying stalks of seaweed, the crab, the shark-crabs passing), moved up by the full
// descent.
class UnderseaFrame {
  public:
    UnderseaFrame() : scene(0.0f, TwoFloats(1280.0f, 720.0f), 2048.0f) {}

    void advance() { scene.update(); }

    void draw(std::shared_ptr<Drawer>& drawer) {
        const TwoFloats size = drawer->getDrawingAreaSize();
        drawer->translate(TwoFloats(0.0f, -2048.0f));
        drawer->fillRect(TwoFloats(0.0f, 0.0f), size, ThreeFloats(0.0f, 0.0f, 0.0f), 1.0f);
        scene.drawWater(drawer, 0.0f);
        scene.draw(drawer, 0.0f);
        drawer->translate(TwoFloats(0.0f, 2048.0f));
    }

  private:
    UnderseaScene scene;
};

} // namespace testsupport
