/// What a navigation mesh is built from: shapes placed in the world, each with an area.
///
/// Areas: 0 is plain walkable ground, 1 is not walkable, and every other area up to 15 is walkable ground of
/// that kind. A walkable source is solid: its upward faces are ground to walk on. A source of area 1 carves
/// its footprint out of whatever ground lies within its height, so that a unit's own source keeps the others
/// away from where it stands. An area mask lets a path or a sample cross area i when bit i is set.
#pragma once

#include <cstdint>

#include "engine/base/Handle.h"
#include "engine/scene/Transform.h"

namespace Zorlo::Engine {

struct Mesh;

enum class NavMeshBuildSourceShape : int32_t { Mesh, Box, Sphere };

/// Ground that nothing may walk on.
inline constexpr int32_t kNavAreaNotWalkable = 1;
/// Areas past this one count as not walkable.
inline constexpr int32_t kNavLastArea = 15;
inline constexpr int32_t kNavAllAreas = -1;

struct NavMeshBuildSource {
    NavMeshBuildSourceShape shape = NavMeshBuildSourceShape::Box;
    /// A box's full extent, or a sphere's diameter in x and z with its height in y, in the source's own
    /// space.
    Vector3 size{1};
    /// The triangles of a mesh source; a mesh that is gone adds nothing.
    Handle<Mesh> mesh;
    /// From the source's own space to the world.
    Matrix transform{1};
    int32_t area = 0;
};

/// The part of the world that a build covers, in metres.
struct NavMeshBounds {
    Vector3 center{0};
    Vector3 size{0};
};

}  // namespace Zorlo::Engine
