/*
 * Runs a hero over a navigation mesh inside a real battle and checks the manager, the finder and
 * the path keys along the way. The fixture lays out the field, starts the fight and then adds the
 * floor and the mesh manager to the engine scene. A test switches the hero's hub to
 * LPathFindType::NAV, asks the mover it gets for a key, and hands that key back with the order to
 * walk. Battle frames and the manager are stepped by hand.
 */
#include <gmock/gmock.h>

#include "battle/units/movement/LNavMoveCtrl.h"
#include "battle/units/movement/LTotalMoveCtrl.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "pathfinding/navmesh/NavMeshFinder.h"
#include "pathfinding/navmesh/NavMeshMgr.h"
#include "pathfinding/navmesh/NavMeshSource.h"
#include "support/BattleFixture.h"

namespace Zorlo::Testing {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

constexpr int32_t kMinDistance = 300;
constexpr int32_t kSpeed = 400;

// The rectangle is centre x, centre z, width and depth. Centred on z = 1500 with a depth of 600,
// it starts at z = 1200, which is the far edge of the open field.
MapScopeData TargetScope(LBattleSide side, int32_t centerZ) {
    MapScopeData scope;
    scope.m_type = MapScopeData::TYPE_TARGET;
    scope.m_battleSide = side;
    scope.m_rect = {0, centerZ, 2000, 600};
    return scope;
}

/// A real battle whose scene has a navigation mesh: a floor of 20 x 24 metres and each side's target area at
/// the other's end, so that the field between them is open to routes.
class NavMoveCtrlTest : public BattleTest {
protected:
    NavMoveCtrlTest() {
        m_layout.m_lisScope.push_back(TargetScope(LBattleSide::ASide, 1500));
        m_layout.m_lisScope.push_back(TargetScope(LBattleSide::BSide, -1500));
        StartFight();
        Engine::SceneObject& floor = Engine::SceneObject::Create("floor");
        // A slab of height 1 centred at -0.5 has its top at 0, the height the routes run at.
        floor.GetTransform().SetPosition({0, -0.5f, 0});
        NavMeshSource& ground = floor.AddComponent<NavMeshSource>();
        ground.Size = {20, 1, 24};
        ground.Area = 0;
        m_manager = &Engine::SceneObject::Create("navmesh").AddComponent<NavMeshMgr>(m_holder);
        StepFrames();
    }

    ~NavMoveCtrlTest() override {
        Engine::Destroy(Handle<Engine::Object>(m_manager->Owner()));
        StepFrames();
    }

    /// Battle frames with a rebuild of the mesh after each, until `done`. The frames run.
    int RunUntil(const std::function<bool()>& done, int most) {
        // The condition is tested before each frame, so 0 comes back if it already holds. A result
        // equal to `most` doesn't tell success from failure, so callers test the condition again.
        int frames = 0;
        while (frames < most && !done()) {
            RunFrames(1);
            m_manager->OnRun(m_holder.GetBattleFrame());
            ++frames;
        }
        return frames;
    }

    NavMeshMgr* m_manager = nullptr;
};

TEST_F(NavMoveCtrlTest, TheManagerTakesItsSizeFromTheDeployEdges) {
    EXPECT_EQ(m_manager->EdgeA1, XVector3(-1000, 0, -1200));
    EXPECT_EQ(m_manager->EdgeB2, XVector3(1000, 0, 1200));
    // 100 battle units make one metre: 2000 wide and 2400 deep become 20 and 24.
    EXPECT_EQ(m_manager->Size(), Engine::Vector3(20, 20, 24));
    EXPECT_EQ(m_manager->DataVer(), 1);
}

TEST_F(NavMoveCtrlTest, AHeroSwitchedToTheMeshWalksToWithinItsMinimumDistanceOfItsTarget) {
    LHeroObject& hero = HeroA();
    LTotalMoveCtrl& hub = hero.totalMoveCtrl();
    hub.ResetPathFindType(LPathFindType::NAV, nullptr, 0);
    // The cast to a reference throws if the hub didn't switch to the mesh mover, which ends the
    // test here.
    auto& mover = dynamic_cast<LNavMoveCtrl&>(hub.pathMoveCtrl());
    ASSERT_TRUE(mover.Finder());
    EXPECT_EQ(mover.Finder()->MyPos(), hero.GetPosition());

    const XVector3 start = hero.GetPosition();
    const XVector3 target = HeroB().GetPosition();
    const int32_t key = mover.GetPathKey(target);
    EXPECT_GT(key, 0);
    hub.ResetPathMove(start, key, target, kSpeed, kMinDistance, &HeroB());

    const auto near = [&] {
        // The comparison is strict and uses squares: a hero exactly 300 away, at 90000, isn't near
        // yet.
        return MathX::SqrDistance(hero.GetPosition(), HeroB().GetPosition()) <
               int64_t{kMinDistance} * kMinDistance;
    };
    const int frames = RunUntil(near, 150);
    EXPECT_TRUE(near()) << hero.GetPosition().ToString() << " after " << frames << " frames";
    EXPECT_LT(frames, 150);
    EXPECT_GT(m_manager->DataVer(), 1);

    // The condition is never true, so exactly two more frames run.
    RunUntil([] { return false; }, 2);
    EXPECT_TRUE(hub.IsPathMoving()) << "it never ends the walk by itself";
    EXPECT_FALSE(mover.Finder()->IsRuning()) << "but its finder rests";
}

TEST_F(NavMoveCtrlTest, EveryKeyIsNewAndAnUnreachablePointGetsNone) {
    LTotalMoveCtrl& hub = HeroA().totalMoveCtrl();
    hub.ResetPathFindType(LPathFindType::NAV, nullptr, 0);
    LPathMoveCtrl& mover = hub.pathMoveCtrl();
    const int32_t first = mover.GetPathKey({0, 0, 500});
    EXPECT_EQ(mover.GetPathKey({0, 0, 600}), first + 1);
    EXPECT_EQ(mover.GetPathKey({-1100, 0, 1300}), 0) << "beyond a corner of the field";
    // The refused point used up first + 2 although it was answered with 0, so the next key is
    // first + 3.
    EXPECT_EQ(mover.GetPathKey({0, 0, 700}), first + 3);
}

TEST_F(NavMoveCtrlTest, ASpeedOfZeroIsRefusedAndDestroyingTheMoverClosesItsFinder) {
    LTotalMoveCtrl& hub = HeroA().totalMoveCtrl();
    hub.ResetPathFindType(LPathFindType::NAV, nullptr, 0);
    EXPECT_FALSE(hub.pathMoveCtrl().ResetPathMove({}, 1, {0, 0, 500}, 0, 10, HeroA(), nullptr));
    EXPECT_THAT(m_log.TakeErrors(), ElementsAre(HasSubstr("ResetPathMove failed,speed is null!")));
    // The refused order leaves the mover and its registered finder in place; the switch to
    // STRAIGHT below is what removes them.
    EXPECT_EQ(m_manager->FinderList().size(), 1u);

    hub.ResetPathFindType(LPathFindType::STRAIGHT, nullptr, 0);
    EXPECT_TRUE(m_manager->FinderList().empty());
    EXPECT_EQ(m_manager->DataList().size(), 1u) << "the floor alone";
}

}  // namespace
}  // namespace Zorlo::Testing
