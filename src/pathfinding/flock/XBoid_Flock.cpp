/*
 * Moves a boid in one of two ways: FlockIt blends distance, heading and cohesion over the
 * flockmates in view, and DoFollow trails a leader or, without one, seeks the goal. SeeFriends
 * gathers the flockmates, their count and the nearest one, and the three flocking rules read those
 * results, so it has to run before them. Both ways save the old position and velocity before
 * changing them, and ComputeRPY derives the roll from that difference.
 */
#include "pathfinding/flock/XBoid_Flock.h"

#include <cmath>

#include "battle/flow/holders/LogicCoreWidget.h"
#include "battle/flow/holders/RootHolder.h"
#include "battle/units/objects/LFightObject.h"
#include "math/CLibrary.h"
#include "pathfinding/PathFindMgr.h"
#include "pathfinding/flock/BoidVector.h"
#include "pathfinding/flock/XFlockConst.h"

namespace Zorlo {

using namespace BoidVector;

bool XBoid_Flock::OwnerMoves(const XBoid& boid) const {
    // A boid without an owner counts as standing still.
    return boid.GetOwner() && boid.GetOwner()->IsMoving();
}

void XBoid_Flock::FlockIt(int32_t /*flock_id*/, XBoid* first_boid, float deltaTime) {
    if (!OwnerMoves(*this))
        return;
    m_oldPos = m_pos;
    m_oldVel = m_vel;
    SeeFriends(first_boid);
    // With nobody in view the velocity stays as it was, and the boid drifts on with it.
    if (m_num_flockmates_seen > 0) {
        const Float3 change = Add(Add(KeepDistance(), MatchHeading()), SteerToCenter());
        // Two limits apply in turn: first on how much the velocity may change in one step, then on
        // the resulting speed.
        m_vel = ClampMagnitude(Add(m_vel, ClampMagnitude(change, XFlockConst::MaxChanges)),
                               XFlockConst::MaxSpeed);
    }
    // The grid's extents over its cell length, in the grid's cells as if they were metres.
    const PathFindMgr& grid = m_holder->Core().PathFindMgr();
    const auto boundX = static_cast<float>(grid.Size().x / grid.gridLength());
    const auto boundZ = static_cast<float>(grid.Size().z / grid.gridLength());
    m_pos = {std::clamp(m_pos.x, -boundX, boundX), 0, std::clamp(m_pos.z, -boundZ, boundZ)};
    m_pos = Add(m_pos, m_vel.Times(deltaTime));
}

void XBoid_Flock::DoFollow(float deltaTime) {
    // A boid that leads itself must seek the goal, or it would try to follow its own position.
    const bool isLeader = !m_leader || m_leader == this;
    // followLeader calls the separation overridden below, which walks from m_firstBoid. SeeFriends
    // or OnRun must have set that pointer, or no flockmate is kept at a distance.
    m_steering = isLeader ? seek(m_finalPos, m_finalMinDist) : followLeader(*m_leader);
    m_steering = truncate(m_steering, MAX_FORCE).DividedBy(kFollowerMass);
    m_oldVel = m_vel;
    m_oldPos = m_pos;
    m_vel = truncate(Add(m_vel, m_steering), MAX_VELOCITY);
    m_pos = Add(m_pos, m_vel.Times(deltaTime));
}

void XBoid_Flock::SeeFriends(XBoid* first_boid) {
    // Everything from the last look is reset first, so no pointer to a flockmate that has since
    // left is read again.
    m_num_flockmates_seen = 0;
    m_nearest_flockmate = nullptr;
    m_dist_to_nearest_flockmate = XFlockConst::INFINITY_DISTANCE;
    m_seekFriends.fill(nullptr);
    m_firstBoid = first_boid;
    // The walk stops once enough friends are seen, so the nearest is the nearest of those, not
    // always of the whole flock. Max_Friends_Visible must not exceed the size of m_seekFriends,
    // which the count indexes.
    for (XBoid* member = first_boid; member && m_num_flockmates_seen < Max_Friends_Visible;
         member = member->GetNext().get()) {
        if (member == this)
            continue;
        const float distance = Distance(member->GetPos(), m_pos);
        if (distance > m_perception_range)
            continue;
        m_seekFriends[static_cast<size_t>(m_num_flockmates_seen++)] = member;
        // On equal distances the earlier member in the list stays the nearest.
        if (distance < m_dist_to_nearest_flockmate) {
            m_dist_to_nearest_flockmate = distance;
            m_nearest_flockmate = member;
        }
    }
}

// The pull grows with the distance, between the least and the most urgency; inside the separation distance it
// pushes away, and at exactly that distance there is none.
Float3 XBoid_Flock::KeepDistance() const {
    if (!m_nearest_flockmate)
        return {};
    // At half the separation distance the ratio is 0.5 and at twice that distance 2, before the
    // clamp to the urgency limits.
    const float ratio = std::clamp(m_dist_to_nearest_flockmate / XFlockConst::SeparationDist,
                                   XFlockConst::MinUrgency, XFlockConst::MaxUrgency);
    const Float3 toNearest = Sub(m_nearest_flockmate->GetPos(), m_pos).normalized();
    if (m_dist_to_nearest_flockmate < XFlockConst::SeparationDist)
        return toNearest.Times(-ratio);
    if (m_dist_to_nearest_flockmate > XFlockConst::SeparationDist)
        return toNearest.Times(ratio);
    return {};
}

Float3 XBoid_Flock::MatchHeading() const {
    if (!m_nearest_flockmate)
        return {};
    // Takes the heading of the nearest flockmate only, and not its speed: the result has the
    // length MinUrgency.
    return m_nearest_flockmate->GetVel().normalized().Times(XFlockConst::MinUrgency);
}

Float3 XBoid_Flock::SteerToCenter() const {
    if (m_num_flockmates_seen == 0)
        return {};
    Float3 centre;
    for (int32_t i = 0; i < m_num_flockmates_seen; ++i)
        centre = Add(centre, m_seekFriends[static_cast<size_t>(i)]->GetPos());
    // The plain average of the positions seen: friends at x = 2 and x = 4 give a centre at 3. The
    // early return above keeps the count from being 0 here.
    centre = centre.DividedBy(static_cast<float>(m_num_flockmates_seen));
    return Sub(centre, m_pos).normalized().Times(XFlockConst::MinUrgency);
}

// The count includes this boid itself when it moves, hence one less.
Float3 XBoid_Flock::separation() const {
    Float3 away;
    int32_t neighborCount = 0;
    for (const XBoid* member = m_firstBoid; member; member = member->GetNext().get()) {
        // The leader is left out because followLeader already handles the distance to it; units
        // that stand still do not push either.
        if (member == m_leader || !OwnerMoves(*member))
            continue;
        if (member == this) {
            ++neighborCount;
            continue;
        }
        if (Distance(member->GetPos(), m_pos) < XFlockConst::SeparationDist) {
            away = Add(away, Sub(member->GetPos(), m_pos));
            ++neighborCount;
        }
    }
    // A moving boid with two close neighbours counts 3 and divides by 2: offsets of 1 and 2 along
    // x average 1.5 and become -1.5. Unlike the base version the result is not normalized, so its
    // strength follows the average offset.
    if (neighborCount >= 2)
        away = Negate(away.DividedBy(static_cast<float>(neighborCount - 1)));
    return away.Times(kSeparationScale);
}

Float3 XBoid_Flock::ComputeRPY() const {
    const Float3 change = Sub(m_vel, m_oldVel);
    const float speed = m_vel.magnitude();
    // Measured from the z axis toward x, so moving along +z gives 0. A boid at rest has no heading
    // and keeps the yaw and pitch held in m_ang, which also avoids dividing by a zero speed.
    const float yaw =
        speed > 0
            ? static_cast<float>(CLibrary::Atan2(static_cast<double>(m_vel.x), static_cast<double>(m_vel.z)))
            : m_ang.z;
    const float pitch =
        speed > 0 ? static_cast<float>(CLibrary::Asin(static_cast<double>(m_vel.y / speed))) : m_ang.y;
    // Leans by the sideways part of the last velocity change, so it relies on m_oldVel from the
    // latest step.
    const float roll = static_cast<float>(
        CLibrary::Atan2(static_cast<double>(change.x), static_cast<double>(XFlockConst::GRAVITY)));
    return {roll, pitch, yaw};
}

}  // namespace Zorlo
