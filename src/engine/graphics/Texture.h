/// A two-dimensional picture.
#pragma once

#include "engine/base/Bytes.h"
#include "engine/base/Enum.h"
#include "engine/resources/Asset.h"

namespace Zorlo::Engine {

/// How a texture is meant to be stored on the graphics device.
ZORLO_ENUM(TextureFormat, Alpha8, Argb4444, Rgb565, Rgba4444, Rgb24, Rgba32, Argb32, Bgra32, RgbaHalf, Dxt1,
           Dxt5, PvrtcRgb2, PvrtcRgba2, PvrtcRgb4, PvrtcRgba4, EtcRgb4, Etc2Rgb, Etc2Rgba8,
           Etc2Rgba8Crunched);

struct Texture final : Asset {
    static constexpr int32_t kBytesPerPixel = 4;
    static constexpr int32_t kMaxSide = 8192;

    int32_t width = 0;
    int32_t height = 0;
    TextureFormat format = TextureFormat::Rgba32;
    /// Whatever the format: red, green, blue and alpha, a byte each, row by row from the top.
    Bytes pixels;
    /// Whoever changes the pixels of a texture that may have been drawn raises it, so that the drawing back
    /// end sends them to the device again.
    uint32_t revision = 0;
};

}  // namespace Zorlo::Engine
