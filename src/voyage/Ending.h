#pragma once

#include "Types.h"
#include "creatures/Encounter.h"
#include "drawing/TextLayout.h"

#include <memory>
#include <string>
#include <vector>

class Drawer;
class PlayerShip;
class UnderseaScene;

// The voyage's end, once a creature has decided it: the view sinking past the sea's
// creatures to the floor after the ship has been sunk, or the bitten moon filling the sky
// once it has been swallowed; and the closing words over either, on a card of journal paper.
class Ending {
  public:
    // After the ship has been sunk the view sinks this far and stays there.
    static constexpr float deepestDescent = -2048.0f;

    // The first ending set is the voyage's; false if it had one already.
    bool set(VoyageEnding how);
    VoyageEnding which() const { return ending; }

    // True once the voyage has come to its end and the closing line shows: the view has sunk
    // to the sea floor, or the swallowed ship is out of sight (left of viewRightX, a world x)
    // and the mouth has shut over it.
    bool isOver(const PlayerShip& ship, float viewRightX, bool mouthShut) const;
    // One step: the view sinking, the sea floor coming into sight, the ending fading in.
    void update(PlayerShip& ship, float cameraX, const TwoFloats& area, bool mouthShut);

    // The words shown over the end of the voyage.
    std::wstring closingLine(int pagesWritten, int pageCount) const;
    // Where the closing words stand (their backdrop's top-left corner and size).
    void closingCardBounds(const TwoFloats& area, TwoFloats& position, TwoFloats& size) const;
    // The night and the bitten moon over everything, once the ship has been swallowed.
    void drawSky(std::shared_ptr<Drawer>& drawer, const TwoFloats& size);
    void drawClosingLine(std::shared_ptr<Drawer>& drawer, const TwoFloats& size, int pagesWritten,
                         int pageCount);

    // How far the view has sunk (negative), 0 while it stays at the surface.
    float getDescent() const { return descent; }
    // The sea floor the view sinks to; null until the ship sinks.
    const UnderseaScene* getUndersea() const { return undersea.get(); }
    UnderseaScene* getUndersea() { return undersea.get(); }

  private:
    VoyageEnding ending = VoyageEnding::None;
    float descent = 0.0f;
    std::shared_ptr<UnderseaScene> undersea;
    // 0 to 1: the ending's pictures and words fade in over a second once the voyage is over.
    float fade = 0.0f;
    // The closing line's laid-out glyphs, and the text they were laid out for.
    std::vector<PlacedGlyph> closingCache;
    std::wstring closingCacheText;
};
