#include "undersea/Undersea.h"

#include "drawing/Drawer.h"

#include <algorithm>
#include <cmath>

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
const wchar_t* const crabLegs[4] = {L"CrabLegs1", L"CrabLegs2", L"CrabLegs3", L"CrabLegs2"};

// The turtle is drawn at this share of its pictures' size; its neck's foot (in the head
// picture's pixels) sits on the shell's front edge.
const float turtleScale = 0.4f;
const TwoFloats neckFoot(175.0f, 377.0f);
const TwoFloats neckOnShell(110.0f, 300.0f);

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

} // namespace undersea

// ---- Sand ---------------------------------------------------------------------------------

void UnderseaSandStrip::draw(std::shared_ptr<Drawer>& drawer, float cameraX) {
    const float width = drawer->getDrawingAreaSize().x;
    // Scrolls with the world: the texture starts where the camera stands.
    drawer->drawTiledImage(L"UnderseaSand", TwoFloats(0.0f, y), TwoFloats(width, sandHeight),
                           TwoFloats(std::fmod(cameraX, sandWidth) / sandWidth, 0.0f),
                           TwoFloats(width / sandWidth, 1.0f), undersea::lightAt(y), 1.0f);
}

// ---- Seaweed ------------------------------------------------------------------------------

Seaweed::Seaweed(const std::wstring& picture_, float x_, float rootY_, float height, float phase_)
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
    drawer->drawImage(L"CrabBody", TwoFloats(screenX, top), unscaled, light, 1.0f);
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
    drawer->drawImage(L"AnimalSharkacean", TwoFloats(screenX + (rightwards ? 96.0f : 0.0f), at.y),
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
    drawer->drawRotatedImage(L"TurtleHead", headAt, std::sin(age * 0.025f) * 0.08f, neckFoot, scale, light,
                             1.0f);
    drawer->drawImage(L"TurtleBody", TwoFloats(screenX, at.y), scale, light, 1.0f);
}

// ---- The scene ----------------------------------------------------------------------------

UnderseaScene::UnderseaScene(float cameraX, const TwoFloats& area, float deepest) {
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
        int picture;
        float height;
    } stalks[] = {{30, 1, 300},  {120, 3, 250},  {210, 5, 330},  {350, 2, 230},
                  {470, 4, 290}, {560, 1, 210},  {700, 3, 320},  {830, 5, 260},
                  {940, 2, 300}, {1060, 4, 240}, {1150, 1, 320}, {1250, 3, 270}};
    int n = 0;
    for (const auto& stalk : stalks) {
        add(std::make_shared<Seaweed>(L"Seaweed" + std::to_wstring(stalk.picture), worldX(stalk.screenX),
                                      rootY, stalk.height, static_cast<float>(n++) * 0.37f));
    }
    add(std::make_shared<UnderseaSandStrip>(sandY));
    // The crab walks beside the middle of the screen, where a sunk ship comes to rest.
    add(std::make_shared<Crab>(worldX(800.0f), worldX(1130.0f), sandY + 70.0f));
}

void UnderseaScene::add(std::shared_ptr<UnderseaEntity> entity) {
    layer.add(entity);
    entities.push_back(std::move(entity));
}

void UnderseaScene::update() {
    for (auto& entity : entities)
        entity->update();
}

void UnderseaScene::draw(std::shared_ptr<Drawer>& drawer, float cameraX) {
    layer.drawAll(drawer, cameraX);
}
