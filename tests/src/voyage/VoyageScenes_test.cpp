// ctest-label: display
// The voyage's set pieces drawn by the real renderer with the game's own pictures, from a
// seeded voyage moved to each place: the octopus, the sea god's head, and the sunk view.
#include "resources/LoadingScreen.h"
#include "creatures/Poseidon.h"
#include "game/GameResources.h"
#include "journal/JournalPages.h"
#include "journal/JournalView.h"
#include "creatures/BikiniWhale.h"
#include "islands/Island.h"
#include "support/DescentChecks.h"
#include "undersea/Undersea.h"
#include "support/GLTestWindow.h"
#include "support/Legibility.h"
#include "support/VoyageFixture.h"
#include "pictures/PictureNames.h"

#include <gtest/gtest.h>

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <functional>

using namespace testsupport;

namespace {

class VoyageScenes : public GLDrawerTest {
  protected:
    // The closing words, as the last readBack shows them, read well: ink against a calm
    // backdrop at a contrast of at least 4.5 : 1.
    void expectReadableClosingWords(const GamePlayState& state) const {
        TwoFloats at, size;
        state.closingCardBounds(TwoFloats(1280.0f, 720.0f), at, size);
        const Legibility words = measureLegibility(int(at.x) + 10, int(at.y) + 10, int(at.x + size.x) - 10,
                                                   int(at.y + size.y) - 10, [this](int x, int y) {
                                                       const Rgb c = pixelAt(x, y);
                                                       return relativeLuminance(c.r, c.g, c.b);
                                                   });
        EXPECT_GE(words.contrast, 4.5) << "ink " << words.ink << ", backdrop " << words.backdrop;
        EXPECT_GT(words.calmShare, 0.85) << "a calm backdrop";
    }

    void SetUp() override {
        if (!openDrawer(1280, 720)) {
            GTEST_SKIP() << skipReason;
            return;
        }
        // The real loading screen puts every picture of the game into the drawer.
        FakeApplication application;
        addGameResources(application.resources);
        LoadingScreen loading(&application, std::make_shared<FakeSounder>());
        std::shared_ptr<Drawer> asDrawer = drawer;
        for (int frame = 0; frame < 1000 && application.stateChanges.empty(); ++frame) {
            loading.update();
            loading.draw(asDrawer, 0.0f);
        }
        ASSERT_FALSE(application.stateChanges.empty()) << "the loading screen never finished";
    }

    void drawVoyage(GamePlayState& state) {
        std::shared_ptr<Drawer> asDrawer = drawer;
        drawer->beginFrame();
        state.draw(asDrawer, 0.0f);
        drawer->endFrame();
        readBack();
    }

    // Share of the pixels in a window rectangle (rows from the top) that pass `test`.
    double shareOf(int x0, int y0, int x1, int y1, const std::function<bool(const Rgb&)>& test) const {
        int hits = 0, total = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x, ++total)
                hits += test(pixelAt(x, y)) ? 1 : 0;
        return total ? static_cast<double>(hits) / total : 0.0;
    }

    DescentPixel framePixel() const {
        return [this](int x, int y) {
            const Rgb c = pixelAt(x, y);
            return DescentRgb{c.r, c.g, c.b};
        };
    }

    // Once the closing words are up, the ending's picture and the words are the whole screen:
    // no heart, no hearts' patch, no little journal over them. (Drawn last: the words are laid
    // out for the real drawer alone.)
    static void expectNothingOverTheEnding(Voyage& voyage) {
        const auto frame = voyage.drawFrame();
        for (const auto& call : frame->calls) {
            const std::wstring& name = call.name;
            EXPECT_TRUE(name.rfind(L"Heart", 0) != 0 && name.rfind(L"WeeJournal", 0) != 0)
                << std::string(name.begin(), name.end()) << " over the ending";
        }
    }

    // Keeps a picture of the scene beside the test's output, for a person to look at.
    void keepPicture(const std::string& name) const {
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormat(0, windowWidth, windowHeight, 24, SDL_PIXELFORMAT_RGB24);
        for (int y = 0; y < windowHeight; ++y)
            std::memcpy(static_cast<unsigned char*>(surface->pixels) + y * surface->pitch,
                        pixels.data() + static_cast<size_t>(windowHeight - 1 - y) * windowWidth * 3,
                        static_cast<size_t>(windowWidth) * 3);
        IMG_SavePNG(surface, (std::string(std::getenv("HOME")) + "/" + name + ".png").c_str());
        SDL_FreeSurface(surface);
    }
};

