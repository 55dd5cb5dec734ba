#pragma once

#include "Types.h"
#include "drawing/TextLayout.h"

#include <memory>
#include <vector>

class Drawer;

// What is drawn over the voyage while it lasts: the hearts, the little journal (open while
// ashore, its page filling in as it is written), and a slip of journal paper in the upper
// middle for the leave prompt or, once a voyage, the hint on landing.
class Hud {
  public:
    // Steps the hint on landing shows for.
    static constexpr int hintSteps = 240;

    // The ship has run aground on an island's far shore, coming from the right: with no sign
    // why, a player would take it for a fault. The first time in a voyage, a word on how to
    // land. (The ship may turn back, or go up or down.)
    void hintAtTheLeftShore();
    // One step of the world.
    void update();
    bool isHintingAtTheLeftShore() const { return hint > 0; }

    // The hearts and the little journal; pageWritten is the open page's progress (0 to 1),
    // or negative at sea, where the journal is shown closed.
    void draw(std::shared_ptr<Drawer>& drawer, const TwoFloats& size, int hearts, float pageWritten);
    // The leave prompt's slip while it asks, else the hint's while it shows.
    void drawSlips(std::shared_ptr<Drawer>& drawer, const TwoFloats& size, bool askingToLeave);

  private:
    // A line on a slip of journal paper in the upper middle.
    static void drawSlip(std::shared_ptr<Drawer>& drawer, const TwoFloats& size, const wchar_t* text,
                         std::vector<PlacedGlyph>& cache);

    // Steps left for the hint on landing; and whether it has been given this voyage.
    int hint = 0;
    bool hintGiven = false;
    std::vector<PlacedGlyph> leavePromptCache;
    std::vector<PlacedGlyph> hintCache;
};
