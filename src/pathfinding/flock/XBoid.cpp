/*
 * Steers one unit by summing forces into a change of velocity, capping the result and moving the
 * position by it. The forces read the positions and velocities of flockmates, which are reached
 * through a linked list that starts at m_firstBoid. OnRun refreshes that pointer before it asks
 * for separation. In the list the forward pointers own and the backward ones do not, so neighbours
 * never keep each other alive in a cycle.
 */
#include "pathfinding/flock/XBoid.h"

#include "battle/flow/holders/LogicCoreWidget.h"
#include "battle/flow/holders/RootHolder.h"
#include "math/MathX.h"
#include "math/XVector3.h"
#include "pathfinding/PathFindMgr.h"
#include "pathfinding/flock/BoidVector.h"
#include "pathfinding/flock/XFlock.h"
#include "pathfinding/flock/XFlockMgr.h"

namespace Zorlo {

using namespace BoidVector;

thread_local float XBoid::NORMAL_VELOCITY = XBoid::kStartNormalVelocity;
thread_local float XBoid::MAX_SEPARATION = XBoid::kStartMaxSeparation;

namespace {

constexpr float kPi = 3.1415927f;
/// What a unit queueing behind another keeps of its velocity.
constexpr float kQueueBrake = 0.3f;
/// The slowing radius of a follower behind its leader.
constexpr float kFollowSlowingRadius = 5.0f;

Float3 OnGround(const Float3& v) { return {v.x, 0, v.z}; }

}  // namespace

// Only the current position and velocity are flattened to the ground; the old ones and the speed
// keep the height they were given.
XBoid::XBoid(RootHolder& holder, int32_t key, const Float3& position, const Float3& velocity,
             const Float3& orient)
    : m_holder(&holder),
      m_boidKey(key),
      m_pos(OnGround(position)),
      m_vel(OnGround(velocity)),
      m_ang(orient),
      m_oldPos(position),
      m_oldVel(velocity),
      m_speed(velocity.magnitude()) {}

void XBoid::Init(int32_t flockId, LFightObject* obj, const Float3& finalPos, float maxVel, float bodyRadius) {
    m_flockId = flockId;
    m_ownerObj = obj;
    m_finalPos = finalPos;
    m_maxSpeedVal = maxVel;
    m_finalMinDist = 5.0f;
    NORMAL_VELOCITY = maxVel;
    MAX_SEPARATION = bodyRadius;
    m_radius = bodyRadius;
    // The mass is the area of the body's circle: a radius of 0.5 gives about 0.785.
    m_mass = kPi * bodyRadius * bodyRadius;
}

void XBoid::SetFinalPos(const Float3& finalPos, float minDist) {
    m_finalPos = finalPos;
    m_finalMinDist = minDist;
}

void XBoid::OnRun(int32_t flockId, float deltaTime) {
    LogicCoreWidget& core = m_holder->Core();
    m_firstBoid = core.FlockMgr()->GetFlock(flockId).GetFirstMember().get();

    m_steering = seek(m_finalPos, m_finalMinDist);
    m_avoidance = collisionAvoidance();
    m_steering = Add(Add(m_steering, m_avoidance), separation());

    m_oldVel = m_vel;
    m_oldPos = m_pos;
    // seek has already subtracted the current velocity, so adding the steering leaves the wanted
    // velocity plus the separation, and the cap then applies to that sum. The change is not scaled
    // by `deltaTime`; only the move is.
    m_vel = truncate(Add(m_vel, m_steering), NORMAL_VELOCITY);
    m_pos = Add(m_pos, m_vel.Times(deltaTime));
    // The battle's centimetres decide where a unit may be.
    m_pos = core.PathFindMgr().WorldBound(XVector3(m_pos)).ToEngineVector3();
}

void XBoid::Destroy() {
    // A flock id of 0 means no flock was joined. If the manager no longer knows the flock, the
    // boid still has to join its neighbours to each other itself, before its own links are cleared
    // below. Clearing m_holder makes a second call skip this block.
    if (m_holder && m_flockId != 0) {
        if (XFlockMgr* flocks = m_holder->Core().FlockMgr(); flocks && flocks->HasFlock(m_flockId))
            flocks->RemoveBoid(*this);
        else
            LinkOut();
    }
    m_holder = nullptr;
    m_ownerObj = nullptr;
    m_firstBoid = m_nearest_flockmate = m_nearest_enemy = m_prev = nullptr;
    m_next.reset();
    m_seekFriends.fill(nullptr);
}

Float3 XBoid::seek(const Float3& target, float slowingRadius) const {
    const Float3 toTarget = Sub(target, m_pos);
    const float distance = toTarget.magnitude();
    // Within the radius the speed falls in proportion to the distance: at 2.5 m of a 5 m radius it
    // is half of NORMAL_VELOCITY. Testing for 0 first keeps the division below from dividing by
    // zero.
    const bool isSlowing = slowingRadius != 0 && distance <= slowingRadius;
    const float speed = isSlowing ? NORMAL_VELOCITY * distance / slowingRadius : NORMAL_VELOCITY;
    return Sub(toTarget.normalized().Times(speed), m_vel);
}

Float3 XBoid::fleer(const Float3& target) const {
    return Sub(Sub(m_pos, target).normalized().Times(NORMAL_VELOCITY), m_vel);
}

Float3 XBoid::evade(const XBoid& target) const {
    // Roughly the seconds needed to cover the gap, made whole. It needs NORMAL_VELOCITY above 0,
    // and that starts at 0 until Init sets it. The guess here lies `steps` metres along the
    // target's heading, whereas pursuit looks `steps` whole velocities ahead: for 3 steps and a
    // target at 4 m/s, 3 m against 12 m.
    const auto steps = static_cast<float>(MathX::FixToInt(Distance(target.m_pos, m_pos) / NORMAL_VELOCITY));
    return fleer(Add(target.m_pos, target.m_vel.normalized().Times(steps)));
}

Float3 XBoid::pursuit(const XBoid& target) const {
    const auto steps = static_cast<float>(MathX::FixToInt(Distance(target.m_pos, m_pos) / NORMAL_VELOCITY));
    return seek(Add(target.m_pos, target.m_vel.Times(steps)), 0);
}

Float3 XBoid::separation() const {
    Float3 away;
    int32_t neighborCount = 0;
    for (const XBoid* member = m_firstBoid; member; member = member->m_next.get()) {
        if (member != this && Distance(member->m_pos, m_pos) < SEPARATION_RADIUS) {
            away = Add(away, Sub(member->m_pos, m_pos));
            ++neighborCount;
        }
    }
    if (neighborCount != 0)
        away = Negate(away.DividedBy(static_cast<float>(neighborCount)));
    // Normalizing discards the size of the average, so the push is equally strong for near and far
    // neighbours; only its direction depends on them.
    return away.normalized().Times(MAX_SEPARATION);
}

// Brakes m_vel directly rather than through a force, so a velocity of 2 drops to 0.6; the zero it
// returns adds nothing to a sum of forces.
Float3 XBoid::queue() {
    const XBoid* ahead = getNeighborAhead();
    if (ahead && Distance(m_pos, ahead->m_pos) <= MAX_QUEUE_RADIUS)
        m_vel = m_vel.Times(kQueueBrake);
    return {};
}

void XBoid::DoQueue() {
    m_steering = truncate(seek(m_finalPos, 0), MAX_FORCE);
    // A mass of 0, as before Init, skips the division. With a mass of 0.785 the velocity changes
    // by at most 0.54 / 0.785, about 0.69, per call.
    if (m_mass > 0)
        m_steering = m_steering.DividedBy(m_mass);
    m_vel = truncate(Add(m_vel, m_steering), NORMAL_VELOCITY);
    m_pos = Add(m_pos, m_vel);
}

Float3 XBoid::followLeader(const XBoid& leader) const {
    const Float3 behindOffset = leader.m_vel.normalized().Times(LEADER_BEHIND_DIST);
    const Float3 ahead = Add(leader.m_pos, behindOffset);
    const Float3 behind = Sub(leader.m_pos, behindOffset);
    // A follower near the leader or the point in front of it gets out of the way first; otherwise
    // it makes for the point behind.
    const Float3 force = isOnLeaderSight(leader, ahead) ? evade(leader) : seek(behind, kFollowSlowingRadius);
    return Add(force, separation());
}

bool XBoid::isOnLeaderSight(const XBoid& leader, const Float3& leaderAhead) const {
    return Distance(leaderAhead, m_pos) <= LEADER_SIGHT_RADIUS ||
           Distance(leader.m_pos, m_pos) <= LEADER_SIGHT_RADIUS;
}

const XBoid* XBoid::getNeighborAhead() const {
    const Float3 ahead = Add(m_pos, truncate(m_vel, MAX_QUEUE_AHEAD));
    // Friends are tried in the order they were seen, so the first one close enough is returned,
    // not the nearest.
    for (int32_t i = 0; i < m_num_flockmates_seen && i < kMostFriendsSeen; ++i) {
        const XBoid* friendSeen = m_seekFriends[static_cast<size_t>(i)];
        if (friendSeen && friendSeen != this && Distance(ahead, friendSeen->m_pos) <= MAX_QUEUE_RADIUS)
            return friendSeen;
    }
    return nullptr;
}

Float3 XBoid::truncate(const Float3& vector, float max) {
    const float length = vector.magnitude();
    // A zero vector has no length to divide by. The factor is at most 1, so a short vector is
    // never stretched: length 4 with `max` 2 is halved, length 1 stays.
    if (length == 0)
        return vector;
    return vector.Times(std::min(max / length, 1.0f));
}

bool XBoid::lineIntersectsCircle(const Float3& ahead, const Float3& ahead2, const Float3& centre,
                                 float radius) {
    return Distance(centre, ahead) <= radius || Distance(centre, ahead2) <= radius;
}

// Changes only the neighbours and leaves this boid's own links as they are. Overwriting the
// previous member's pointer drops a reference to this boid, so something else must hold it until
// the call ends.
void XBoid::LinkOut() {
    if (m_prev)
        m_prev->m_next = m_next;
    if (m_next)
        m_next->m_prev = m_prev;
}

}  // namespace Zorlo
