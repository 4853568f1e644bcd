/// Marks a texture by a copy of it with a green frame.
#pragma once

#include "engine/base/Handle.h"

namespace Zorlo::Engine {
struct Texture;
}

namespace Zorlo::UI::TextureE {

inline constexpr int32_t kBorderPixels = 2;
/// The side of the blank texture made in place of a missing one.
inline constexpr int32_t kBlankSide = 120;

/// A new texture with the same pixels and a green border kBorderPixels wide on every side; for a missing
/// texture a new blank one.
Engine::Texture& HightLight(Handle<Engine::Texture> tex);

}  // namespace Zorlo::UI::TextureE
