#include <gmock/gmock.h>

#include "pathfinding/CrowdScenes.h"

namespace Zorlo::Testing {
namespace {

using namespace RVO::RVOMath;
using RVO::Vector2;

constexpr Fix64 kArrived = Fix64::One / Fix64::Ten;

/// The largest sideways step that the agent made from the line it started on.
struct Detour {
    Fix64 startY;
    Fix64 most;
    void Note(const RVO::Agent& agent) { most = Max(most, fabs(agent.m_position.y() - startY)); }
};

// Each heads for where the other starts, 5 cm off the other's line. Neither reaches into the other, and
// the one that weighs a third of the other steps aside about three times as far.
TEST(CrowdAvoidance, TwoAgentsHeadOnPassWithoutTouchingAndShareTheDetourByWeight) {
    struct Case {
        float weightA, weightB;
        float leastShareOfDetourA, mostShareOfDetourA;
    };
    for (const Case& test : {Case{1, 1, 0.45f, 0.55f}, Case{1, 3, 0.65f, 0.85f}}) {
        CrowdScene scene;
        RVO::Agent& a = scene.Add({-5.0f, 0.025f}, {5.0f, 0.025f}, Fix64::Half, Fix64(test.weightA));
        RVO::Agent& b = scene.Add({5.0f, -0.025f}, {-5.0f, -0.025f}, Fix64::Half, Fix64(test.weightB));
        Detour detourA{a.m_position.y()}, detourB{b.m_position.y()};
        for (int frame = 0; frame < 150 && !scene.AllArrived(kArrived); ++frame) {
            scene.Step();
            detourA.Note(a);
            detourB.Note(b);
        }
        EXPECT_TRUE(scene.AllArrived(kArrived)) << test.weightB;
        EXPECT_GE(scene.leastGapShare, Fix64(0.99f)) << test.weightB;
        const float shareA = (detourA.most / (detourA.most + detourB.most)).ToFloat();
        EXPECT_GT(shareA, test.leastShareOfDetourA) << test.weightB;
        EXPECT_LT(shareA, test.mostShareOfDetourA) << test.weightB;
    }
}

// Worked by hand: A at the origin going 1 m/s toward B, 3 m away and coming back as fast; radii of 0.5 m and
// a horizon of 2 s. The relative velocity (2, 0) lies inside the cone, nearest to its right leg, and the
// least change that leaves it is u = (-2/9, -4√2/9). Each takes its weight's share of u, in its own
// direction.
TEST(CrowdAvoidance, EachNeighbourTakesTheShareOfTheOthersWeight) {
    const Fix64 ux = Fix64(-2) / Fix64(9);
    const Fix64 uy = Fix64(-4) * Fix64::Sqrt(Fix64(2)) / Fix64(9);
    struct Case {
        int32_t weightA, weightB;
        Fix64 shareA;
    };
    for (const Case& test : {Case{1, 1, Fix64::Half}, Case{1, 3, Fix64(0.75f)}, Case{0, 0, Fix64::Half}}) {
        RVO::Simulator simulator;
        simulator.addAgent(Vector2(0.0f, 0.0f), Fix64(10), 10, Fix64(2), Fix64(2), Fix64::Half, Fix64(2),
                           Vector2(1.0f, 0.0f));
        simulator.addAgent(Vector2(3.0f, 0.0f), Fix64(10), 10, Fix64(2), Fix64(2), Fix64::Half, Fix64(2),
                           Vector2(-1.0f, 0.0f));
        simulator.setAgentWeight(0, Fix64(test.weightA));
        simulator.setAgentWeight(1, Fix64(test.weightB));
        simulator.doStep();

        ASSERT_EQ(simulator.getAgentNumORCALines(0), 1u);
        const Vector2 shiftA = simulator.getAgentORCALine(0, 0).point - simulator.getAgentVelocity(0);
        const Vector2 shiftB = simulator.getAgentORCALine(1, 0).point - simulator.getAgentVelocity(1);
        const Fix64 tolerance = Fix64::FromRaw(1 << 12);
        EXPECT_NEAR(shiftA.x().ToDouble(), (test.shareA * ux).ToDouble(), tolerance.ToDouble());
        EXPECT_NEAR(shiftA.y().ToDouble(), (test.shareA * uy).ToDouble(), tolerance.ToDouble());
        EXPECT_NEAR(shiftB.x().ToDouble(), -((Fix64::One - test.shareA) * ux).ToDouble(),
                    tolerance.ToDouble());
        EXPECT_NEAR(shiftB.y().ToDouble(), -((Fix64::One - test.shareA) * uy).ToDouble(),
                    tolerance.ToDouble());
    }
}

// In Fix64 a vector whose components are below 2^-16 squares to nothing and has no direction: two bodies a
// millionth of a metre apart part as two on one spot do, instead of dividing by a zero length.
TEST(CrowdAvoidance, BodiesTooCloseForADirectionPartAsThoseOnOneSpot) {
    RVO::Simulator simulator;
    const Fix64 hair = Fix64::FromRaw(1 << 12);
    simulator.addAgent(Vector2(Fix64::Zero, Fix64::Zero), Fix64(10), 10, Fix64(2), Fix64(2), Fix64::Half,
                       Fix64(2));
    simulator.addAgent(Vector2(hair, Fix64::Zero), Fix64(10), 10, Fix64(2), Fix64(2), Fix64::Half, Fix64(2));
    EXPECT_TRUE(RVO::RVOMath::HasNoLength(Vector2(Fix64(10) * hair, Fix64::Zero)));
    ASSERT_NO_THROW(simulator.doStep());
    // The older toward positive x, the younger toward negative x.
    EXPECT_GT(simulator.getAgent(0)->targetVelocity().x(), Fix64::Zero);
    EXPECT_LT(simulator.getAgent(1)->targetVelocity().x(), Fix64::Zero);
}

// They meet in the middle, too many at once for every half-plane to be met within the speed limit; the third
// program then trespasses least, and they press into each other a little, never by much.
TEST(CrowdAvoidance, FiftyAgentsCrossACircleAndAllArrive) {
    CrowdScene scene;
    CrowdScene::CrossCircle(scene);
    int frames = 0;
    for (; frames < 1500 && !scene.AllArrived(kArrived); ++frames)
        scene.Step();
    EXPECT_TRUE(scene.AllArrived(kArrived)) << frames;
    EXPECT_GE(scene.leastGapShare, Fix64(0.7f));
}

// Eight agents cross a square room whose middle is blocked by a box, each toward the corner opposite; and
// the room's walls keep them in.
TEST(CrowdAvoidance, NoAgentEntersAnObstacleOrLeavesAnEnclosure) {
    CrowdScene scene;
    const std::array box{Vector2(-2.0f, -2.0f), Vector2(2.0f, -2.0f), Vector2(2.0f, 2.0f),
                         Vector2(-2.0f, 2.0f)};
    const std::array room{Vector2(-12.0f, -12.0f), Vector2(-12.0f, 12.0f), Vector2(12.0f, 12.0f),
                          Vector2(12.0f, -12.0f)};
    EXPECT_EQ(scene.simulator.addObstacle(box), 0);
    EXPECT_EQ(scene.simulator.addObstacle(room), 4);
    EXPECT_EQ(scene.simulator.addObstacle(std::span(room).first(1)), -1);
    scene.simulator.processObstacles();
    for (int32_t i = 0; i < 8; ++i) {
        const Fix64 angle = Fix64::PiTimes2 * Fix64(i) / Fix64(8);
        const Vector2 place(Fix64(9) * Fix64::Cos(angle), Fix64(9) * Fix64::Sin(angle));
        // The room's far side, so that some try to walk through its wall.
        scene.Add(place, -place * Fix64(2));
    }

    Fix64 nearestToBox = Fix64::MaxValue;
    Fix64 farthestOut;
    for (int frame = 0; frame < 400; ++frame) {
        scene.Step();
        for (const auto& agent : scene.simulator.Agents()) {
            const Vector2& p = agent->m_position;
            const Fix64 outsideX = Max(Fix64::Zero, fabs(p.x()) - Fix64(2));
            const Fix64 outsideY = Max(Fix64::Zero, fabs(p.y()) - Fix64(2));
            nearestToBox = Min(nearestToBox, sqrt(sqr(outsideX) + sqr(outsideY)));
            farthestOut = Max(farthestOut, Max(fabs(p.x()), fabs(p.y())));
        }
    }
    EXPECT_GE(nearestToBox, Fix64(0.45f)) << "a radius is 0.5 m";
    EXPECT_LE(farthestOut, Fix64(11.55f));
    // Some slide round the box to the far side; others wait before it, since avoidance plans no route.
    int32_t gotRound = 0;
    for (size_t i = 0; i < scene.goals.size(); ++i)
        gotRound += scene.simulator.getAgentPosition(i) * scene.goals[i] > Fix64::Zero;
    EXPECT_GE(gotRound, 4);
}

TEST(CrowdAvoidance, ARemovedAgentStaysUntilTheNextStepAndTheOthersKeepTheirIds) {
    RVO::Simulator simulator;
    simulator.DoBegin();
    EXPECT_EQ(simulator.getTimeStep(), Fix64(0.1f));
    EXPECT_EQ(simulator.addAgent(Vector2(0.0f, 0.0f)), -1) << "no defaults";
    simulator.setAgentDefaults(Fix64(5), 10, Fix64(1), Fix64(1), Fix64::Half, Fix64(1));
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_EQ(simulator.addAgent(Vector2(Fix64(i * 2), Fix64::Zero)), i);
    const auto leaving = simulator.getAgent(1);
    simulator.RemoveAgent(leaving);
    EXPECT_TRUE(leaving->m_bNeedDestroy);
    EXPECT_EQ(simulator.getNumAgents(), 3u);
    EXPECT_EQ(simulator.doStep(), Fix64(0.1f));
    EXPECT_EQ(simulator.getNumAgents(), 2u);
    EXPECT_EQ(simulator.getAgent(1)->m_id, 2);
    EXPECT_EQ(simulator.getAgentNumAgentNeighbors(0), 1u);
    EXPECT_EQ(simulator.getAgentAgentNeighbor(0, 0), 2u);
    EXPECT_EQ(simulator.doStep(), Fix64(0.2f));
}

TEST(CrowdAvoidance, TheToleranceOfTheLinearProgramsIsExactlyZero) {
    EXPECT_EQ(RVO_EPSILON.RawValue(), 0);
    // Two parallel lines facing each other leave only a hair between them, and the best velocity is found
    // in it.
    const std::vector<RVO::Line> lines{{Vector2(1.0f, 0.0f), Vector2(Fix64::Zero, Fix64::FromRaw(-1))},
                                       {Vector2(-1.0f, 0.0f), Vector2(Fix64::Zero, Fix64::FromRaw(1))}};
    Vector2 result;
    EXPECT_EQ(RVO::Agent::linearProgram2(lines, Fix64(2), Vector2(0.0f, 1.0f), false, result), 2u);
    EXPECT_EQ(result, Vector2(Fix64::Zero, Fix64::FromRaw(1)));
}

// Many agents in one spot: the tree must still split, and the neighbours stay the nearest.
TEST(CrowdAvoidance, TheNearestNeighboursAreFoundAmongManyInOneSpotAndInARow) {
    RVO::Simulator simulator;
    for (int32_t i = 0; i < 15; ++i)
        simulator.addAgent(Vector2(1.0f, 1.0f), Fix64(3), 4, Fix64(1), Fix64(1), Fix64::Half, Fix64(1));
    for (int32_t i = 0; i < 30; ++i)
        simulator.addAgent(Vector2(Fix64(10 + i), Fix64::Zero), Fix64(3), 4, Fix64(1), Fix64(1), Fix64::Half,
                           Fix64(1));
    simulator.doStep();
    EXPECT_EQ(simulator.getAgentNumAgentNeighbors(0), 4u);
    // Agent 30 stands at 25 m: its nearest are at 24 and 26, then 23 and 27.
    std::vector<size_t> nearest;
    for (size_t i = 0; i < simulator.getAgentNumAgentNeighbors(30); ++i)
        nearest.push_back(simulator.getAgentAgentNeighbor(30, i));
    EXPECT_THAT(nearest, testing::UnorderedElementsAre(29, 31, 28, 32));
    EXPECT_EQ(simulator.getAgentNumAgentNeighbors(44), 2u) << "only two lie nearer than 3 m to the last";
}

}  // namespace
}  // namespace Zorlo::Testing
