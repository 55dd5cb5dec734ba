#include "undersea/Undersea.h"

#include "drawing/Drawer.h"
#include "pictures/PictureNames.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

const float pi = 3.1415927f;

// The surface's underside and the floor of the deepest view, in the sunk view's y.
const float surfaceY = 720.0f;
const float floorDepth = 2048.0f;

// The sand band's picture is 128 high and repeats every 1024 across.
const float sandWidth = 1024.0f;
const float sandHeight = 128.0f;

// Seaweed pictures are 256 high; they are rooted this far down into the sand.
const float seaweedHeight = 256.0f;
const float seaweedRootDepth = 56.0f;

// The crab: body 64 x 44, legs 48 x 32 tucked under it; one leg picture every few steps.
const float crabBodyWidth = 64.0f;
const float crabLegsInset = 8.0f;
const float crabLegsDrop = 26.0f;
const float crabSpeed = 0.75f;
const int crabStepLength = 7;
const PictureName crabLegs[4] = {picture::CrabLegs1, picture::CrabLegs2, picture::CrabLegs3,
                                 picture::CrabLegs2};

// The turtle is drawn at this share of its pictures' size; its neck's foot (in the head
// picture's pixels) sits on the shell's front edge.
const float turtleScale = 0.4f;
const TwoFloats neckFoot(175.0f, 377.0f);
const TwoFloats neckOnShell(110.0f, 300.0f);

// The water's colour from the surface down: where the surface's underside hangs it is as
// dark as the night sea above it, a third of the way down a deep blue, and near black at
// the floor.
const ThreeFloats surfaceWater(0.13f, 0.30f, 0.48f);
const ThreeFloats midWater(0.08f, 0.12f, 0.35f);
const ThreeFloats floorWater(0.0f, 0.0f, 0.05f);
const float midWaterDepth = 0.33f;

// The moonlight's shafts: where they enter the water across the screen (screen x of the
// scene's first view), how they lean, and how faint they are.
const float shaftXs[] = {70.0f, 330.0f, 560.0f, 850.0f, 1130.0f};
const float shaftLean = 0.32f;
const TwoFloats shaftScale(2.6f, 2.2f);
const ThreeFloats shaftTint(0.55f, 0.72f, 0.92f);
const float shaftAlpha = 0.3f;
const float shaftPictureWidth = 64.0f;

// Motes suspended in the water, sinking slowly: spread evenly through the whole column.
const int moteCount = 420;
const float moteSinkSpeed = 0.12f;

// The bubbles: one leaves the wreck every few steps.
const int bubbleEvery = 11;
const float bubblePicture = 32.0f;

// Evenly spread numbers from 0 to 1, the same every voyage (the world's random numbers are
// left alone: a sunk voyage replays the same).
float spread(int i, float step) {
    const float v = static_cast<float>(i) * step;
    return v - std::floor(v);
}

ThreeFloats mix(const ThreeFloats& a, const ThreeFloats& b, float t) {
    return ThreeFloats(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t);
}

bool onScreen(float screenX, float width, float drawingWidth) {
    return screenX + width > 0.0f && screenX < drawingWidth;
}

} // namespace

namespace undersea {

ThreeFloats lightAt(float y) {
    const float depth = std::clamp((y - surfaceY) / floorDepth, 0.0f, 1.0f);
    const float light = 1.0f - 0.45f * depth;
    // The water takes the red out of the light first.
    return ThreeFloats(light * (1.0f - 0.2f * depth), light * (1.0f - 0.1f * depth), light);
}

ThreeFloats waterAt(float y) {
    const float depth = std::clamp((y - surfaceY) / floorDepth, 0.0f, 1.0f);
    if (depth < midWaterDepth)
        return mix(surfaceWater, midWater, depth / midWaterDepth);
    return mix(midWater, floorWater, (depth - midWaterDepth) / (1.0f - midWaterDepth));
}

} // namespace undersea

// ---- Sand ---------------------------------------------------------------------------------

