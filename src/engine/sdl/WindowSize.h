/// The size at which the client's window opens on a desktop, whose screen may be smaller than the picture
/// that the game is laid out for.
#pragma once

#include "engine/platform/Screen.h"

namespace Zorlo::Engine::Sdl {

/// The wanted size where it fits in the usable area of the display, else the largest size of the same shape
/// that fits, in the display's points; the wanted size when the area is unknown (a side of 0 or less).
ScreenSize OpeningWindowSize(ScreenSize wanted, ScreenSize usable);

}  // namespace Zorlo::Engine::Sdl
