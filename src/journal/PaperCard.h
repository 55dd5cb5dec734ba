#pragma once

#include "drawing/TextLayout.h"
#include "Types.h"

#include <string>
#include <vector>

class Drawer;

// A card of the journal's paper in a thin brown frame, with words on it in the journal's
// hand and ink: how the voyage speaks to the player outside the journal (the closing words,
// the line that asks before a voyage is left), so that its words always stand on a calm,
// light backdrop whatever the sea or sky behind them is doing.
namespace paperCard {

// Draws the card at `position` (top-left) and `size`, fully opaque at `alpha` 1. The words
// are centred between `padding` on either side; `baseline` is the first line's baseline,
// measured from the card's top. `cache` holds the laid-out words between frames (cleared
// by the caller when the text changes).
void draw(Drawer& drawer, const std::wstring& text, std::vector<PlacedGlyph>& cache,
          const TwoFloats& position, const TwoFloats& size, float padding, float baseline, float alpha);

} // namespace paperCard