void UnderseaSandStrip::draw(std::shared_ptr<Drawer>& drawer, float cameraX) {
    const float width = drawer->getDrawingAreaSize().x;
    // Scrolls with the world: the texture starts where the camera stands.
    drawer->drawTiledImage(picture::UnderseaSand, TwoFloats(0.0f, y), TwoFloats(width, sandHeight),
                           TwoFloats(std::fmod(cameraX, sandWidth) / sandWidth, 0.0f),
                           TwoFloats(width / sandWidth, 1.0f), undersea::lightAt(y), 1.0f);
}

// ---- Seaweed ------------------------------------------------------------------------------

Seaweed::Seaweed(PictureName picture_, float x_, float rootY_, float height, float phase_)
    : picture(picture_), x(x_), rootY(rootY_), scale(height / seaweedHeight), phase(phase_) {}

void Seaweed::update() {
    phase += 0.01f;
    if (phase > 1.0f)
        phase -= 1.0f;
}

void Seaweed::draw(std::shared_ptr<Drawer>& drawer, float cameraX) {
    const ImageEntry* image = drawer->getImage(picture);
    const float width = image ? image->width : 0.0f;
    const float screenX = x - cameraX - width * scale / 2.0f;
    if (!onScreen(screenX, width * scale, drawer->getDrawingAreaSize().x))
        return;
    // Sways about its root, the way the water moves it.
    drawer->drawRotatedImage(picture, TwoFloats(screenX, rootY - seaweedHeight * scale),
                             std::sin(2.0f * pi * phase) * 0.07f, TwoFloats(width / 2.0f, seaweedHeight),
                             TwoFloats(scale, scale), undersea::lightAt(rootY - seaweedHeight * scale / 2.0f),
                             1.0f);
}

// ---- Crab ---------------------------------------------------------------------------------

Crab::Crab(float left_, float right_, float groundY_)
    : left(left_), right(right_), groundY(groundY_), x(left_) {}

void Crab::update() {
    x += crabSpeed * static_cast<float>(direction);
    if (x > right) {
        x = right;
        direction = -1;
    } else if (x < left) {
        x = left;
        direction = 1;
    }
    if (++stepTimer >= crabStepLength) {
        stepTimer = 0;
        legFrame = (legFrame + 1) % 4;
    }
}

void Crab::draw(std::shared_ptr<Drawer>& drawer, float cameraX) {
    const float screenX = x - cameraX;
    if (!onScreen(screenX, crabBodyWidth, drawer->getDrawingAreaSize().x))
        return;
    const float top = groundY - crabLegsDrop - 32.0f;
    const ThreeFloats light = undersea::lightAt(groundY);
    const TwoFloats unscaled(1.0f, 1.0f);
    drawer->drawImage(crabLegs[legFrame], TwoFloats(screenX + crabLegsInset, top + crabLegsDrop), unscaled,
                      light, 1.0f);
    drawer->drawImage(picture::CrabBody, TwoFloats(screenX, top), unscaled, light, 1.0f);
}

// ---- Drifting swimmers --------------------------------------------------------------------

Drifter::Drifter(const TwoFloats& from_, const TwoFloats& to, float steps, float startedAt)
    : position(from_), from(from_), drift(&position, from_, to, startedAt, 1.0f / steps, 0.0f) {
    drift.update(0.0f);
}

void Drifter::update() {
    age += 1.0f;
    drift.update(1.0f);
    if (drift.isFinished()) {
        // Out of sight on the far side: round again from where it came in.
        position = from;
        drift.restart(drift.end);
    }
}

TwoFloats Drifter::bobbed() const {
    return TwoFloats(position.x, position.y + std::sin(age * 0.04f) * 6.0f);
}

void Sharkacean::draw(std::shared_ptr<Drawer>& drawer, float cameraX) {
    const TwoFloats at = bobbed();
    const float screenX = at.x - cameraX;
    if (!onScreen(screenX, 96.0f, drawer->getDrawingAreaSize().x))
        return;
    // The picture faces left; one swimming right is mirrored about its own width.
    const bool rightwards = drift.end.x > from.x;
    drawer->drawImage(picture::AnimalSharkacean, TwoFloats(screenX + (rightwards ? 96.0f : 0.0f), at.y),
                      TwoFloats(rightwards ? -1.0f : 1.0f, 1.0f), undersea::lightAt(at.y), 1.0f);
}