TEST_F(VoyageScenes, TheOctopusRisesBetweenItsArms) {
    Voyage voyage(2026);
    voyage.closeJournal();
    voyage.steerToLane(6);
    voyage.ship().setX(8700.0f);
    voyage.step(2);
    // Camera at 8060: the head's top-left corner at (804, 256).
    ASSERT_EQ(voyage.state->cameraX(1280.0f), voyage.ship().getX() - 640.0f);
    drawVoyage(*voyage.state);
    keepPicture("octopus");
    const int headX = static_cast<int>(8864.0f - voyage.state->cameraX(1280.0f));
    // The octopus is coral pink over the dark sky and the blue sea.
    auto octopusColour = [](const Rgb& c) { return c.r > 180 && c.r > c.g + 50 && c.r > c.b + 50; };
    EXPECT_GT(shareOf(headX + 60, 280, headX + 260, 420, octopusColour), 0.25) << "the octopus head";
    // (Below the hearts, which are as pink.)
    EXPECT_LT(shareOf(0, 90, 300, 300, octopusColour), 0.02) << "nothing of it far to the left";
}

TEST_F(VoyageScenes, TheSeaGodsHeadFillsTheLastScreen) {
    Voyage voyage(2026);
    voyage.closeJournal();
    voyage.ship().setX(13300.0f);
    voyage.step(2);
    ASSERT_TRUE(voyage.ship().isSailingOff());
    EXPECT_EQ(voyage.state->cameraX(1280.0f), 12604.0f);
    drawVoyage(*voyage.state);
    keepPicture("seagod");
    // The head's top-left corner at (516, -128): a great sea-green face and beard on the right.
    auto seaGreen = [](const Rgb& c) { return c.g > 90 && c.g > c.r + 20 && c.b > c.r; };
    EXPECT_GT(shareOf(560, 0, 1280, 500, seaGreen), 0.2) << "the sea god";
    EXPECT_LT(shareOf(0, 0, 400, 300, seaGreen), 0.05) << "the open sky left of him";
}

TEST_F(VoyageScenes, TheDescentSinksPastTheSeasCreaturesToTheSandAndTheClosingWords) {
    Voyage voyage(2026);
    voyage.closeJournal();
    voyage.steerToLane(2);
    voyage.ship().setX(2500.0f);
    for (int i = 0; i < 400 && !voyage.ship().isSinking(); ++i)
        voyage.step();
    ASSERT_TRUE(voyage.ship().isSinking());
    // Every undersea picture comes into view on the way down or at the bottom.
    std::set<std::wstring> seen;
    auto look = [&] {
        const auto fake = voyage.drawFrame();
        for (const auto& call : fake->calls)
            seen.insert(call.name);
    };
    auto anyOf = [](std::initializer_list<std::function<bool(const Rgb&)>> tests) {
        return [tests](const Rgb& c) {
            for (const auto& test : tests)
                if (test(c))
                    return true;
            return false;
        };
    };
    auto shark = [](const Rgb& c) { return c.b > 120 && c.r > 90 && c.g > 100 && std::abs(c.r - c.g) < 30; };
    auto turtleGreen = [](const Rgb& c) { return c.g > 80 && c.g > c.r + 15 && c.g >= c.b - 10; };
    for (int depth : {800, 1400, 1750}) {
        while (-voyage.state->getDescent() < float(depth))
            voyage.step();
        look();
        drawVoyage(*voyage.state);
        keepPicture("descent-" + std::to_string(depth));
        // Not an empty gradient: creatures in the water.
        EXPECT_GT(shareOf(0, 0, 1280, 720, anyOf({shark, turtleGreen})), 0.003) << "depth " << depth;
    }
    // Near the bottom, while the crab walks a few steps. (Looked at before the closing words
    // show: their layout is kept for the one drawer the game has.)
    while (voyage.state->getDescent() > GamePlayState::deepestDescent + 40.0f)
        voyage.step();
    for (int frame = 0; frame < 4; ++frame, voyage.step(7))
        look();
    voyage.step(60); // the closing words fade in
    ASSERT_TRUE(voyage.state->isVoyageOver());
    drawVoyage(*voyage.state);
    keepPicture("sunk");
    for (PictureName name :
         {picture::UnderseaSand, picture::Seaweed1, picture::Seaweed2, picture::Seaweed3, picture::Seaweed4,
          picture::Seaweed5, picture::CrabBody, picture::CrabLegs1, picture::CrabLegs2, picture::CrabLegs3,
          picture::TurtleBody, picture::TurtleHead, picture::AnimalSharkacean})
        EXPECT_TRUE(seen.count(name)) << name;
    // The sand along the bottom, the weed rising from it, deep water above.
    // Its light is dim this deep, and bluer.
    auto sand = [](const Rgb& c) {
        return c.r > 60 && c.b > 45 && c.r > c.b + 5 && std::abs(c.r - c.g) < 15;
    };
    EXPECT_GT(shareOf(0, 670, 1280, 720, sand), 0.5) << "the sand";
    auto weed = [](const Rgb& c) { return c.g > c.r + 15 && c.g > c.b + 15; };
    EXPECT_GT(shareOf(0, 400, 1280, 620, weed), 0.06) << "the seaweed";
    const Rgb water = pixelAt(40, 300);
    EXPECT_GT(water.b, water.r + 25) << "deep water";
    // The wreck lies on the sand in the middle, its brown hull in sight below the words.
    auto hull = [](const Rgb& c) { return c.r > c.g + 30 && c.g > c.b && c.r > 80; };
    EXPECT_GT(shareOf(560, 560, 740, 620, hull), 0.5) << "the wreck on the sand";
    expectReadableClosingWords(*voyage.state);
    // Nothing of the hearts (pink) in their corner, nor of the little journal (leather brown)
    // over the shell on the sea floor in the bottom right.
    auto heartPink = [](const Rgb& c) { return c.r > 180 && c.r > c.g + 60 && c.r > c.b + 40; };
    EXPECT_LT(shareOf(0, 0, 200, 100, heartPink), 0.002) << "hearts over the ending";
    auto leather = [](const Rgb& c) { return c.r > 90 && c.r > c.g + 35 && c.g > c.b + 10; };
    EXPECT_LT(shareOf(1180, 640, 1280, 720, leather), 0.02) << "the little journal over the ending";
    expectNothingOverTheEnding(voyage);
}

