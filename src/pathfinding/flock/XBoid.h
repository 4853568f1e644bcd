/// A member of a flock: a unit that steers toward its goal while it keeps apart from its flockmates.
/// In metres and single precision, on the ground (its height stays 0).
#pragma once

#include <array>
#include <memory>

#include "math/FloatVectors.h"

namespace Zorlo {

class LFightObject;
class RootHolder;

class XBoid {
public:
    static constexpr float MAX_FORCE = 0.54f;
    static constexpr float MAX_AVOID_AHEAD = 5.0f;
    static constexpr float AVOID_FORCE = 60.0f;
    static constexpr float MAX_QUEUE_AHEAD = 3.0f;
    static constexpr float MAX_QUEUE_RADIUS = 3.0f;
    static constexpr float SEPARATION_RADIUS = 2.0f;
    static constexpr float LEADER_SIGHT_RADIUS = 1.0f;
    static constexpr float MAX_SEE_AHEAD = 10.0f;
    /// How far behind its leader a follower keeps.
    static constexpr float LEADER_BEHIND_DIST = 1.2f;
    static constexpr int32_t kMostFriendsSeen = 20;

    /// Every boid of the battle steers with the speed and the radius of the boid that was initialised last.
    /// The flock manager sets them back at the start of a battle. They are shared by the battles of one
    /// thread; battles on other threads keep theirs.
    static thread_local float NORMAL_VELOCITY;
    static thread_local float MAX_SEPARATION;
    static constexpr float kStartNormalVelocity = 0.0f;
    static constexpr float kStartMaxSeparation = 0.8f;

    XBoid(RootHolder& holder, int32_t key, const Float3& position, const Float3& velocity,
          const Float3& orient);
    virtual ~XBoid() = default;

    /// `maxVel` in metres per second, `bodyRadius` in metres.
    void Init(int32_t flockId, LFightObject* obj, const Float3& finalPos, float maxVel, float bodyRadius);
    /// `minDist`: the radius in which it slows down before the goal.
    void SetFinalPos(const Float3& finalPos, float minDist);
    /// Steers and moves for `deltaTime` seconds, inside the walk grid's bounds. Throws std::out_of_range for
    /// a flock that the manager does not know.
    void OnRun(int32_t flockId, float deltaTime);
    Float3 GetPos() const { return m_pos; }
    Float3 GetVel() const { return m_vel; }
    Float3 GetOrient() const { return m_ang; }
    float radius() const { return m_radius; }
    int32_t GetBoidKey() const { return m_boidKey; }
    int32_t GetFlockId() const { return m_flockId; }
    LFightObject* GetOwner() const { return m_ownerObj; }
    /// Leaves its flock, and lets go of everything. Safe to call twice.
    void Destroy();

    // Steering forces; each takes the current velocity into account.

    /// Toward the target at full speed, slowing within `slowingRadius` of it (0 for never).
    Float3 seek(const Float3& target, float slowingRadius) const;
    Float3 arrive(const Float3& target, float slowingRadius) const { return seek(target, slowingRadius); }
    Float3 fleer(const Float3& target) const;
    /// Away from where the target will be.
    Float3 evade(const XBoid& target) const;
    /// Toward where the target will be.
    Float3 pursuit(const XBoid& target) const;
    /// Away from the flockmates nearer than SEPARATION_RADIUS, with strength MAX_SEPARATION.
    virtual Float3 separation() const;
    /// There is no avoidance of obstacles: always zero.
    Float3 collisionAvoidance() const { return {}; }
    /// Slows down behind a flockmate ahead. Answers zero.
    Float3 queue();
    /// One step toward the goal with a limited force, moving by the whole velocity.
    void DoQueue();
    /// Behind the leader, out of its way.
    Float3 followLeader(const XBoid& leader) const;
    bool isOnLeaderSight(const XBoid& leader, const Float3& leaderAhead) const;
    /// The visible flockmate just ahead, if any.
    const XBoid* getNeighborAhead() const;
    static Float3 truncate(const Float3& vector, float max);
    /// Whether `ahead` or `ahead2` lies within `radius` of `centre`.
    static bool lineIntersectsCircle(const Float3& ahead, const Float3& ahead2, const Float3& centre,
                                     float radius);
    Float3 getDoorwayPosition() const { return m_finalPos; }
    void besiege() {}

    // The flock's list.

    const std::shared_ptr<XBoid>& GetNext() const { return m_next; }
    void SetNext(std::shared_ptr<XBoid> next) { m_next = std::move(next); }
    XBoid* GetPrev() const { return m_prev; }
    void SetPrev(XBoid* prev) { m_prev = prev; }
    /// Joins its neighbours to each other.
    void LinkOut();

protected:
    RootHolder* m_holder;
    std::array<XBoid*, kMostFriendsSeen> m_seekFriends{};
    int32_t m_boidKey;
    float m_perception_range = 10.0f;
    Float3 m_pos;
    Float3 m_vel;
    Float3 m_ang;
    Float3 m_oldPos;
    Float3 m_oldVel;
    XBoid* m_firstBoid = nullptr;  ///< The flock's first member, as of the last step.
    Float3 m_leaderOffset;
    Float3 m_finalPos;
    float m_finalMinDist = 5.0f;
    float m_maxSpeedVal = 0;
    float m_speed = 0;
    int32_t m_num_flockmates_seen = 0;
    XBoid* m_nearest_flockmate = nullptr;
    float m_dist_to_nearest_flockmate = 999999.0f;
    int32_t m_num_enemies_seen = 0;
    XBoid* m_nearest_enemy = nullptr;
    float m_dist_to_nearest_enemy = 0;
    std::shared_ptr<XBoid> m_next;
    XBoid* m_prev = nullptr;
    LFightObject* m_ownerObj = nullptr;  ///< Its unit, which owns it through its mover.
    int32_t m_flockId = 0;
    Float3 m_desired;
    Float3 m_steering;
    Float3 m_avoidance;
    Float3 m_brake;
    float m_mass = 0;
    float m_radius = 0;
};

}  // namespace Zorlo