void SeaTurtle::draw(std::shared_ptr<Drawer>& drawer, float cameraX) {
    const TwoFloats at = bobbed();
    const float screenX = at.x - cameraX;
    const float headReach = (neckFoot.x - neckOnShell.x) * turtleScale;
    if (!onScreen(screenX - headReach, 980.0f * turtleScale + headReach, drawer->getDrawingAreaSize().x))
        return;
    const ThreeFloats light = undersea::lightAt(at.y + 100.0f);
    const TwoFloats scale(turtleScale, turtleScale);
    // The neck goes behind the shell and nods slowly as the flippers row.
    const TwoFloats headAt(screenX + (neckOnShell.x - neckFoot.x) * turtleScale,
                           at.y + (neckOnShell.y - neckFoot.y) * turtleScale);
    drawer->drawRotatedImage(picture::TurtleHead, headAt, std::sin(age * 0.025f) * 0.08f, neckFoot, scale,
                             light, 1.0f);
    drawer->drawImage(picture::TurtleBody, TwoFloats(screenX, at.y), scale, light, 1.0f);
}

// ---- Bubbles from the wreck ----------------------------------------------------------------

void WreckBubbles::update() {
    if (source.y > surfaceY && ++timer >= bubbleEvery) {
        timer = 0;
        const int n = released++;
        bubbles.push_back(Bubble{TwoFloats(source.x + (spread(n, 0.618034f) - 0.5f) * 120.0f, source.y),
                                 0.9f + spread(n, 0.754878f) * 0.9f, 0.35f + spread(n, 0.569840f) * 0.5f,
                                 spread(n, 0.324718f) * 2.0f * pi});
    }
    for (Bubble& bubble : bubbles) {
        bubble.position.y -= bubble.speed;
        bubble.phase += 0.06f;
    }
    // A bubble is gone once it has risen to the surface's underside.
    bubbles.erase(
        std::remove_if(bubbles.begin(), bubbles.end(),
                       [this](const Bubble& bubble) { return bubble.position.y < surfaceY + 60.0f; }),
        bubbles.end());
}

void WreckBubbles::draw(std::shared_ptr<Drawer>& drawer, float cameraX) {
    for (const Bubble& bubble : bubbles) {
        const float size = bubblePicture * bubble.size;
        const float screenX = bubble.position.x + std::sin(bubble.phase) * 5.0f - cameraX - size / 2.0f;
        drawer->drawImage(picture::Bubble, TwoFloats(screenX, bubble.position.y),
                          TwoFloats(bubble.size, bubble.size), undersea::lightAt(bubble.position.y), 0.9f);
    }
}

// ---- The scene ----------------------------------------------------------------------------