// Right after the ship goes under and all the way down: the surface's underside hangs over
// the water (no pale seam), the water darkens as it deepens and is never lighter than the
// night sea, and something is in sight from the first second: moonlight in shafts, motes,
// bubbles from the wreck, creatures at their depths.
TEST_F(VoyageScenes, TheWayDownIsOneSceneFromTheFirstSecond) {
    Voyage voyage(2026);
    voyage.closeJournal();
    voyage.steerToLane(2);
    voyage.ship().setX(2500.0f);
    voyage.step();
    drawVoyage(*voyage.state);
    const double nightSea = nightSeaLuminance(framePixel(), 1280, 720);
    ASSERT_GT(nightSea, 0.02) << "the night sea in sight before the whale comes";
    for (int i = 0; i < 400 && !voyage.ship().isSinking(); ++i)
        voyage.step();
    ASSERT_TRUE(voyage.ship().isSinking());
    int bubblesSeen = 0;
    for (int steps : {60, 120, 240, 360, 480, 600, 720, 900, 1100, 1300, 1500, 1700, 1900, 2040}) {
        while (-voyage.state->getDescent() < float(steps))
            voyage.step();
        SCOPED_TRACE("descent " + std::to_string(steps));
        drawVoyage(*voyage.state);
        if (steps == 60 || steps == 240 || steps == 480 || steps == 1100)
            keepPicture("descent-early-" + std::to_string(steps));
        // The open water begins under the nearest wave's hanging underside and ends at the
        // sand.
        const int waterTop = 862 - steps;
        const int waterBottom = int(voyage.state->getUndersea()->getSandTop()) - steps;
        EXPECT_EQ(descentFrameFaults(framePixel(), 1280, 720, waterTop, waterBottom, nightSea), "");
        bubblesSeen += voyage.state->getUndersea()->getBubbles().count() > 0 ? 1 : 0;
    }
    EXPECT_GE(bubblesSeen, 12) << "air rising from the wreck all the way down";
}

// The whale comes down on the ship: at the blow its body is drawn over the ship.
TEST_F(VoyageScenes, TheWhaleComesDownOnTheShip) {
    Voyage voyage(2026);
    voyage.closeJournal();
    voyage.steerToLane(2);
    voyage.ship().setX(2500.0f);
    voyage.step();
    // The whale's pale body (bluish white, unlike the cream sail) over the ship's picture,
    // above the waves in front of it.
    auto pale = [](const Rgb& c) { return std::min({c.r, c.g, c.b}) > 170 && c.b >= c.r; };
    auto paleOverShip = [&] {
        const float left = voyage.ship().getSternX() - voyage.state->cameraX(1280.0f);
        const float top = voyage.ship().getY();
        return shareOf(int(left), int(top), int(left + 256.0f), int(top + 120.0f), pale);
    };
    drawVoyage(*voyage.state);
    const double before = paleOverShip();
    for (int i = 0; i < 400 && !voyage.ship().isSinking(); ++i)
        voyage.step();
    ASSERT_TRUE(voyage.ship().isSinking());
    drawVoyage(*voyage.state);
    keepPicture("whale-blow");
    EXPECT_GT(paleOverShip(), before + 0.15) << "the whale's body over the ship at the blow";
    const auto frame = voyage.drawFrame();
    int ship = -1, whale = -1;
    for (size_t i = 0; i < frame->calls.size(); ++i) {
        ship = frame->calls[i].name == picture::Ship ? int(i) : ship;
        whale = frame->calls[i].name == picture::BikiniWhale ? int(i) : whale;
    }
    ASSERT_GE(ship, 0);
    ASSERT_GE(whale, 0);
    EXPECT_GT(whale, ship) << "the whale in front of the ship it sinks";
}

