#include "drawing/GLLimits.h"

#include <gtest/gtest.h>

namespace {

// A window whose drawable is larger than the OpenGL driver draws is made smaller, keeping its
// shape. No test screen is larger than Mesa's own limit (16384), so the arithmetic is held
// to a table here; the application calls it with the live driver's answer.
TEST(GLLimits, AWindowBeyondTheDriversLimitShrinksToItKeepingItsShape) {
    struct Case {
        const char* what;
        WindowSize window, drawable;
        GLDrawableLimit limit;
        WindowSize expected;
    };
    const Case cases[] = {
        {"fits: left alone", {1280, 720}, {1280, 720}, {16384, 16384}, {1280, 720}},
        {"exactly at the limit", {16384, 300}, {16384, 300}, {16384, 16384}, {16384, 300}},
        {"too wide: both sides scaled by the width's factor",
         {20000, 1000},
         {20000, 1000},
         {16384, 16384},
         {16384, 819}},
        {"too tall", {1000, 9000}, {1000, 9000}, {8192, 8192}, {910, 8192}},
        {"the tighter side decides", {10000, 9000}, {10000, 9000}, {8192, 4096}, {4551, 4096}},
        {"a high-density screen: points scaled by the pixels' factor",
         {3000, 2000},
         {6000, 4000},
         {4096, 4096},
         {2048, 1365}},
        {"odd sizes", {3000, 2000}, {6000, 4000}, {4097, 4097}, {2048, 1365}},
        {"a limit of one side per texture", {5000, 100}, {5000, 100}, {2048, 2048}, {2048, 40}},
        {"never below one point", {100000, 10}, {100000, 10}, {2048, 2048}, {2048, 1}},
        {"a driver that cannot tell: left alone", {20000, 1000}, {20000, 1000}, {0, 0}, {20000, 1000}},
        {"no drawable known: left alone", {20000, 1000}, {0, 0}, {16384, 16384}, {20000, 1000}},
    };
    for (const Case& c : cases) {
        const WindowSize fit = windowWithinLimit(c.window, c.drawable, c.limit);
        EXPECT_EQ(fit.width, c.expected.width) << c.what;
        EXPECT_EQ(fit.height, c.expected.height) << c.what;
    }
}

} // namespace
