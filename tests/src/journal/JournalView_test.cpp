/*
 * Drives a JournalView through added pages and page turns, draws it into a recording drawer, and
 * checks the calls that come out. Adding a page also moves the view to it, so the tests start from
 * the last page and turn back from there. Layout and log state carry over from one draw to the
 * next, which makes the number and order of draws part of what several tests check.
 */
#include "journal/JournalView.h"

#include "helper/DebugFile.h"
#include "support/FakeDrawer.h"
#include "support/TestSupport.h"
#include "pictures/PictureNames.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Holds one recorder under two pointer types: the view needs a Drawer, the checks need the
// FakeDrawer. The drawer member is initialised from fake, so fake must stay declared first.
struct Drawn {
    std::shared_ptr<FakeDrawer> fake = std::make_shared<FakeDrawer>();
    std::shared_ptr<Drawer> drawer = fake;

    // Centring a picture needs its width, so the fake is told one here. The expected x of 330 in
    // the new page test depends on the 256.
    Drawn() { fake->addImage(picture::BigAnimalGirager, 256.0f, 262.0f); }

    void draw(JournalView& view) {
        // Clearing first means the recorded calls are those of a single frame, so exact counts and
        // indices hold however often a test draws.
        fake->clear();
        view.draw(drawer);
    }
    // Returns copies, in drawing order, so a result stays usable after a later draw clears the
    // recorder.
    std::vector<FakeDrawer::Call> arrows() const {
        std::vector<FakeDrawer::Call> found;
        for (const FakeDrawer::Call& call : fake->calls) {
            if (call.name == picture::JournalArrow) {
                found.push_back(call);
            }
        }
        return found;
    }
};

TEST(JournalView, OpensOnTheHowToPlayPageWithNoArrows) {
    JournalView view;
    ASSERT_EQ(view.getPageCount(), 1);
    EXPECT_EQ(view.getCurrentPage(), 0);
    EXPECT_EQ(view.getPage(0).title, L"How to Play");
    EXPECT_EQ(view.getPage(0).imageName, picture::HowToPlay);
    EXPECT_EQ(view.getPage(0).text, howToPlayLetter());

    Drawn drawn;
    // With a single page every step, even +5, has to end on page 0, and neither end has a page to
    // point an arrow to.
    for (int step : {0, -1, +1, +5}) {
        view.turnPage(step);
        EXPECT_EQ(view.getCurrentPage(), 0);
        drawn.draw(view);
        EXPECT_TRUE(drawn.arrows().empty()) << step;
    }
}

TEST(JournalView, DrawsTheBookCentredWithTheHowToPlayPictureOverTheLeftPage) {
    JournalView view;
    Drawn drawn;
    drawn.draw(view);
    // This is a reference to the recorder's own list, so after the second draw below the same name
    // shows the new frame.
    const std::vector<FakeDrawer::Call>& calls = drawn.fake->calls;
    ASSERT_EQ(calls.size(), 4u);
    // Book at (640 - 406, 360 - 360).
    EXPECT_EQ(calls[0].op, L"drawImage");
    EXPECT_EQ(calls[0].name, picture::Journal);
    EXPECT_EQ(calls[0].pos.x, 234.0f);
    EXPECT_EQ(calls[0].pos.y, 0.0f);
    EXPECT_EQ(calls[0].size.x, 1.0f);
    EXPECT_EQ(calls[0].alpha, 1.0f);

    EXPECT_EQ(calls[1].op, L"drawTextCached");
    EXPECT_EQ(calls[1].text, L"How to Play");
    EXPECT_EQ(calls[1].name, L"JournalFont0");
    EXPECT_EQ(calls[1].pos.x, 320.0f);
    EXPECT_EQ(calls[1].pos.y, 102.0f);
    EXPECT_EQ(calls[1].maxWidth, 300.0f);
    EXPECT_EQ(calls[1].alignment, 1);
    EXPECT_EQ(calls[1].number, 1.0f);
    EXPECT_EQ(calls[1].colour.x + calls[1].colour.y + calls[1].colour.z, 0.0f);
    EXPECT_EQ(calls[1].alpha, 1.0f);

    EXPECT_EQ(calls[2].name, picture::HowToPlay);
    EXPECT_EQ(calls[2].pos.x, 234.0f);
    EXPECT_EQ(calls[2].pos.y, 0.0f);

    EXPECT_EQ(calls[3].op, L"drawTextCached");
    EXPECT_EQ(calls[3].text, howToPlayLetter());
    EXPECT_EQ(calls[3].name, L"JournalFont0");
    EXPECT_EQ(calls[3].pos.x, 670.0f);
    EXPECT_EQ(calls[3].pos.y, 102.0f);
    EXPECT_EQ(calls[3].maxWidth, 332.0f);
    EXPECT_EQ(calls[3].alignment, 0);
    // Title and body each need a cache of their own, or laying out one would disturb the stored
    // layout of the other.
    EXPECT_NE(calls[3].cache, calls[1].cache);

    // A larger drawing area keeps the book in its middle.
    drawn.fake->drawingAreaSize = TwoFloats(1920.0f, 1080.0f);
    drawn.draw(view);
    // The book's corner is half the area less half the book: 960 - 406 = 554 and 540 - 360 = 180.
    // The body text keeps its offset of 436 from the book's left edge, giving 990.
    EXPECT_EQ(calls[0].pos.x, 554.0f);
    EXPECT_EQ(calls[0].pos.y, 180.0f);
    EXPECT_EQ(calls[3].pos.x, 990.0f);
}