// A ship sailing in the lane just behind an island floats in its water behind the land: its
// own lane's wave stands at its waterline over the island's stretch, drawn after the ship and
// before the island.
TEST_F(VoyageScenes, AShipBehindAnIslandFloatsInTheWaterBehindIt) {
    Voyage voyage(2026);
    voyage.closeJournal();
    const int islandLane = voyage.islandLane(0);
    voyage.steerToLane(islandLane - 1);
    ASSERT_EQ(voyage.ship().getLane(), islandLane - 1);
    for (float x : {1250.0f, 1300.0f, 1350.0f, 1400.0f, 1500.0f, 2300.0f, 2350.0f}) {
        voyage.ship().setX(x);
        voyage.step();
        drawVoyage(*voyage.state);
        keepPicture("behind-island-" + std::to_string(int(x)));
    }
    voyage.ship().setX(1500.0f);
    voyage.step();
    drawVoyage(*voyage.state);
    const auto frame = voyage.drawFrame();
    int ship = -1, water = -1, island = -1;
    for (size_t i = 0; i < frame->calls.size(); ++i) {
        const auto& call = frame->calls[i];
        if (call.name == picture::Ship)
            ship = int(i);
        else if (call.name == picture::Waves && ship >= 0 && island < 0 && call.size.x < 1280.0f)
            water = int(i);
        else if (call.name == picture::Island && ship >= 0 && island < 0)
            island = int(i);
    }
    ASSERT_GE(ship, 0);
    ASSERT_GE(island, 0);
    EXPECT_GT(water, ship) << "water drawn in front of the ship";
    EXPECT_LT(water, island) << "and behind the island";
    // Under the ship's middle, between its hull and the island's grass, the sea's blue.
    const int middle = int(voyage.ship().getX() - voyage.state->cameraX(1280.0f));
    const int waterline = int(voyage.ship().getY() + 64.0f + 30.0f);
    auto seaBlue = [](const Rgb& c) { return c.b > c.r + 50 && c.b > 100; };
    EXPECT_GT(shareOf(middle - 60, waterline, middle + 60, waterline + 8, seaBlue), 0.35)
        << "the ship's own wave at its waterline";
}

// Run aground on an island's far shore, the first time: the hint on its slip of journal
// paper in the upper middle, readable over the night sky.
TEST_F(VoyageScenes, TheHintOnLandingReadsOnItsSlip) {
    Voyage voyage(2026);
    voyage.closeJournal();
    voyage.steerToLane(voyage.islandLane(0));
    voyage.ship().setX(voyage.islandX(0) + 1100.0f);
    voyage.press(L"P1Left");
    for (int i = 0; i < 200 && !voyage.state->isHintingAtTheLeftShore(); ++i)
        voyage.step();
    ASSERT_TRUE(voyage.state->isHintingAtTheLeftShore());
    voyage.release(L"P1Left");
    voyage.step(10);
    drawVoyage(*voyage.state);
    keepPicture("shore-hint");
    const Legibility words = measureLegibility(640 - 250, 206, 640 + 250, 258, [this](int x, int y) {
        const Rgb c = pixelAt(x, y);
        return relativeLuminance(c.r, c.g, c.b);
    });
    EXPECT_GE(words.contrast, 4.5) << "ink " << words.ink << ", backdrop " << words.backdrop;
    EXPECT_GT(words.calmShare, 0.8);
}

