/// The size of the picture that the back end shows. Cameras without a texture of their own draw into it.
#pragma once

#include <cstdint>

#include "engine/base/ProcessWide.h"

namespace Zorlo::Engine {

/// In pixels. Until a window reports its own size, and wherever the engine runs without one, it is the
/// landscape phone screen that the interface is laid out for.
struct ScreenSize {
    int32_t width = 1334;
    int32_t height = 750;
};

inline ScreenSize& Screen() { return ProcessWide<ScreenSize>(); }

}  // namespace Zorlo::Engine