TEST(JournalView, NewPageIsShownWithOnlyTheBackArrowAndItsPictureCentredOnTheLeftPage) {
    JournalView view;
    view.addPage(L"Omercid", picture::BigAnimalGirager, L"Stripes.");
    EXPECT_EQ(view.getPageCount(), 2);
    EXPECT_EQ(view.getCurrentPage(), 1);
    EXPECT_EQ(view.getPage(1).title, L"Omercid");

    Drawn drawn;
    drawn.draw(view);
    const std::vector<FakeDrawer::Call>& calls = drawn.fake->calls;
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[1].text, L"Omercid");
    EXPECT_EQ(calls[2].name, picture::BigAnimalGirager);
    // 234 + 224 - 256 / 2, 0 + 102 + 150.
    EXPECT_EQ(calls[2].pos.x, 330.0f);
    EXPECT_EQ(calls[2].pos.y, 252.0f);
    EXPECT_EQ(calls[2].size.x, 1.0f);
    EXPECT_EQ(calls[3].text, L"Stripes.");
    // The mirrored arrow pointing back.
    const std::vector<FakeDrawer::Call> arrows = drawn.arrows();
    ASSERT_EQ(arrows.size(), 1u);
    // The mirrored arrow has a negative x scale, and its position is moved right by 42.24, which
    // is 64 * 0.66, from the point 60 inside the book's edge.
    EXPECT_FLOAT_EQ(arrows[0].pos.x, 234.0f + 60.0f + 42.24f);
    EXPECT_EQ(arrows[0].pos.y, 610.0f);
    EXPECT_EQ(arrows[0].size.x, -0.66f);
    EXPECT_EQ(arrows[0].size.y, 0.66f);
    EXPECT_EQ(arrows[0].alpha, 1.0f);

    // Back on the first page only the forward arrow shows.
    view.turnPage(-1);
    drawn.draw(view);
    ASSERT_EQ(drawn.arrows().size(), 1u);
    // The forward arrow is 702 from the book's left edge: 234 + 702 = 936.
    EXPECT_EQ(drawn.arrows()[0].pos.x, 936.0f);
    EXPECT_EQ(drawn.arrows()[0].pos.y, 610.0f);
    EXPECT_EQ(drawn.arrows()[0].size.x, 0.66f);
}

TEST(JournalView, TurningStaysWithinTheFirstAndLastPage) {
    JournalView view;
    view.addPage(L"A", std::nullopt, L"a");
    view.addPage(L"B", std::nullopt, L"b");
    view.addPage(L"C", std::nullopt, L"c");
    struct Turn {
        int step;
        int page;
        size_t arrows;
    };
    Drawn drawn;
    // The three added pages leave the view on page 3, and each row continues from the one before.
    // Steps that overshoot stop at the nearest end: -10 from page 0 stays at 0, and +10 from page
    // 2 gives 3. The end pages show one arrow, the inner ones two.
    for (const Turn& t : {Turn{+1, 3, 1}, Turn{-1, 2, 2}, Turn{-1, 1, 2}, Turn{-1, 0, 1}, Turn{-1, 0, 1},
                          Turn{-10, 0, 1}, Turn{+2, 2, 2}, Turn{+10, 3, 1}}) {
        view.turnPage(t.step);
        EXPECT_EQ(view.getCurrentPage(), t.page) << t.step;
        drawn.draw(view);
        EXPECT_EQ(drawn.arrows().size(), t.arrows) << t.page;
    }
}

