/// A unit's walker on the navigation mesh. It plans a route between anchor points around itself and around
/// its target, turns the mesh path's corners into centimetre way points and walks them a fixed step per
/// logic frame. Its own collider and source make it an obstacle to the other finders.
///
/// All of this is presentation-side float work: none of it is part of a battle's deterministic state.
#pragma once

#include <cstdint>
#include <deque>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/navigation/NavMeshPath.h"
#include "engine/scene/Component.h"
#include "math/XVector3.h"
#include "pathfinding/navmesh/NavMeshPool.h"

namespace Zorlo {

namespace Engine {
class Collider;
}
class LHolder;
class NavMeshMgr;
class NavMeshSource;

class NavMeshFinder final : public Engine::Component {
public:
    /// Centimetres per logic frame until a speed is given.
    static constexpr int32_t kDefaultMoveStep = 45;

    void Setup(LHolder& holder, NavMeshMgr& manager, Handle<Engine::Collider> collider,
               Handle<NavMeshSource> source);

    void SetMy(const XVector3& pos);
    void SetMy(const XVector3& pos, int32_t radius);
    /// Centimetres per second.
    void SetMoveSpeed(int32_t moveSpeed);
    void SetStopDistance(int32_t distance);
    /// Throws ArgumentError for the undefined position. A target that moves far, or a while after the last
    /// such change, clears the route.
    void SetTarget(const XVector3& pos, int32_t radius);

    /// One logic frame: plans a route when it has none, else takes a step along it.
    void OnRun();
    bool IsArrived() const;
    /// Whether a route to there exists now.
    bool CanArrive(const XVector3& pos);

    void Suspend();
    /// Its source leaves the mesh.
    void Stop();
    /// It leaves the manager.
    void Close();
    void ClearPath();

    const XVector3& MyPos() const { return m_myPos; }
    int32_t MyRadius() const { return m_myRadius; }
    const XVector3& TargetPos() const { return m_targetPos; }
    int32_t TargetRadius() const { return m_targetRadius; }
    const std::vector<XVector3>& Corners() const { return m_corners; }
    size_t PathPartCount() const { return m_pathParts.size(); }
    bool IsRuning() const { return m_isRuning; }
    int32_t MoveStep() const { return m_moveStep; }
    float Back() const { return m_back; }
    const Handle<Engine::Collider>& Collider() const { return m_thisCollider; }
    const Handle<NavMeshSource>& Source() const { return m_source; }

    uint64_t ID = 0;
    int32_t UnitId = 0;

    // The steps of a route search, open for tests.

    void FindPath();
    void Move();
    /// The start, then the corners of the first route that the mesh can walk; the start alone when none can.
    std::vector<XVector3> Calculate(const XVector3& pos, int32_t radius, int32_t stopDistance);
    bool CheckBlocked(const XVector3& from, const XVector3& to) const;
    bool CheckSingular(Engine::Vector3 from, Engine::Vector3 to, const std::vector<Engine::Vector3>& points);
    std::vector<std::unique_ptr<NavMeshRoute>> GetRoutes(const XVector3& pos, int32_t radius,
                                                         int32_t stopDistance);
    void GetAnchorsSphere(std::vector<std::unique_ptr<NavMeshAnchor>>& anchors, const XVector3& pos,
                          int32_t radius, bool isCheckBlocked) const;
    void GetAnchorsEdge(std::vector<std::unique_ptr<NavMeshAnchor>>& anchors, const XVector3& pos,
                        NavMeshQuadrant quadrant, int32_t stopDistance) const;

    /// "id[M(my position)T(target)C0(corner)...]", for the route log.
    std::string GetString() const;

private:
    /// True with a route, whose corners then follow the start in `list`; with `complete` only a path that
    /// reaches its end is one.
    bool CalculateRoute(const XVector3& pos, int32_t radius, int32_t stopDistance, bool complete,
                        std::vector<XVector3>& list);
    bool CheckAnchor(const XVector3& pos) const;
    void FaceToward(const XVector3& pos);

    LHolder* m_holder = nullptr;
    NavMeshMgr* m_manager = nullptr;
    Engine::Vector3 m_myPosF{0};
    XVector3 m_myPos;
    int32_t m_myRadius = 0;
    float m_myRadiusF = 0;
    Engine::Vector3 m_targetPosF{0};
    XVector3 m_targetPos = XVector3::undefined;
    int32_t m_targetRadius = 0;
    int32_t m_stopDistance = 4;
    int64_t m_sqrStopDistance = 16;
    float m_back = 0;
    std::deque<std::unique_ptr<NavMeshPathPart>> m_pathParts;
    Engine::NavMeshPath m_navMeshPath;
    Handle<NavMeshSource> m_source;
    Handle<Engine::Collider> m_thisCollider;
    int32_t m_moveStep = kDefaultMoveStep;
    int32_t m_blocked = 0;
    std::vector<XVector3> m_corners;
    bool m_isRuning = false;
    int32_t m_lastFrame = std::numeric_limits<int32_t>::min();
    std::vector<std::unique_ptr<NavMeshAnchor>> m_myAnchorList;
    std::vector<std::unique_ptr<NavMeshAnchor>> m_targetAnchorList;
};

}  // namespace Zorlo
