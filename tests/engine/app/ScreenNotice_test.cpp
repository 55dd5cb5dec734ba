// The window's notice (a screenshot saved) along the bottom of the screen: shown for a
// while, then faded; its band can leave a game's own mark in the bottom right corner clear.
#include "app/ScreenNotice.h"

#include "support/FakeDrawer.h"

#include <gtest/gtest.h>

namespace {

// The band's calls: its soft top edge, its body, and the words on it.
struct Band {
    FakeDrawer::Call edge, body, words;
};

Band drawnBand(const ScreenNotice& notice, uint32_t nowMs) {
    FakeDrawer fake;
    notice.draw(fake, nowMs);
    EXPECT_EQ(fake.calls.size(), 3u);
    Band band;
    if (fake.calls.size() == 3u) {
        band.edge = fake.calls[0];
        band.body = fake.calls[1];
        band.words = fake.calls[2];
    }
    return band;
}

TEST(ScreenNotice, ShowsForFourSecondsFadingOutOverTheLast) {
    ScreenNotice notice(L"NoticeFont");
    EXPECT_FALSE(notice.isShowing(0));
    notice.show(L"Saved", 1000);
    EXPECT_EQ(notice.opacity(1000), 1.0f);
    EXPECT_EQ(notice.opacity(1000 + ScreenNotice::shownMs - ScreenNotice::fadeMs), 1.0f);
    EXPECT_NEAR(notice.opacity(1000 + ScreenNotice::shownMs - ScreenNotice::fadeMs / 2), 0.5f, 1e-3f);
    EXPECT_FALSE(notice.isShowing(1000 + ScreenNotice::shownMs));
    FakeDrawer fake;
    notice.draw(fake, 1000 + ScreenNotice::shownMs);
    EXPECT_TRUE(fake.calls.empty()) << "nothing drawn once it has faded";
}

TEST(ScreenNotice, TheBandRunsAcrossTheBottomOrStopsShortOfTheClearCorner) {
    for (float clear : {0.0f, 112.0f}) {
        SCOPED_TRACE(clear);
        ScreenNotice notice(L"NoticeFont");
        notice.setClearRight(clear);
        notice.show(L"Saved to the Pictures folder", 0);
        const Band band = drawnBand(notice, 10);
        EXPECT_EQ(band.body.op, L"fillRect");
        EXPECT_EQ(band.body.pos.x, 0.0f);
        EXPECT_EQ(band.body.pos.y + band.body.size.y, 720.0f) << "along the bottom";
        EXPECT_EQ(band.body.size.x, 1280.0f - clear);
        EXPECT_EQ(band.edge.size.x, 1280.0f - clear);
        EXPECT_EQ(band.words.text, L"Saved to the Pictures folder");
        EXPECT_LE(band.words.pos.x + band.words.maxWidth, 1280.0f - clear) << "the words stay on the band";
    }
}

} // namespace
