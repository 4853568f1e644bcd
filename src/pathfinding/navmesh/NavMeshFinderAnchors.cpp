/*
 * Picks the points between which a route may run. GetRoutes collects anchors around the unit and
 * around its target, pairs each with each and sorts the pairs by length for the route search. A
 * target inside the field gets a ring of anchors; one beyond an edge gets a row of them, set off
 * from it along z. Either way an anchor counts only if it lies on the mesh, and the search widens
 * step by step until one does.
 */
#include "engine/navigation/NavMesh.h"
#include "framework/core/containers/StableSort.h"
#include "math/MathX.h"
#include "pathfinding/navmesh/NavMeshFinder.h"
#include "pathfinding/navmesh/NavMeshMgr.h"

namespace Zorlo {

namespace {

/// The eight directions round a point, from -x and on toward +z, each with whether it is a diagonal.
constexpr XVector3 kDirections[8] = {{-1, 0, 0}, {-1, 0, 1}, {0, 0, 1},  {1, 0, 1},
                                     {1, 0, 0},  {1, 0, -1}, {0, 0, -1}, {-1, 0, -1}};
constexpr float kDiagonal = 1.414f;
// With ten centimetres a try, a ring of radius 50 is searched out to 240.
constexpr int32_t kSphereTries = 20;
constexpr int32_t kEdgeRounds = 10;
/// Anchors step outward by this much when a try finds no ground, in centimetres.
constexpr int32_t kWidening = 10;
/// Edge anchors stand this far apart.
constexpr int32_t kEdgeSpacing = 50;
/// Anchors lie on the mesh itself.
constexpr float kAnchorReach = 0.001f;

}  // namespace

std::vector<std::unique_ptr<NavMeshRoute>> NavMeshFinder::GetRoutes(const XVector3& pos, int32_t radius,
                                                                    int32_t stopDistance) {
    NavMeshPools& pools = NavMeshPools::Shared();
    // The anchors of the last search stay in the member lists until here, when they go back to the
    // pools before the lists are refilled.
    pools.anchors.ReturnAll(m_myAnchorList);
    pools.anchors.ReturnAll(m_targetAnchorList);
    // Only the unit's own anchors are tested for other finders in the way; the target's need just
    // the mesh.
    GetAnchorsSphere(m_myAnchorList, m_myPos, m_myRadius, true);
    const NavMeshQuadrant quadrant = m_manager ? m_manager->CheckQuadrant(pos) : NavMeshQuadrant::Zero;
    if (quadrant != NavMeshQuadrant::Zero)
        GetAnchorsEdge(m_targetAnchorList, pos, quadrant, stopDistance);
    else
        GetAnchorsSphere(m_targetAnchorList, pos, radius, false);

    std::vector<std::unique_ptr<NavMeshRoute>> routes;
    // Two full rings of eight make 64 routes. If either list is empty there is no route at all.
    for (const auto& mine : m_myAnchorList) {
        for (const auto& theirs : m_targetAnchorList) {
            auto route = pools.routes.Queue();
            route->Init(mine->Pos, theirs->Pos);
            routes.push_back(std::move(route));
        }
    }
    // A stable sort keeps routes of equal length in the order of their anchors, so the choice
    // between them does not vary.
    StableSort(routes, [](const std::unique_ptr<NavMeshRoute>& a, const std::unique_ptr<NavMeshRoute>& b) {
        if (!a || !b)
            return !a && b;
        return a->SqrMagnitude < b->SqrMagnitude;
    });
    return routes;
}

bool NavMeshFinder::CheckAnchor(const XVector3& pos) const {
    Engine::Vector3 point = pos.ToEngineVector3();
    // The point's own height is replaced by the mesh's, since the tiny reach would otherwise miss
    // the ground.
    point.y = m_manager ? m_manager->OffsetY() : 0;
    Engine::NavMeshHit hit;
    return Engine::NavMesh::SamplePosition(point, hit, kAnchorReach, NavMeshMgr::AreaMask);
}

void NavMeshFinder::GetAnchorsSphere(std::vector<std::unique_ptr<NavMeshAnchor>>& anchors,
                                     const XVector3& pos, int32_t radius, bool isCheckBlocked) const {
    for (size_t d = 0; d < std::size(kDirections); ++d) {
        const XVector3 direction = kDirections[d];
        // The odd entries of kDirections are the diagonals.
        const bool diagonal = d % 2 == 1;
        int32_t reach = radius;
        for (int32_t attempt = 0; attempt < kSphereTries; ++attempt, reach += kWidening) {
            XVector3 offset = direction * reach;
            // Shortens both parts so that a diagonal anchor lies about as far out as a straight
            // one: a reach of 100 gives 70 on each axis, cut to whole centimetres.
            if (diagonal)
                offset = {static_cast<int32_t>(static_cast<float>(offset.x) / kDiagonal), 0,
                          static_cast<int32_t>(static_cast<float>(offset.z) / kDiagonal)};
            const XVector3 point = pos + offset;
            // The blocked test depends on the direction and not on the reach, so stepping farther
            // out would not help and the direction is dropped.
            if (isCheckBlocked && CheckBlocked(pos, point))
                break;
            if (CheckAnchor(point)) {
                auto anchor = NavMeshPools::Shared().anchors.Queue();
                anchor->Pos = point;
                anchor->ID = 1;
                anchors.push_back(std::move(anchor));
                break;
            }
        }
    }
}

void NavMeshFinder::GetAnchorsEdge(std::vector<std::unique_ptr<NavMeshAnchor>>& anchors, const XVector3& pos,
                                   NavMeshQuadrant quadrant, int32_t stopDistance) const {
    if (!m_manager)
        return;
    const NavMeshMgr& m = *m_manager;
    XVector3 first, last;
    int32_t count = 0;
    switch (quadrant) {
        case NavMeshQuadrant::Forward:
            first = m.EdgeB1, last = m.EdgeB2, count = std::abs(m.EdgeB1.x - m.EdgeB2.x) / kEdgeSpacing;
            break;
        case NavMeshQuadrant::Right:
            first = m.EdgeB2, last = m.EdgeA2, count = std::abs(m.EdgeB2.z - m.EdgeA2.z) / kEdgeSpacing;
            break;
        case NavMeshQuadrant::Back:
            first = m.EdgeA1, last = m.EdgeA2, count = std::abs(m.EdgeA1.x - m.EdgeA2.x) / kEdgeSpacing;
            break;
        case NavMeshQuadrant::Left:
            first = m.EdgeB1, last = m.EdgeA1, count = std::abs(m.EdgeB1.z - m.EdgeA1.z) / kEdgeSpacing;
            break;
        default: return;  // The corners beyond the field have no edge.
    }
    // Without a stop distance the row is measured from the edge line itself.
    if (stopDistance <= 0)
        stopDistance = std::abs(first.z - pos.z);
    stopDistance -= 2 * m_myRadius;

    int32_t id = 0;
    for (int32_t round = 0; round < kEdgeRounds; ++round, stopDistance += kWidening) {
        bool found = false;
        // The ends of the edge are left out: an edge of 1000 has a count of 20 and gives 19
        // points.
        for (int32_t j = 1; j < count; ++j) {
            XVector3 point = XVector3::Lerp(first, last, static_cast<float>(j) / static_cast<float>(count));
            // Replaces the interpolated z, so the row lies toward z 0 from the target. For a
            // target at 1200, a stop distance of 500 and a unit radius of 50, the row is at 1200 -
            // 400 = 800, and the next round tries 790.
            point.z = pos.z <= 0 ? pos.z + stopDistance : pos.z - stopDistance;
            if (!CheckAnchor(point))
                continue;
            auto anchor = NavMeshPools::Shared().anchors.Queue();
            anchor->Pos = point;
            anchor->ID = ++id;
            anchors.push_back(std::move(anchor));
            found = true;
        }
        // The first round with any ground ends the search, so all anchors of a row share one z.
        if (found)
            return;
    }
}

}  // namespace Zorlo
