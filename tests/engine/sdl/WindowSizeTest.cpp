/*
 * Checks the opening window size against a table of display sizes, reading width and height
 * separately so a failure names the display.
 */
#include <gtest/gtest.h>

#include "engine/sdl/WindowSize.h"

namespace Zorlo::Engine::Sdl {
namespace {

// The game is laid out for 1334 x 750.
TEST(WindowSizeTest, TheWindowOpensWithinTheDisplayInTheGamesShape) {
    // A display too small on either side shrinks both by the tighter ratio, rounded to nearest:
    // 1280 x 690 gives 690 / 750 = 0.92, so 1334 becomes 1227.28, then 1227.
    const struct {
        ScreenSize usable;
        ScreenSize opening;
    } cases[] = {
        {{1600, 900}, {1334, 750}}, {{2340, 1080}, {1334, 750}}, {{1334, 750}, {1334, 750}},
        {{1280, 720}, {1280, 720}}, {{1280, 690}, {1227, 690}},  {{1024, 768}, {1024, 576}},
        {{720, 1280}, {720, 405}},  {{1334, 749}, {1332, 749}},  {{0, 0}, {1334, 750}},
        {{1, 1}, {1, 1}},
    };
    for (const auto& c : cases) {
        const ScreenSize opening = OpeningWindowSize({1334, 750}, c.usable);
        EXPECT_EQ(opening.width, c.opening.width) << c.usable.width << " x " << c.usable.height;
        EXPECT_EQ(opening.height, c.opening.height) << c.usable.width << " x " << c.usable.height;
    }
}

}  // namespace
}  // namespace Zorlo::Engine::Sdl
