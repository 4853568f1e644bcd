/// A boid that keeps with its flock by the classic group rules (keep a distance, match the heading, steer to
/// the centre) or follows a leader. No mover uses it.
#pragma once

#include "pathfinding/flock/XBoid.h"

namespace Zorlo {

class XBoid_Flock : public XBoid {
public:
    static constexpr int32_t Max_Friends_Visible = kMostFriendsSeen;
    /// The speed limit of following, for every such boid.
    static constexpr float MAX_VELOCITY = 2.0f;
    /// What a follower weighs: its steering force is divided by this.
    static constexpr float kFollowerMass = 0.54f;
    /// A follower's separation is weaker than a member's.
    static constexpr float kSeparationScale = 0.2f;

    using XBoid::XBoid;

    void SetLeader(XBoid* leader) { m_leader = leader; }
    XBoid* GetLeader() const { return m_leader; }
    int32_t GetNumFlockmatesSeen() const { return m_num_flockmates_seen; }

    /// One step by the group rules, only while its unit moves: the walk grid's extents, over its cell length,
    /// bound the position on each axis.
    void FlockIt(int32_t flock_id, XBoid* first_boid, float deltaTime);
    /// One step after the leader, or toward the goal for the leader itself.
    void DoFollow(float deltaTime);

    /// Lists the flockmates within its perception range, at most Max_Friends_Visible, and finds the nearest.
    void SeeFriends(XBoid* first_boid);
    /// Toward the nearest flockmate, or away from it inside SeparationDist.
    Float3 KeepDistance() const;
    Float3 MatchHeading() const;
    Float3 SteerToCenter() const;
    /// Away from the moving members other than the leader nearer than SeparationDist.
    Float3 separation() const override;
    /// Its roll, pitch and yaw from the change of its velocity. Nothing calls it.
    Float3 ComputeRPY() const;
    void Cruising() {}

private:
    bool OwnerMoves(const XBoid& boid) const;

    XBoid* m_leader = nullptr;
};

}  // namespace Zorlo
