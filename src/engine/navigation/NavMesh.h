/// The navigation meshes that the world walks on. Meshes are registered here, and queries go over all of
/// them in the order in which they were added. Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "engine/navigation/NavMeshData.h"

namespace Zorlo::Engine::NavMesh {

/// A positive id for the mesh; the mesh stays registered until it is removed.
int32_t AddNavMeshData(std::shared_ptr<NavMeshData> data);
/// Unknown ids are ignored.
void RemoveNavMeshData(int32_t id);

bool SamplePosition(Vector3 position, NavMeshHit& hit, float maxDistance, int32_t areaMask);
/// The first mesh that has a complete path answers; else the first that has any.
bool CalculatePath(Vector3 from, Vector3 to, int32_t areaMask, NavMeshPath& path);
/// The polygon sides of every registered mesh.
std::vector<NavMeshData::Edge> Edges();

}  // namespace Zorlo::Engine::NavMesh
