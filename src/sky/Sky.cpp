#include "sky/Sky.h"

#include "common/Plain.h"
#include "drawing/Drawer.h"
#include "ship/PlayerShip.h"
#include "pictures/PictureNames.h"

#include <cmath>
#include <iterator>

namespace {

struct StarPlace {
    float x;
    float y;
};

// Laid out by hand; the pictures cycle through the three star shapes in this order.
const StarPlace starPlaces[] = {
    {10, 10},    {32, 128},   {128, 64},   {160, 256},  {192, 32},   {208, 160},  {256, 16},   {384, 192},
    {320, 320},  {416, 128},  {394, 32},   {544, 192},  {512, 64},   {768, 256},  {640, 16},   {704, 320},
    {592, 160},  {576, 128},  {896, 128},  {778, 32},   {928, 64},   {800, 192},  {1088, 256}, {976, 320},
    {960, 16},   {1024, 160}, {1152, 128}, {1280, 16},  {1184, 320}, {1312, 64},  {1216, 192}, {1472, 32},
    {1280, 320}, {1344, 16},  {1408, 160}, {1312, 256}, {1600, 192}, {1792, 160}, {1632, 32},  {1920, 16},
    {1552, 64},  {1664, 16},  {1728, 320}, {1792, 128}, {1696, 256},
};
const PictureName starPictures[] = {picture::Star1, picture::Star2, picture::Star3};

const float eaterSpeed = 2.0f;
// Far beyond the last star: there the eater stops, mouth frozen.
const float eaterStopX = 100000.0f;
const float mouthSteps = 15.0f;
// How close to the eater's mouth a star's corner must be to be eaten; and how far ahead of
// its mouth it reaches for the moon.
const float biteReach = 100.0f;
// The eater's picture: its reference point lies this far in from the top-left corner; it is
// 282 wide.
const float eaterOffsetX = 141.0f;
const float eaterOffsetY = 128.0f;
const float eaterWidth = 282.0f;

} // namespace

std::vector<SkyItem> makeStars() {
    std::vector<SkyItem> stars;
    for (size_t i = 0; i < std::size(starPlaces); ++i) {
        stars.push_back({starPlaces[i].x, starPlaces[i].y, starPictures[i % std::size(starPictures)]});
    }
    return stars;
}

SkyItem makeMoon() {
    return {1180.0f, 32.0f, picture::Moon};
}

float moonPictureX(const SkyItem& moon) {
    return moon.x - 48.0f;
}

void MoonEater::update() {
    if (!active || x >= eaterStopX) {
        return;
    }
    x += eaterSpeed;
    mouthTimer -= 1.0f;
    if (mouthTimer <= 0.0f) {
        mouthTimer = mouthSteps;
        mouthOpen = !mouthOpen;
    }
}

void MoonEater::update(EncounterHost& host) {
    if (active) {
        NightSky& sky = host.sky();
        eatSky(*this, sky.stars, sky.moon);
    } else if (host.view().islandXs[startIsland] - triggerDistance < host.theShip().getX()) {
        activate();
    }
    update();
}

void MoonEater::draw(std::shared_ptr<Drawer>& drawer, float skyX) {
    if (skyX < x + eaterWidth && x < skyX + drawer->getDrawingAreaSize().x) {
        plain::draw(drawer, mouthOpen ? picture::Pacman2 : picture::Pacman1,
                    TwoFloats(x - eaterOffsetX - skyX, y - eaterOffsetY));
    }
}

void eatSky(const MoonEater& eater, std::vector<SkyItem>& stars, SkyItem& moon) {
    if (!eater.isActive()) {
        return;
    }
    if (moon.imageName == picture::Moon && moon.x <= eater.getX() + biteReach) {
        moon.imageName = picture::MoonEaten;
    }
    // From the back, so removing a star never moves one that is still to be looked at.
    for (size_t i = stars.size(); i-- > 0;) {
        const float dx = stars[i].x - eater.getX();
        const float dy = stars[i].y - eater.getY();
        if (std::sqrt(dx * dx + dy * dy) < biteReach) {
            stars.erase(stars.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

void drawSky(std::shared_ptr<Drawer>& drawer, const std::vector<SkyItem>& stars, const SkyItem& moon,
             MoonEater& eater, float skyX) {
    const float width = drawer->getDrawingAreaSize().x;
    for (const SkyItem& star : stars) {
        const float sx = star.x - skyX;
        if (sx < width) {
            plain::draw(drawer, star.imageName, TwoFloats(sx, star.y));
        }
    }
    plain::draw(drawer, moon.imageName, TwoFloats(moonPictureX(moon) - skyX, moon.y));
    eater.draw(drawer, skyX);
}
