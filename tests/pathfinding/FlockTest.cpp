#include <gmock/gmock.h>

#include "pathfinding/flock/XBoid.h"
#include "pathfinding/flock/XBoid_Flock.h"
#include "pathfinding/flock/XFlock.h"
#include "pathfinding/flock/XFlockMgr.h"
#include "support/WalkGridFixture.h"

namespace Zorlo::Testing {
namespace {

using testing::ElementsAre;
using testing::FloatNear;
using testing::Pointwise;

constexpr float kFrameSeconds = 0.1f;

MATCHER_P(IsNear, expected, "") {
    return std::abs(arg.x - expected.x) < 1e-4f && std::abs(arg.y - expected.y) < 1e-4f &&
           std::abs(arg.z - expected.z) < 1e-4f;
}

class FlockTest : public WalkGridTest {
protected:
    /// 20 m square, from the origin.
    FlockTest() {
        Lay(OpenGround(20, 20));
        Flocks().DoBegin();
    }

    XFlockMgr& Flocks() const { return *m_holder.Core().FlockMgr(); }

    template <class Boid = XBoid>
    std::shared_ptr<Boid> Join(XFlock& flock, Float3 position, Float3 goal, float speed = 2,
                               float radius = 0.5f, Float3 velocity = {}) {
        auto boid = std::make_shared<Boid>(m_root, flock.GetCount(), position, velocity, Float3());
        boid->Init(flock.GetFlockId(), nullptr, goal, speed, radius);
        flock.AddToLinkedList(boid);
        return boid;
    }
};

TEST_F(FlockTest, FlocksAreCountedFromOneAndOneLeavesWithItsLastMember) {
    // Held here: a flock whose last member leaves is dropped by its manager.
    const auto first = Flocks().CreateFlock();
    const auto second = Flocks().CreateFlock();
    EXPECT_EQ(std::pair(first->GetFlockId(), second->GetFlockId()), std::pair(1, 2));
    EXPECT_EQ(Flocks().CreateFlockId(), 3);
    const auto a = Join(*first, {1, 0, 1}, {5, 0, 5});
    const auto b = Join(*first, {2, 0, 1}, {5, 0, 5});
    EXPECT_EQ(first->GetCount(), 2);

    a->Destroy();
    EXPECT_EQ(first->GetFirstMember(), b);
    EXPECT_EQ(b->GetPrev(), nullptr);
    a->Destroy();  // Twice is harmless.
    b->Destroy();
    EXPECT_EQ(first->GetCount(), 0);
    EXPECT_THAT(Flocks().GetFlockKeyList(), ElementsAre(2)) << "a flock that never had a member stays";
    EXPECT_THROW(Flocks().GetFlock(1), std::out_of_range);

    Flocks().DoEnd();
    EXPECT_EQ(Flocks().GetFlockCount(), 0);
    EXPECT_EQ(second->GetFlockId(), 0);
}

// Alone, a boid seeks at full speed: from rest toward a goal 10 m away, at 2 m/s, it covers 0.2 m in a frame.
// A boid initialised later at 4 m/s makes every boid of the battle that fast.
TEST_F(FlockTest, ABoidAloneSeeksItsGoalAtTheSpeedOfTheBoidInitialisedLast) {
    XFlock& flock = *Flocks().CreateFlock();
    const auto boid = Join(flock, {1, 0, 1}, {11, 0, 1}, 2, 0.5f);
    boid->OnRun(flock.GetFlockId(), kFrameSeconds);
    EXPECT_THAT(boid->GetPos(), IsNear(Float3(1.2f, 0, 1)));

    Join(*Flocks().CreateFlock(), {1, 0, 15}, {1, 0, 19}, 4, 0.5f);
    boid->OnRun(flock.GetFlockId(), kFrameSeconds);
    EXPECT_THAT(boid->GetPos(), IsNear(Float3(1.6f, 0, 1)));
}

TEST_F(FlockTest, AStepThatWouldLeaveTheGridIsHeldAtItsEdge) {
    XFlock& flock = *Flocks().CreateFlock();
    const auto boid = Join(flock, {19.9f, 0, 10}, {40, 0, 10});
    for (int frame = 0; frame < 5; ++frame)
        boid->OnRun(flock.GetFlockId(), kFrameSeconds);
    EXPECT_LE(boid->GetPos().x, 20.0f);
    EXPECT_GE(boid->GetPos().x, 19.9f);
}

// Six boids set off close together for one goal. With the separation of their radius they keep apart on the
// way and around the goal; without it they heap up on the goal.
TEST_F(FlockTest, AFlocksMembersHeadForTheirGoalAndKeepApart) {
    const auto leastDistanceAfter = [&](float radius) {
        XFlock& flock = *Flocks().CreateFlock();
        std::vector<std::shared_ptr<XBoid>> boids;
        for (int32_t i = 0; i < 6; ++i)
            boids.push_back(Join(flock, {2, 0, 8 + 0.5f * static_cast<float>(i)}, {14, 0, 10}, 2, radius));
        for (int frame = 0; frame < 150; ++frame) {
            for (const auto& boid : boids)
                boid->OnRun(flock.GetFlockId(), kFrameSeconds);
        }
        float least = 1000;
        float farthestFromGoal = 0;
        for (size_t i = 0; i < boids.size(); ++i) {
            farthestFromGoal =
                std::max(farthestFromGoal,
                         Float3(14 - boids[i]->GetPos().x, 0, 10 - boids[i]->GetPos().z).magnitude());
            for (size_t j = i + 1; j < boids.size(); ++j) {
                const Float3 apart(boids[i]->GetPos().x - boids[j]->GetPos().x, 0,
                                   boids[i]->GetPos().z - boids[j]->GetPos().z);
                least = std::min(least, apart.magnitude());
            }
        }
        for (const auto& boid : boids)
            boid->Destroy();
        return std::pair(least, farthestFromGoal);
    };
    const auto [apart, reach] = leastDistanceAfter(1.0f);
    EXPECT_GT(apart, 0.5f);
    EXPECT_LT(reach, 3.0f);
    EXPECT_LT(leastDistanceAfter(0.0f).first, 0.1f);
}

// The leader at the origin goes 1 m/s along x; a follower keeps 1.2 m behind it. From 5 m behind it seeks
// that spot, slowing within 5 m of it: 2 × 3.8 / 5 = 1.52 m/s. Right ahead of the leader it flees the leader
// at full speed, along its own offset (1.5, 0.5).
TEST_F(FlockTest, AFollowerSeeksTheSpotBehindItsLeaderAndKeepsOutOfItsWay) {
    XFlock& flock = *Flocks().CreateFlock();
    const auto leader = Join(flock, {0, 0, 0}, {10, 0, 0}, 2, 0.5f, {1, 0, 0});
    XBoid behind(m_root, 1, {-5, 0, 0}, {}, {});
    XBoid ahead(m_root, 2, {1.5f, 0, 0.5f}, {}, {});
    EXPECT_THAT(behind.followLeader(*leader), IsNear(Float3(1.52f, 0, 0)));
    EXPECT_FALSE(behind.isOnLeaderSight(*leader, {1.2f, 0, 0}));
    EXPECT_TRUE(ahead.isOnLeaderSight(*leader, {1.2f, 0, 0}));
    const float offset = std::sqrt(1.5f * 1.5f + 0.5f * 0.5f);
    EXPECT_THAT(ahead.followLeader(*leader), IsNear(Float3(2 * 1.5f / offset, 0, 2 * 0.5f / offset)));
    EXPECT_THAT(XBoid::truncate({3, 0, 4}, 2.5f), IsNear(Float3(1.5f, 0, 2)));
    EXPECT_THAT(XBoid::truncate({}, 2.5f), IsNear(Float3()));
}

// B is 2 m away going along z, C 4 m away: B is the nearest, too near at two thirds of the separation
// distance, so the pull is the most urgency, pushing away; the heading is B's at the least urgency, and the
// centre of the two lies at (1, 0, 2).
TEST_F(FlockTest, TheGroupRulesKeepADistanceMatchTheHeadingAndSteerToTheCentre) {
    XFlock flock(m_root, 99);
    const auto a = Join<XBoid_Flock>(flock, {0, 0, 0}, {});
    Join<XBoid_Flock>(flock, {2, 0, 0}, {}, 2, 0.5f, {0, 0, 1});
    Join<XBoid_Flock>(flock, {0, 0, 4}, {});
    Join<XBoid_Flock>(flock, {0, 0, -11}, {}) /* out of sight */;
    a->SeeFriends(flock.GetFirstMember().get());
    EXPECT_EQ(a->GetNumFlockmatesSeen(), 2);
    EXPECT_THAT(a->KeepDistance(), IsNear(Float3(-0.1f, 0, 0)));
    EXPECT_THAT(a->MatchHeading(), IsNear(Float3(0, 0, 0.05f)));
    const float centre = std::sqrt(5.0f);
    EXPECT_THAT(a->SteerToCenter(), IsNear(Float3(0.05f / centre, 0, 0.1f / centre)));

    struct Case {
        float distance;
        Float3 pull;
    };
    for (const Case& test : {Case{3, {}}, Case{6, {0.1f, 0, 0}}, Case{0.1f, {-0.05f, 0, 0}}}) {
        XFlock pair(m_root, 98);
        const auto near = Join<XBoid_Flock>(pair, {0, 0, 0}, {});
        Join<XBoid_Flock>(pair, {test.distance, 0, 0}, {});
        near->SeeFriends(pair.GetFirstMember().get());
        EXPECT_THAT(near->KeepDistance(), IsNear(test.pull)) << test.distance;
    }
}

}  // namespace
}  // namespace Zorlo::Testing
