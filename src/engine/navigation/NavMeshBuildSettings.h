/// How a navigation mesh is cut from its sources: the walker it is made for and the size of its voxels.
#pragma once

#include <string>
#include <vector>

#include "engine/navigation/NavMeshBuildSource.h"

namespace Zorlo::Engine {

struct NavMeshBuildSettings {
    /// The walker, in metres and degrees: ground is kept at least its radius from an edge, needs its height
    /// of free room above, and links to ground at most its climb higher or lower.
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentClimb = 0.75f;
    float agentSlope = 45.0f;
    /// The width of a voxel; a third of the walker's radius unless overridden. Voxels are half as high.
    float voxelSize = 0.1667f;
    bool overrideVoxelSize = false;
    /// Voxels along a side of one tile; 256 unless overridden.
    int32_t tileSize = 256;
    bool overrideTileSize = false;
    /// Islands of ground smaller than this, in square metres, are dropped.
    float minRegionArea = 2.0f;

    float VoxelWidth() const;
    float VoxelHeight() const { return VoxelWidth() / 2; }
    int32_t TileVoxels() const;

    /// What is wrong with these settings for a build of those bounds, a line for each fault; empty when
    /// nothing is.
    std::vector<std::string> ValidationReport(const NavMeshBounds& bounds) const;
};

}  // namespace Zorlo::Engine
