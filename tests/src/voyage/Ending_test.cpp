// The voyage's end on its own: set once, and over when its picture is complete.
#include "voyage/Ending.h"

#include "ship/PlayerShip.h"

#include <gtest/gtest.h>

namespace {

TEST(Ending, TheFirstEndingSetIsTheVoyages) {
    Ending ending;
    EXPECT_EQ(ending.which(), VoyageEnding::None);
    EXPECT_EQ(ending.getDescent(), 0.0f);
    EXPECT_TRUE(ending.set(VoyageEnding::Sunk));
    EXPECT_EQ(ending.getDescent(), -1.0f) << "the view starts to follow the ship down";
    // A later ending is refused: set() returns false and the first one stays.
    EXPECT_FALSE(ending.set(VoyageEnding::Swallowed));
    EXPECT_EQ(ending.which(), VoyageEnding::Sunk);
}

TEST(Ending, IsOverOnlyWhenItsPictureIsComplete) {
    PlayerShip ship;
    const TwoFloats area(1280.0f, 720.0f);
    struct Case {
        const char* what;
        VoyageEnding how;
        // set() starts the descent at -1 and each update takes off 1 more, down to -2048. So 2000
        // steps reach -2001, still on the way, and 2047 steps reach the floor.
        int steps;
        // Matters for Swallowed: at 600 the stern at 512 is still inside the view, at 500 it is
        // beyond the right edge. The mouth must be shut as well.
        float viewRightX;
        bool mouthShut;
        bool over;
    };
    // The ship's stern stands at 512.
    const Case cases[] = {
        {"no ending", VoyageEnding::None, 0, 0.0f, true, false},
        {"sunk, view on its way down", VoyageEnding::Sunk, 2000, 0.0f, false, false},
        {"sunk, view on the floor", VoyageEnding::Sunk, 2047, 0.0f, false, true},
        {"swallowed, ship still in sight", VoyageEnding::Swallowed, 0, 600.0f, true, false},
        {"swallowed, mouth still open", VoyageEnding::Swallowed, 0, 500.0f, false, false},
        {"swallowed, out of sight, mouth shut", VoyageEnding::Swallowed, 0, 500.0f, true, true},
    };
    for (const Case& c : cases) {
        Ending ending;
        if (c.how != VoyageEnding::None)
            ending.set(c.how);
        // The updates get a ship of their own, so that ship, which isOver() is asked about, keeps
        // its stern at 512 in every case.
        PlayerShip wreck;
        for (int i = 0; i < c.steps; ++i)
            ending.update(wreck, 0.0f, area, false);
        EXPECT_EQ(ending.isOver(ship, c.viewRightX, c.mouthShut), c.over) << c.what;
    }
}

TEST(Ending, TheClosingWordsNameTheEndingAndCountThePages) {
    Ending sunk;
    sunk.set(VoyageEnding::Sunk);
    Ending swallowed;
    swallowed.set(VoyageEnding::Swallowed);
    // A result of 0 from rfind with position 0 means the text begins with these words.
    EXPECT_EQ(sunk.closingLine(2, 6).rfind(L"The whale took the ship down", 0), 0u);
    EXPECT_NE(sunk.closingLine(2, 6).find(L"Pages written: two of six."), std::wstring::npos);
    EXPECT_EQ(swallowed.closingLine(6, 6).rfind(L"The ship sailed into the sea god's open mouth", 0), 0u);
    EXPECT_NE(swallowed.closingLine(6, 6).find(L"Pages written: six of six."), std::wstring::npos);
}

} // namespace