TEST_F(VoyageScenes, TheSeaGodsJawShutsOverTheShipAndTheBittenMoonFillsTheSky) {
    Voyage voyage(2026);
    voyage.closeJournal();
    // A player who stops before the sea god, below his fist, with the jaw in view: the jaw
    // drops open and waits.
    voyage.steerToLane(4);
    const float p = voyage.state->getPoseidonHead()->getX();
    voyage.ship().setX(p - 600.0f);
    for (int i = 0; i < 800; ++i) {
        voyage.step();
        voyage.drawFrame();
    }
    drawVoyage(*voyage.state);
    keepPicture("seagod-waiting");
    voyage.press(L"P1Right");
    for (int i = 0; i < 400 && !voyage.ship().isSailingOff(); ++i) {
        voyage.step();
        voyage.drawFrame();
    }
    ASSERT_TRUE(voyage.ship().isSailingOff());
    // The jaw moves with the frames drawn, so draw one every step as the main loop does (once
    // the ship is in the mouth, only the jaw: the closing words are laid out for the real
    // drawer alone).
    bool keptMouth = false;
    std::shared_ptr<Drawer> fake = std::make_shared<FakeDrawer>();
    for (int i = 0; i < 4000 && !voyage.state->isVoyageOver(); ++i) {
        voyage.step();
        if (keptMouth)
            voyage.state->getPoseidonChin()->draw(fake, voyage.state->cameraX(1280.0f));
        else
            voyage.drawFrame();
        if (!keptMouth && voyage.ship().getX() > voyage.state->getPoseidonHead()->getX() + 60.0f) {
            keptMouth = true;
            drawVoyage(*voyage.state);
            keepPicture("seagod-mouth");
            EXPECT_FALSE(voyage.state->getPoseidonChin()->hasClosed()) << "the ship sails into an open mouth";
        }
    }
    ASSERT_TRUE(voyage.state->isVoyageOver());
    EXPECT_TRUE(voyage.state->getPoseidonChin()->hasClosed());
    EXPECT_NE(voyage.state->closingLine().find(L"mouth"), std::wstring::npos);
    voyage.step(60); // the moon and the closing words fade in
    drawVoyage(*voyage.state);
    keepPicture("seagod-ending");
    // The bitten moon's pale face fills the night over the closing words.
    auto moonFace = [](const Rgb& c) { return c.r > 170 && c.g > 160 && c.b > 110 && c.r >= c.b; };
    EXPECT_GT(shareOf(420, 100, 760, 400, moonFace), 0.6) << "the bitten moon";
    auto night = [](const Rgb& c) { return c.r < 30 && c.g < 30 && c.b < 40; };
    EXPECT_GT(shareOf(0, 0, 250, 300, night), 0.9) << "the night around it";
    // Beyond the bite only the night: no crumbs of moon float in the dark.
    EXPECT_LT(shareOf(950, 40, 1060, 470, moonFace), 0.002) << "pieces of moon beyond the bite";
    expectReadableClosingWords(*voyage.state);
    expectNothingOverTheEnding(voyage);
}

TEST_F(VoyageScenes, EveryPagesProseIsLaidOutInsideItsPage) {
    // The right page's paper, within its margins and above the page-turning arrows.
    const float cx = 640.0f, cy = 360.0f;
    const float left = cx + 20.0f, right = cx + 372.0f, top = cy - 320.0f, bottom = cy + 240.0f;
    std::vector<JournalPage> pages = islandPages();
    pages.push_back(JournalPage{L"How to Play", picture::HowToPlay, howToPlayLetter()});
    for (const JournalPage& page : pages) {
        SCOPED_TRACE(std::string(page.title.begin(), page.title.end()));
        JournalView view;
        view.addPage(page.title, page.imageName, page.text);
        std::shared_ptr<Drawer> asDrawer = drawer;
        drawer->beginFrame();
        view.draw(asDrawer);
        drawer->endFrame();
        readBack();
        const std::vector<PlacedGlyph>& glyphs = view.getTextLayout();
        ASSERT_FALSE(glyphs.empty()) << "the page has prose";
        const TwoFloats origin = JournalView::textOrigin(TwoFloats(1280.0f, 720.0f));
        float lowest = 0.0f;
        for (const PlacedGlyph& glyph : glyphs) {
            const ImageEntry* image = drawer->getImage(glyph.imageName);
            ASSERT_NE(image, nullptr);
            const float x0 = origin.x + glyph.x, y0 = origin.y + glyph.y;
            EXPECT_GE(x0, left);
            EXPECT_LE(x0 + image->width, right) << "'" << char(glyph.character) << "'";
            EXPECT_GE(y0, top);
            EXPECT_LE(y0 + image->height, bottom) << "'" << char(glyph.character) << "'";
            lowest = std::max(lowest, y0 + image->height);
        }
        // And the ink is really there, dark on the pale paper.
        auto ink = [](const Rgb& c) { return c.r < 110 && c.g < 110 && c.b < 110; };
        EXPECT_GT(shareOf(int(left), int(top), int(right), int(lowest), ink), 0.03);
    }
}

} // namespace
