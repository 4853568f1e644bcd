/*
 * Keeps one process-wide list of navigation meshes, created on first use, and passes each query
 * along it in order. Adding gives an id that removal later takes. Entries without data can be
 * registered, and the queries skip them.
 */
#include "engine/navigation/NavMesh.h"

#include <algorithm>

namespace Zorlo::Engine::NavMesh {

namespace {

struct Registered {
    int32_t id;
    std::shared_ptr<NavMeshData> data;
};

struct Registry {
    std::vector<Registered> meshes;
    int32_t lastId = 0;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

int32_t AddNavMeshData(std::shared_ptr<NavMeshData> data) {
    Registry& registry = TheRegistry();
    // Ids count up from 1 and are not given out again after a removal, so an old id cannot hit a
    // newer mesh.
    const int32_t id = ++registry.lastId;
    registry.meshes.push_back({id, std::move(data)});
    return id;
}

void RemoveNavMeshData(int32_t id) {
    std::erase_if(TheRegistry().meshes, [id](const Registered& entry) { return entry.id == id; });
}

bool SamplePosition(Vector3 position, NavMeshHit& hit, float maxDistance, int32_t areaMask) {
    hit = {};
    // The first mesh to find a point answers, even if a later one has a nearer point.
    for (const Registered& entry : TheRegistry().meshes)
        if (entry.data && entry.data->SamplePosition(position, hit, maxDistance, areaMask))
            return true;
    return false;
}

bool CalculatePath(Vector3 from, Vector3 to, int32_t areaMask, NavMeshPath& path) {
    path.ClearCorners();
    NavMeshPath candidate;
    for (const Registered& entry : TheRegistry().meshes) {
        if (!entry.data || !entry.data->CalculatePath(from, to, areaMask, candidate))
            continue;
        if (candidate.status == NavMeshPathStatus::Complete) {
            path = std::move(candidate);
            return true;
        }
        // Only the first partial path is kept. It is copied, as the search goes on for a complete
        // one.
        if (path.status == NavMeshPathStatus::Invalid)
            path = candidate;
    }
    return path.status != NavMeshPathStatus::Invalid;
}

std::vector<NavMeshData::Edge> Edges() {
    std::vector<NavMeshData::Edge> edges;
    for (const Registered& entry : TheRegistry().meshes) {
        if (!entry.data)
            continue;
        const auto more = entry.data->Edges();
        edges.insert(edges.end(), more.begin(), more.end());
    }
    return edges;
}

}  // namespace Zorlo::Engine::NavMesh
