/// The inside of a navigation mesh build: the sources turned into triangles and carvings, and the voxel
/// pipeline that makes tiles of polygons from them. Only the navigation files include it.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/navigation/NavMeshBuildSettings.h"

class dtNavMesh;
class dtNavMeshQuery;

namespace Zorlo::Engine::Navigation {

/// A footprint cut out of the ground between two heights, or a standing cylinder.
struct Carving {
    bool isCylinder = false;
    std::vector<float> footprint;  ///< x, y, z of each corner, in order round a convex polygon.
    float minHeight = 0;
    float maxHeight = 0;
    float base[3] = {0, 0, 0};  ///< The cylinder's bottom centre.
    float radius = 0;
    float height = 0;
};

/// Everything a build reads, copied, so that it can run on another thread.
struct BuildInput {
    NavMeshBuildSettings settings;
    NavMeshBounds bounds;
    std::vector<float> vertices;       ///< x, y, z each.
    std::vector<int> triangles;        ///< Three vertex indices each.
    std::vector<unsigned char> areas;  ///< One voxel area each; 0 for solid that is not ground.
    std::vector<Carving> carvings;
};

struct BuiltMesh {
    BuiltMesh();
    ~BuiltMesh();
    BuiltMesh(const BuiltMesh&) = delete;
    BuiltMesh& operator=(const BuiltMesh&) = delete;

    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
};

BuildInput Collect(const NavMeshBuildSettings& settings, std::span<const NavMeshBuildSource> sources,
                   const NavMeshBounds& bounds);
/// Null when a step of the pipeline fails.
std::unique_ptr<BuiltMesh> Build(const BuildInput& input);

/// A polygon of a walkable area carries the area as its number and 1 << area as its flags.
inline unsigned char VoxelArea(int32_t area) { return static_cast<unsigned char>(area + 1); }

}  // namespace Zorlo::Engine::Navigation
