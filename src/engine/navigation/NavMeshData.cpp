/*
 * Holds one built navigation mesh, replaces it when a new build succeeds, and answers position,
 * path and edge queries from it. Update builds on the calling thread; UpdateAsync builds on
 * another and returns an operation that must be polled through keepWaiting, which is where the
 * result gets installed. The worker therefore never touches the mesh that queries are reading.
 * Until a first build is installed, queries find nothing.
 */
#include "engine/navigation/NavMeshData.h"

#include <glm/geometric.hpp>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include "engine/navigation/NavMeshBuild.h"

namespace Zorlo::Engine {

namespace {

/// Path ends are looked for this far from the given points, in metres across and up or down.
constexpr float kPathEndReach[3] = {0.25f, 1.0f, 0.25f};
constexpr int kMostPathPolygons = 512;
constexpr int kMostCorners = 256;

// Build gives each polygon the flags 1 << area, so the mask's low 16 bits serve directly as
// include flags. A mask of 5 admits areas 0 and 2, and -1 admits all sixteen.
dtQueryFilter FilterOf(int32_t areaMask) {
    dtQueryFilter filter;
    filter.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
    filter.setExcludeFlags(0);
    return filter;
}

Vector3 ToVector(const float* v) { return {v[0], v[1], v[2]}; }

}  // namespace

// Destroying an operation that is still running blocks until its build has ended.
NavMeshBuildOperation::~NavMeshBuildOperation() {
    if (m_result.valid())
        m_result.wait();
}

bool NavMeshBuildOperation::keepWaiting() {
    if (m_isDone)
        return false;
    // A wait of zero seconds only asks whether the build has finished, so polling does not block.
    if (m_result.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return true;
    // From here on later calls return at the top, which matters because get() empties the future
    // and may be called only once.
    m_isDone = true;
    std::unique_ptr<Navigation::BuiltMesh> built = m_result.get();
    m_succeeded = built != nullptr;
    // The operation does not keep its target alive. If that is gone the new mesh is dropped,
    // though the build still counts as succeeded.
    if (const auto target = m_target.lock(); target && built)
        target->Install(std::move(built));
    return false;
}

NavMeshData::NavMeshData() = default;
NavMeshData::~NavMeshData() = default;

bool NavMeshData::Update(const NavMeshBuildSettings& settings, std::span<const NavMeshBuildSource> sources,
                         const NavMeshBounds& bounds) {
    std::unique_ptr<Navigation::BuiltMesh> built =
        Navigation::Build(Navigation::Collect(settings, sources, bounds));
    // A failed build leaves the earlier mesh in place.
    if (!built)
        return false;
    Install(std::move(built));
    return true;
}

std::shared_ptr<NavMeshBuildOperation> NavMeshData::UpdateAsync(const NavMeshBuildSettings& settings,
                                                                std::span<const NavMeshBuildSource> sources,
                                                                const NavMeshBounds& bounds) {
    auto operation = std::make_shared<NavMeshBuildOperation>();
    operation->m_target = weak_from_this();
    // Collect runs in the capture, on the calling thread, so the sources need to live only until
    // this call returns. The worker sees just its own copy.
    operation->m_result = std::async(
        std::launch::async,
        [input = Navigation::Collect(settings, sources, bounds)] { return Navigation::Build(input); });
    return operation;
}

void NavMeshData::Install(std::unique_ptr<Navigation::BuiltMesh> built) { m_built = std::move(built); }

bool NavMeshData::SamplePosition(Vector3 position, NavMeshHit& hit, float maxDistance,
                                 int32_t areaMask) const {
    hit = {};
    if (!m_built || !(maxDistance >= 0))
        return false;
    const dtQueryFilter filter = FilterOf(areaMask);
    const float reach[3] = {maxDistance, maxDistance, maxDistance};
    dtPolyRef ref = 0;
    float nearest[3];
    if (dtStatusFailed(m_built->query->findNearestPoly(&position.x, reach, &filter, &ref, nearest)) ||
        ref == 0)
        return false;
    const float distance = glm::distance(position, ToVector(nearest));
    // The search covers a box, whose corners lie farther off than its sides: with a `maxDistance`
    // of 2 a corner is 3.46 away. This check narrows the box to a ball.
    if (distance > maxDistance)
        return false;
    hit = {ToVector(nearest), distance, true};
    return true;
}

bool NavMeshData::CalculatePath(Vector3 from, Vector3 to, int32_t areaMask, NavMeshPath& path) const {
    path.ClearCorners();
    if (!m_built)
        return false;
    const dtNavMeshQuery& query = *m_built->query;
    const dtQueryFilter filter = FilterOf(areaMask);
    dtPolyRef startRef = 0, endRef = 0;
    float start[3], end[3];
    if (dtStatusFailed(query.findNearestPoly(&from.x, kPathEndReach, &filter, &startRef, start)) ||
        !startRef || dtStatusFailed(query.findNearestPoly(&to.x, kPathEndReach, &filter, &endRef, end)) ||
        !endRef)
        return false;

    dtPolyRef polys[kMostPathPolygons];
    int polyCount = 0;
    const dtStatus status =
        query.findPath(startRef, endRef, start, end, &filter, polys, &polyCount, kMostPathPolygons);
    if (dtStatusFailed(status) || polyCount == 0)
        return false;
    // When the end cannot be reached, findPath still succeeds with a route to the polygon nearest
    // to it. The last polygon tells the two cases apart, and the end is then moved onto that
    // polygon so that the corners stop on reachable ground.
    const bool complete = polys[polyCount - 1] == endRef && !(status & DT_PARTIAL_RESULT);
    if (!complete)
        query.closestPointOnPoly(polys[polyCount - 1], end, end, nullptr);

    float corners[kMostCorners * 3];
    int cornerCount = 0;
    if (dtStatusFailed(query.findStraightPath(start, end, polys, polyCount, corners, nullptr, nullptr,
                                              &cornerCount, kMostCorners)) ||
        cornerCount == 0)
        return false;
    for (int i = 0; i < cornerCount; ++i)
        path.corners.push_back(ToVector(corners + 3 * i));
    path.status = complete ? NavMeshPathStatus::Complete : NavMeshPathStatus::Partial;
    return true;
}

std::vector<NavMeshData::Edge> NavMeshData::Edges() const {
    std::vector<Edge> edges;
    if (!m_built)
        return edges;
    const dtNavMesh& mesh = *m_built->mesh;
    for (int t = 0; t < mesh.getMaxTiles(); ++t) {
        const dtMeshTile* tile = mesh.getTile(t);
        // A tile slot without a header is empty.
        if (!tile || !tile->header)
            continue;
        for (int p = 0; p < tile->header->polyCount; ++p) {
            const dtPoly& poly = tile->polys[p];
            if (poly.getType() != DT_POLYTYPE_GROUND)
                continue;
            for (int j = 0; j < poly.vertCount; ++j) {
                const float* a = &tile->verts[poly.verts[j] * 3];
                // The remainder joins the last corner to the first. A side shared by two polygons
                // is listed once for each.
                const float* b = &tile->verts[poly.verts[(j + 1) % poly.vertCount] * 3];
                edges.push_back({ToVector(a), ToVector(b)});
            }
        }
    }
    return edges;
}

}  // namespace Zorlo::Engine