UnderseaScene::UnderseaScene(float cameraX, const TwoFloats& area_, float deepest_)
    : area(area_), deepest(deepest_), originX(cameraX) {
    const float floorY = area.y + deepest;
    const float sandY = floorY - sandHeight;
    sandTop = sandY;
    const float rootY = sandY + seaweedRootDepth;
    auto worldX = [cameraX](float screenX) { return cameraX + screenX; };

    // Far swimmers first, so the seaweed stands in front of them. Each crosses the middle
    // of the screen as the sinking view passes its depth, and keeps swimming to and fro.
    // The ones above the last view keep wholly above it (a shark-crab 77 high, bobbing and
    // rising 30 as it goes), so no stray fin shows along its top edge; the one in it swims
    // below the closing words' card.
    struct Swim {
        bool turtle;
        float depth, fromX, toX, steps, crossesMiddleAt;
    };
    static const Swim swims[] = {
        {false, 150.0f, -160.0f, 1440.0f, 900.0f, 150.0f},
        {false, 300.0f, 1440.0f, -160.0f, 1200.0f, 330.0f},
        {false, 430.0f, 1400.0f, -120.0f, 1000.0f, 800.0f},
        {true, 930.0f, 1700.0f, -420.0f, 1600.0f, 1400.0f},
        {false, 1230.0f, -160.0f, 1440.0f, 1100.0f, 1700.0f},
        {false, deepest - 420.0f, 1460.0f, -180.0f, 1300.0f, deepest},
    };
    for (const Swim& swim : swims) {
        // The view has sunk one pixel a step since the scene was built.
        float startedAt = 0.5f - swim.crossesMiddleAt / swim.steps;
        startedAt -= std::floor(startedAt);
        const TwoFloats from(worldX(swim.fromX), area.y + swim.depth);
        const TwoFloats to(worldX(swim.toX), area.y + swim.depth - 30.0f);
        if (swim.turtle)
            add(std::make_shared<SeaTurtle>(from, to, swim.steps, startedAt));
        else
            add(std::make_shared<Sharkacean>(from, to, swim.steps, startedAt));
    }

    static const struct {
        float screenX;
        PictureName picture;
        float height;
    } stalks[] = {
        {30, picture::Seaweed1, 300},   {120, picture::Seaweed3, 250},  {210, picture::Seaweed5, 330},
        {350, picture::Seaweed2, 230},  {470, picture::Seaweed4, 290},  {560, picture::Seaweed1, 210},
        {700, picture::Seaweed3, 320},  {830, picture::Seaweed5, 260},  {940, picture::Seaweed2, 300},
        {1060, picture::Seaweed4, 240}, {1150, picture::Seaweed1, 320}, {1250, picture::Seaweed3, 270}};
    int n = 0;
    for (const auto& stalk : stalks) {
        add(std::make_shared<Seaweed>(stalk.picture, worldX(stalk.screenX), rootY, stalk.height,
                                      static_cast<float>(n++) * 0.37f));
    }
    add(std::make_shared<UnderseaSandStrip>(sandY));
    // The crab walks beside the middle of the screen, where a sunk ship comes to rest.
    add(std::make_shared<Crab>(worldX(800.0f), worldX(1130.0f), sandY + 70.0f));
    bubbles = std::make_shared<WreckBubbles>(area.y);
    add(bubbles);
}

void UnderseaScene::drawWater(std::shared_ptr<Drawer>& drawer, float cameraX) const {
    // The column of water in bands, so its colour bends at mid depth.
    const float top = area.y;
    const float middle = area.y + deepest * midWaterDepth;
    const float bottom = area.y + deepest + area.x; // past the floor, whatever the shape
    drawer->fillGradientRect(TwoFloats(0.0f, top), TwoFloats(area.x, middle - top), undersea::waterAt(top),
                             undersea::waterAt(middle), 1.0f, 1.0f);
    drawer->fillGradientRect(TwoFloats(0.0f, middle), TwoFloats(area.x, bottom - middle),
                             undersea::waterAt(middle), undersea::waterAt(area.y + deepest), 1.0f, 1.0f);

    // Moonlight falls in from the surface, leaning away from the moon, swaying a little as
    // the surface moves.
    for (size_t i = 0; i < std::size(shaftXs); ++i) {
        const float sway = std::sin(age * 0.011f + static_cast<float>(i) * 1.7f) * 0.035f;
        const float screenX = originX + shaftXs[i] - cameraX;
        drawer->drawRotatedImage(picture::LightShaft, TwoFloats(screenX, top + 40.0f), shaftLean + sway,
                                 TwoFloats(shaftPictureWidth / 2.0f, 0.0f), shaftScale, shaftTint,
                                 shaftAlpha);
    }

    // The motes: each keeps its place across the screen and sinks slowly, round again from
    // the top once past the floor.
    const float column = deepest;
    for (int i = 0; i < moteCount; ++i) {
        const float screenX = originX + spread(i, 0.618034f) * area.x - cameraX;
        const float y = top + 40.0f + std::fmod(spread(i, 0.754878f) * column + age * moteSinkSpeed, column);
        const float size = 0.14f + spread(i, 0.569840f) * 0.14f;
        drawer->drawImage(picture::Bubble, TwoFloats(screenX, y), TwoFloats(size, size), undersea::lightAt(y),
                          0.8f);
    }
}

void UnderseaScene::add(std::shared_ptr<UnderseaEntity> entity) {
    layer.add(entity);
    entities.push_back(std::move(entity));
}

void UnderseaScene::update() {
    age += 1.0f;
    for (auto& entity : entities)
        entity->update();
}

void UnderseaScene::draw(std::shared_ptr<Drawer>& drawer, float cameraX) {
    layer.drawAll(drawer, cameraX);
}
