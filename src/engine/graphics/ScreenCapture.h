/// Reads back the picture that has been drawn this frame. The back end that draws supplies it; without one
/// the picture is black.
#pragma once

#include <cstdint>

#include "engine/base/Bytes.h"

namespace Zorlo::Engine {

class ScreenSource {
public:
    virtual ~ScreenSource() = default;
    /// Red, green, blue and alpha, a byte each, rows from the top. The rectangle is in screen pixels with
    /// its origin at the bottom left, and lies within the screen.
    virtual Bytes ReadPixels(int32_t x, int32_t y, int32_t width, int32_t height) = 0;
};

/// The back end installs itself, and removes itself (null) before it goes.
void SetScreenSource(ScreenSource* source);

/// Clipped to the screen; what lies outside it reads as black.
Bytes ReadScreenPixels(int32_t x, int32_t y, int32_t width, int32_t height);

}  // namespace Zorlo::Engine
