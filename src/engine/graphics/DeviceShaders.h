/// The shaders that draw a mesh from a copy of it that the graphics device keeps, moved into place there: the
/// world map's, whose pictures read more sets of texture coordinates than a vertex of the draw list carries,
/// and whose meshes are large and change seldom. A mesh drawn with one of them is sent to the device again
/// only when its revision changes. Each reads the material's properties of the names below; "_MainTex" is
/// read through its texture scale and offset, and a colour that the material lacks is white.
///
/// MapGround (opaque): up to eight layers of the atlas "_MainTex", layer L read through texture-coordinate
/// channel L, each laid over the layers below it by its alpha; a layer whose coordinates are (0, 0) is not
/// there, and where no layer is, nothing is drawn. Times "_Color".
///
/// MapShadow (blends by alpha): channel 0 into "_MainTex", times "_Color"; coordinates (0, 0) draw nothing.
///
/// MarchLine (blends by alpha): a patterned band along a quad. Channels 0 and 1 each lay a rectangle of the
/// atlas "_MainTex" over the quad, u along it; channel 2 holds (repeats, progress) at every vertex. The
/// rectangle's picture repeats `repeats` times along the quad and slides toward its far end by "_ScrollSpeed"
/// repeats a second of game time. Short of `progress`, a fraction of the length from the near end (u least),
/// the band shows channel 1's rectangle, beyond it channel 0's; without channel 1 it shows channel 0's all
/// along, and without channel 0 nothing. Times "_Color".
#pragma once

#include <string_view>

#include "engine/graphics/Material.h"

namespace Zorlo::Engine::DeviceShaders {

inline constexpr std::string_view kGround = "MapGround";
inline constexpr std::string_view kShadow = "MapShadow";
inline constexpr std::string_view kMarchLine = "MarchLine";
inline constexpr std::string_view kScrollSpeed = "_ScrollSpeed";

inline bool Has(std::string_view shader) {
    return shader == kGround || shader == kShadow || shader == kMarchLine;
}

inline BlendMode BlendOf(std::string_view shader) {
    return shader == kGround ? BlendMode::Opaque : BlendMode::Alpha;
}

}  // namespace Zorlo::Engine::DeviceShaders
