/// Small operations on textures and colours. Pixel coordinates here count rows from the bottom, as texture
/// coordinates do.
#pragma once

#include <span>

#include "engine/base/Handle.h"
#include "engine/graphics/Color.h"

namespace Zorlo {

namespace Engine {
struct Texture;
}

namespace XUtils {

inline constexpr int32_t kNewTexSide = 64;

/// 64 × 64 of one colour. The engine keeps no mipmaps, so `mipmap` changes nothing.
Engine::Texture& NewTex(Engine::Color color, bool mipmap);
/// A copy whose two outermost rows and columns on every side are green.
Engine::Texture& CSTex(const Engine::Texture& tex);
/// `tex1` above `tex2`, each stretched to the larger width and height by bilinear sampling, which repeats a
/// smaller source beyond its edge.
Engine::Texture& CJTex(const Engine::Texture& tex1, const Engine::Texture& tex2);
/// Turned about its centre by `eulerAngles` degrees; what comes from outside is transparent black.
Engine::Texture& RotateTex(const Engine::Texture& texture, float eulerAngles);

/// Of each channel over the pixels.
Engine::Color GetAvgColor(const Engine::Texture& tex);
/// Of each channel; not a number for none.
Engine::Color GetAvgColor(std::span<const Engine::Color> colors);
/// Per channel the weighted sum, unnormalised. Throws std::out_of_range for fewer weights than colours.
Engine::Color BlendColor(std::span<const Engine::Color> colors, std::span<const float> weights);
/// Red, green and blue to the nearest multiple of 0.2 (halves to even); alpha 1. `p` is not used.
Engine::Color RoundColor(Engine::Color color, float p);

}  // namespace XUtils

}  // namespace Zorlo
