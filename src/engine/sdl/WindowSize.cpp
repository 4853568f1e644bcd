/*
 * Shrinks a window size to a display's usable area and keeps its shape; a size that already fits
 * is never enlarged.
 */
#include "engine/sdl/WindowSize.h"

#include <algorithm>
#include <cmath>

namespace Zorlo::Engine::Sdl {

ScreenSize OpeningWindowSize(ScreenSize wanted, ScreenSize usable) {
    if (usable.width <= 0 || usable.height <= 0 || wanted.width <= 0 || wanted.height <= 0)
        return wanted;
    if (wanted.width <= usable.width && wanted.height <= usable.height)
        return wanted;
    // The tighter side decides: 800 by 1600 in an area of 1000 by 800 gives ratios 1.25 and 0.5,
    // so 400 by 800.
    const double scale = std::min(static_cast<double>(usable.width) / wanted.width,
                                  static_cast<double>(usable.height) / wanted.height);
    // Rounded to the nearest point, but never past the area, and never to nothing.
    const auto fit = [scale](int32_t side, int32_t limit) {
        return std::clamp(static_cast<int32_t>(std::lround(side * scale)), 1, limit);
    };
    return {fit(wanted.width, usable.width), fit(wanted.height, usable.height)};
}

}  // namespace Zorlo::Engine::Sdl
