/*
 * Works out the voxel and tile sizes that a build uses and checks the settings against its bounds.
 * The checks go through the same two getters as the build, so they judge the sizes in force and
 * not the raw fields.
 */
#include "engine/navigation/NavMeshBuildSettings.h"

#include <fmt/format.h>

namespace Zorlo::Engine {

namespace {

constexpr float kVoxelsPerRadius = 3.0f;
constexpr int32_t kDefaultTileVoxels = 256;
constexpr int32_t kFewestTileVoxels = 16;
constexpr float kNarrowestVoxel = 0.01f;

}  // namespace

float NavMeshBuildSettings::VoxelWidth() const {
    // The `voxelSize` field counts only with its override flag; otherwise a radius of 0.5 gives
    // 0.1667.
    return overrideVoxelSize ? voxelSize : agentRadius / kVoxelsPerRadius;
}

int32_t NavMeshBuildSettings::TileVoxels() const { return overrideTileSize ? tileSize : kDefaultTileVoxels; }

std::vector<std::string> NavMeshBuildSettings::ValidationReport(const NavMeshBounds& bounds) const {
    std::vector<std::string> faults;
    // Written as a negated comparison so that NaN is reported too. Without an override, a radius
    // of 0.02 gives a width of 0.0067 and fails here.
    if (!(VoxelWidth() >= kNarrowestVoxel))
        faults.push_back(fmt::format("Voxel size {} is below {}", VoxelWidth(), kNarrowestVoxel));
    if (TileVoxels() < kFewestTileVoxels)
        faults.push_back(fmt::format("Tile size {} is below {} voxels", TileVoxels(), kFewestTileVoxels));
    if (!(agentRadius > 0) || !(agentHeight > 0))
        faults.push_back("The walker needs a radius and a height above 0");
    if (agentClimb < 0 || agentClimb > agentHeight)
        faults.push_back(
            fmt::format("Walker climb {} is outside 0 to its height {}", agentClimb, agentHeight));
    if (agentSlope < 0 || agentSlope > 90)
        faults.push_back(fmt::format("Walker slope {} is outside 0 to 90 degrees", agentSlope));
    if (!(bounds.size.x > 0) || !(bounds.size.y > 0) || !(bounds.size.z > 0))
        faults.push_back(fmt::format("Bounds of size ({}, {}, {}) hold nothing", bounds.size.x, bounds.size.y,
                                     bounds.size.z));
    return faults;
}

}  // namespace Zorlo::Engine
