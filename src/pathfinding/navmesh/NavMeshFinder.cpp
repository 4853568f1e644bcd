/*
 * Walks one unit to its target over the navigation mesh. SetTarget decides whether the present
 * route still holds, and OnRun then either plans a route or takes one step per logic frame.
 * Planning tries the candidate routes in order until the mesh yields a usable path, then cuts its
 * corners into path parts that Move uses up from the front. Positions are held twice, as whole
 * centimetres for the route and as floats for the engine.
 */
#include "pathfinding/navmesh/NavMeshFinder.h"

#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <stdexcept>

#include "battle/flow/holders/LHolder.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "math/MathX.h"
#include "pathfinding/navmesh/NavMeshMgr.h"
#include "pathfinding/navmesh/NavMeshSource.h"

namespace Zorlo {

namespace {

/// A target that moves farther than this, in centimetres squared, is planned for afresh.
constexpr int64_t kFarTargetMoveSq = 40000;
/// And so is one that changes after this many battle frames.
constexpr int64_t kStaleTargetFrames = 30;
/// Centimetres per second to centimetres per logic frame.
constexpr int32_t kFramesPerSecond = 10;
/// Three blocked steps in a row give the route up.
constexpr int32_t kMostBlockedSteps = 2;

Engine::Vector3 Metres(const XVector3& pos) { return pos.ToEngineVector3(); }

}  // namespace

void NavMeshFinder::Setup(LHolder& holder, NavMeshMgr& manager, Handle<Engine::Collider> collider,
                          Handle<NavMeshSource> source) {
    m_holder = &holder;
    m_manager = &manager;
    m_moveStep = kDefaultMoveStep;
    m_navMeshPath = {};
    m_thisCollider = collider;
    m_source = source;
}

// Turns only about the vertical axis. A point straight above, below or at the unit leaves the
// rotation as it is, since a zero vector cannot be normalised.
void NavMeshFinder::FaceToward(const XVector3& pos) {
    Engine::Vector3 direction = Metres(pos) - m_myPosF;
    direction.y = 0;
    if (glm::length(direction) > 0)
        GetTransform().SetRotation(glm::quatLookAtLH(glm::normalize(direction), Engine::Vector3(0, 1, 0)));
}

void NavMeshFinder::SetMy(const XVector3& pos) {
    // Must come before the position changes: the heading is taken from the old m_myPosF to the new
    // point.
    FaceToward(pos);
    m_myPos = pos;
    m_myPosF = Metres(pos);
    GetTransform().SetPosition(m_myPosF);
}

void NavMeshFinder::SetMy(const XVector3& pos, int32_t radius) {
    m_myRadius = radius;
    m_myRadiusF = MathX::ConvertToEngineValueFromCM(radius);
    SetMy(pos);
}

// Whole-number division: 455 gives steps of 45, and a speed below 10 gives no movement.
void NavMeshFinder::SetMoveSpeed(int32_t moveSpeed) { m_moveStep = moveSpeed / kFramesPerSecond; }

void NavMeshFinder::SetStopDistance(int32_t distance) {
    m_stopDistance = distance;
    // Widened before multiplying, so that a long distance does not overflow 32 bits.
    m_sqrStopDistance = int64_t{distance} * distance;
}

// The comparison is strict. With the default distance of 4, a unit 3 away has arrived (9 < 16) and
// one exactly 4 away has not.
bool NavMeshFinder::IsArrived() const { return MathX::SqrDistance(m_targetPos, m_myPos) < m_sqrStopDistance; }

void NavMeshFinder::SetTarget(const XVector3& pos, int32_t radius) {
    if (pos == XVector3::undefined)
        throw std::invalid_argument("targetPos is XVector3.undefined");
    const int32_t frame = m_holder ? m_holder->GetBattleFrame() : 0;
    // The distance is measured from the target of the previous call: 200 cm keeps the route, 201
    // cm (40401) clears it. A target that creeps along never trips this test, so the frame count
    // renews the route instead. The 64-bit subtraction is needed because m_lastFrame starts at the
    // lowest int32_t.
    if (MathX::SqrDistance(pos, m_targetPos) > kFarTargetMoveSq ||
        int64_t{frame} - m_lastFrame > kStaleTargetFrames) {
        ClearPath();
        m_lastFrame = frame;
    }
    m_targetPos = pos;
    m_targetRadius = radius;
    m_targetPosF = Metres(pos);
}

void NavMeshFinder::OnRun() {
    m_isRuning = true;
    // Planning uses up the whole frame, so the first step falls in the next call.
    if (m_pathParts.empty())
        FindPath();
    else
        Move();
    if (IsArrived()) {
        FaceToward(m_targetPos);
        ClearPath();
    }
}

void NavMeshFinder::ClearPath() {
    m_corners.clear();
    NavMeshPools::Shared().pathParts.ReturnAll(m_pathParts);
    m_blocked = 0;
}

void NavMeshFinder::Suspend() {
    m_isRuning = false;
    ClearPath();
}

void NavMeshFinder::Stop() {
    if (m_source)
        m_source->IsEnable = false;
}

void NavMeshFinder::Close() {
    Stop();
    // Once the manager's OnDestroy has emptied Ins, there is no list left to leave.
    if (m_manager && NavMeshMgr::Ins == *m_manager)
        m_manager->RemoveFinder(*this);
    m_manager = nullptr;
}

void NavMeshFinder::FindPath() {
    ClearPath();
    const std::vector<XVector3> corners = Calculate(m_targetPos, m_targetRadius, m_stopDistance);
    m_corners.insert(m_corners.end(), corners.begin(), corners.end());
    // Each pair of neighbouring corners makes one part, so four corners give three. A failed
    // search returns the start alone and gives none, and the next OnRun searches again.
    for (size_t i = 0; i + 1 < corners.size(); ++i) {
        auto part = NavMeshPools::Shared().pathParts.Queue();
        part->Init(corners[i], corners[i + 1], m_moveStep);
        m_pathParts.push_back(std::move(part));
    }
}

void NavMeshFinder::Move() {
    NavMeshPathPart& part = *m_pathParts.front();
    // Peek leaves the index alone, so a blocked step is tried again from the same place in the
    // next frame.
    const XVector3 next = part.Peek();
    if (CheckBlocked(m_myPos, next)) {
        // The third block in a row clears the route. That also gives `part` back to the pool, so
        // it must not be used after this.
        if (++m_blocked > kMostBlockedSteps)
            ClearPath();
        return;
    }
    m_blocked = 0;
    SetMy(next);
    ++part.Index;
    if (part.IsFinished()) {
        NavMeshPools::Shared().pathParts.Return(std::move(m_pathParts.front()));
        m_pathParts.pop_front();
    }
}

// Looks at the stretch from one to two radii ahead, from both ends: with a radius of 0.5 m,
// between 0.5 m and 1 m. Only the direction of `to` counts, not its distance. Equal points have no
// direction and count as free.
bool NavMeshFinder::CheckBlocked(const XVector3& from, const XVector3& to) const {
    if (from == to || !m_manager)
        return false;
    const Engine::Vector3 start = Metres(from);
    const Engine::Vector3 ahead = glm::normalize(Metres(to) - start);
    const Engine::Ray forward(start + ahead * m_myRadiusF, ahead);
    const Engine::Ray backward(start + ahead * (2 * m_myRadiusF), -ahead);
    for (const Handle<NavMeshFinder>& other : m_manager->FinderList()) {
        if (!other || other == *this || !other->m_thisCollider)
            continue;
        const Engine::Collider& collider = *other->m_thisCollider;
        if (collider.Raycast(forward, m_myRadiusF) || collider.Raycast(backward, m_myRadiusF))
            return true;
    }
    return false;
}

std::vector<XVector3> NavMeshFinder::Calculate(const XVector3& pos, int32_t radius, int32_t stopDistance) {
    std::vector<XVector3> list;
    CalculateRoute(pos, radius, stopDistance, false, list);
    return list;
}

// Leaves the current corners and path parts alone, so it can be asked in the middle of a walk.
bool NavMeshFinder::CanArrive(const XVector3& pos) {
    constexpr int32_t kAnyRadius = 50;
    std::vector<XVector3> list;
    return CalculateRoute(pos, kAnyRadius, 0, true, list);
}

bool NavMeshFinder::CalculateRoute(const XVector3& pos, int32_t radius, int32_t stopDistance, bool complete,
                                   std::vector<XVector3>& list) {
    list.assign(1, m_myPos);
    auto routes = GetRoutes(pos, radius, stopDistance);
    const float height = m_manager ? m_manager->OffsetY() : 0;
    bool found = false;
    // The routes come sorted by straight distance, so the first one that passes is taken and
    // longer ones are not tried.
    for (const auto& route : routes) {
        Engine::Vector3 from = Metres(route->From), to = Metres(route->To);
        from.y = to.y = height;
        // A walk takes a path that stops short of its end and gets as near as the mesh allows; the question
        // whether a target can be reached takes only a path that gets there.
        if (!Engine::NavMesh::CalculatePath(from, to, NavMeshMgr::AreaMask, m_navMeshPath) ||
            (complete && m_navMeshPath.status != Engine::NavMeshPathStatus::Complete) ||
            CheckSingular(from, to, m_navMeshPath.corners))
            continue;
        for (const Engine::Vector3& corner : m_navMeshPath.corners)
            list.push_back(RoundToInt100(corner, true));
        found = true;
        break;
    }
    NavMeshPools::Shared().routes.ReturnAll(routes);
    return found;
}

// Rejects a path that backs away from the target along z; sideways detours along x do not count.
// Every corner behind the start adds its distance: going from z 0 to z 10 over corners at -0.4 and
// -0.8 sums to -1.2, beyond the limit of 1.
bool NavMeshFinder::CheckSingular(Engine::Vector3 from, Engine::Vector3 to,
                                  const std::vector<Engine::Vector3>& points) {
    constexpr float kMostDetour = 1.0f;
    float sum = 0;
    const bool ahead = from.z <= to.z;
    for (size_t i = 1; i < points.size(); ++i) {
        const float dz = points[i].z - from.z;
        sum += ahead ? std::min(0.0f, dz) : std::max(0.0f, dz);
    }
    m_back = sum;
    return ahead ? sum < -kMostDetour : sum > kMostDetour;
}

std::string NavMeshFinder::GetString() const {
    std::string text = fmt::format("{}[M({})T({})", ID, m_myPos.ToString(), m_targetPos.ToString());
    for (size_t i = 0; i < m_corners.size(); ++i)
        text += fmt::format("C{}({})", i, m_corners[i].ToString());
    return text + "]";
}

}  // namespace Zorlo