TEST(JournalView, PageWithoutTextOrPictureShowsWhatItHas) {
    JournalView view;
    view.addPage(L"Duver", picture::BigAnimalGirager, L"");
    Drawn drawn;
    drawn.draw(view);
    std::vector<std::wstring> shown;
    for (const FakeDrawer::Call& call : drawn.fake->calls) {
        // Empty text is skipped here, so the test accepts a view that passes an empty string to
        // the drawer as well as one that makes no call.
        if (call.op == L"drawTextCached" && !call.text.empty()) {
            shown.push_back(call.text);
        } else if (call.op == L"drawImage" && call.name != picture::Journal &&
                   call.name != picture::JournalArrow) {
            shown.push_back(call.name);
        }
    }
    EXPECT_EQ(shown, (std::vector<std::wstring>{L"Duver", picture::BigAnimalGirager}));

    // No picture at all: nothing is drawn for it, not even an unknown image.
    view.addPage(L"Blank", std::nullopt, L"Words.");
    drawn.draw(view);
    for (const FakeDrawer::Call& call : drawn.fake->calls) {
        EXPECT_FALSE(call.op == L"drawImage" && call.name.empty());
    }
    // The four calls are the book, the title, the body and the back arrow, since the new page is
    // the last one.
    EXPECT_EQ(drawn.fake->calls.size(), 4u);
}

TEST(JournalView, TurningOrAddingLaysThePageOutAfresh) {
    JournalView view;
    view.addPage(L"Lioningo", picture::BigAnimalLioningo, L"Roars.");
    Drawn drawn;
    // Draws one frame and returns how many glyphs were already cached when the title and the body
    // were drawn, in that order. Zero means the text had to be laid out again.
    auto cachedOnTheWayIn = [&]() {
        drawn.draw(view);
        const std::vector<FakeDrawer::Call> texts = drawn.fake->callsOf(L"drawTextCached");
        return std::make_pair(texts.at(0).cachedGlyphs, texts.at(1).cachedGlyphs);
    };
    EXPECT_EQ(cachedOnTheWayIn(), std::make_pair(size_t{0}, size_t{0}));
    // Drawn again, the layout is reused.
    EXPECT_EQ(cachedOnTheWayIn(), std::make_pair(size_t{8}, size_t{6}));

    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    // The changes build on each other in this order: page 1 to 0, back to 1, a turn that stays on
    // 1, then a new page 2. The third shows that the layout is dropped even when the page does not
    // change.
    const Change changes[] = {
        {"turn back", [&] { view.turnPage(-1); }},
        {"turn forward", [&] { view.turnPage(+1); }},
        {"turn past the end", [&] { view.turnPage(+1); }},
        {"add a page", [&] { view.addPage(L"Elemu", picture::BigAnimalElemu, L"Drinks ink."); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        // This draw fills the caches, so a zero after the change can only come from the change
        // itself.
        cachedOnTheWayIn();
        change.apply();
        EXPECT_EQ(cachedOnTheWayIn(), std::make_pair(size_t{0}, size_t{0}));
    }
}

} // namespace

// The log says a page is open once its first frame is on screen, at the page's second draw:
// once each time a page comes up (the game's end-to-end tests wait on it to photograph it).
TEST(JournalView, APageIsLoggedOpenAtItsSecondFrameOnceEachTimeItComesUp) {
    DebugFile::instance().setActive(true);
    auto opened = [](const std::string& title) {
        return testsupport::occurrences(testsupport::newestDebugLog(),
                                        "JournalView: Open at \"" + title + "\"");
    };
    // Counts are compared with these starting values, because the log may already hold such lines
    // from other views in the same run.
    const size_t lioningo = opened("Lioningo");
    const size_t howToPlay = opened("How to Play");
    JournalView view;
    view.addPage(L"Lioningo", picture::BigAnimalLioningo, L"Roars.");
    Drawn drawn;
    drawn.draw(view);
    EXPECT_EQ(opened("Lioningo"), lioningo);
    drawn.draw(view);
    EXPECT_EQ(opened("Lioningo"), lioningo + 1);
    // The logged number counts from one, so the page at index 1 reads as page 2 of 2.
    EXPECT_NE(testsupport::newestDebugLog().find("JournalView: Open at \"Lioningo\", page 2 of 2.\n"),
              std::string::npos);
    for (int frame = 0; frame < 5; ++frame)
        drawn.draw(view);
    view.turnPage(+1); // the last page already: it stays up
    drawn.draw(view);
    drawn.draw(view);
    // Neither further frames nor a turn that goes nowhere counts as the page coming up again.
    EXPECT_EQ(opened("Lioningo"), lioningo + 1);

    view.turnPage(-1);
    drawn.draw(view);
    drawn.draw(view);
    EXPECT_EQ(opened("How to Play"), howToPlay + 1);
    view.turnPage(+1);
    drawn.draw(view);
    drawn.draw(view);
    // Leaving the page and returning to it does count, so its second frame after the return adds
    // another line.
    EXPECT_EQ(opened("Lioningo"), lioningo + 2);
}
