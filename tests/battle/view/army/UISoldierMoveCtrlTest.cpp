#include <gtest/gtest.h>

#include "battle/view/army/UISoldierMoveCtrl.h"
#include "support/Fixtures.h"
#include "support/Tables.h"

namespace Zorlo {
namespace {

constexpr int32_t kFrameMS = 100;

// A repel ends with a pause of SoldierBackTime, 500 ms here.
class UISoldierMoveCtrlTest : public Testing::FrameworkTest {
protected:
    UISoldierMoveCtrlTest() { Testing::LoadConfig("CfgBattleSysParamsList { Id: 36 ValueInt: 500 }"); }

    /// A running controller at `from`, going to `to`.
    static UISoldierMoveCtrl Running(XVector3 from, XVector3 to) {
        UISoldierMoveCtrl ctrl;
        ctrl.SetInitPos(from);
        ctrl.UpdateTargetPos(to);
        ctrl.UpdateState(LMoveCtrlState::STATE_RUNNING);
        return ctrl;
    }
};

TEST_F(UISoldierMoveCtrlTest, PerAxisStepsReachEachAxisOnItsOwn) {
    struct Case {
        XVector3 target;
        int32_t xSpeed, zSpeed, steps;
        XVector3 expected;
    };
    // At 100 ms a frame a speed of 400 cm/s steps 40 cm; 300 steps 30.
    const Case cases[] = {
        {{30, 0, 0}, 400, 400, 1, {30, 0, 0}},          // closer than a step: lands on it
        {{100, 0, 50}, 300, 300, 1, {30, 0, 30}},       // diagonal while both axes have far to go
        {{100, 0, 50}, 300, 300, 2, {60, 0, 50}},       // z arrives first
        {{100, 0, 50}, 300, 300, 3, {90, 0, 50}},       // then straight along x
        {{-100, 7, -100}, 300, 300, 1, {-30, 0, -30}},  // height stays
    };
    for (const Case& c : cases) {
        UISoldierMoveCtrl ctrl = Running({0, 0, 0}, c.target);
        ctrl.UpdateXSpeed(c.xSpeed);
        ctrl.UpdateZSpeed(c.zSpeed);
        for (int32_t step = 0; step < c.steps; ++step)
            EXPECT_TRUE(ctrl.OnNewRun(kFrameMS));
        EXPECT_EQ(ctrl.GetCurrPos(), c.expected) << c.target.ToString() << " after " << c.steps;
    }
}

TEST_F(UISoldierMoveCtrlTest, StraightStepsGoAlongThePathAndStopOnTheTarget) {
    UISoldierMoveCtrl ctrl = Running({0, 0, 0}, {300, 0, 400});
    ctrl.UpdateZSpeed(500);  // 50 cm a frame, along (0.6, 0, 0.8)
    EXPECT_TRUE(ctrl.OnRun(kFrameMS));
    EXPECT_EQ(ctrl.GetCurrPos(), XVector3(30, 0, 40));

    UISoldierMoveCtrl near = Running({0, 0, 0}, {0, 0, 10});
    near.UpdateZSpeed(500);
    near.OnRun(kFrameMS);
    EXPECT_EQ(near.GetCurrPos(), XVector3(0, 0, 10));

    UISoldierMoveCtrl stopped = Running({0, 0, 0}, {0, 0, 100});
    stopped.UpdateState(LMoveCtrlState::STATE_NONE);
    EXPECT_FALSE(stopped.OnRun(kFrameMS));
    EXPECT_FALSE(stopped.OnNewRun(kFrameMS));
    EXPECT_EQ(stopped.GetCurrPos(), XVector3::zero);
}

TEST_F(UISoldierMoveCtrlTest, ARepelSlidesAwayThenPausesBeforeItEnds) {
    for (const auto& [dirt, sign] : {std::pair{0, 1}, std::pair{1, -1}, std::pair{-5, 1}}) {
        UISoldierMoveCtrl ctrl;
        ctrl.SubMove(SubMoveType::Back, 300, 100, dirt);
        // Speeds 200 and 100 slide 20 and 10 cm; then it stands 500 ms.
        ctrl.OnRunSubSpeed(kFrameMS);
        EXPECT_EQ(ctrl.GetCurrPos().z, 20 * sign) << dirt;
        ctrl.OnRunSubSpeed(kFrameMS);
        EXPECT_EQ(ctrl.GetCurrPos().z, 30 * sign) << dirt;
        for (int32_t step = 3; step <= 6; ++step)
            EXPECT_TRUE(ctrl.OnRunSubSpeed(kFrameMS));
        EXPECT_EQ(ctrl.GetSubMoveType(), SubMoveType::Back);
        EXPECT_TRUE(ctrl.OnRunSubSpeed(kFrameMS));
        EXPECT_EQ(ctrl.GetSubMoveType(), SubMoveType::None);
        EXPECT_FALSE(ctrl.OnRunSubSpeed(kFrameMS));
        EXPECT_EQ(ctrl.GetCurrPos(), XVector3(0, 0, 30 * sign));
    }
}

TEST_F(UISoldierMoveCtrlTest, AKnockUpRisesFallsAndLands) {
    UISoldierMoveCtrl ctrl;
    ctrl.SubMove(SubMoveType::Jump, 300, 100, 0);
    const int32_t heights[] = {20, 30, 30, 20, 0};
    for (const int32_t height : heights) {
        EXPECT_TRUE(ctrl.OnRunSubSpeed(kFrameMS));
        EXPECT_EQ(ctrl.GetCurrPos().y, height);
    }
    EXPECT_EQ(ctrl.GetSubMoveType(), SubMoveType::None);

    // A throw whose first step already has no speed left lands at once.
    UISoldierMoveCtrl weak;
    weak.SubMove(SubMoveType::Jump, 50, 100, 0);
    EXPECT_TRUE(weak.OnRunSubSpeed(kFrameMS));
    EXPECT_EQ(weak.GetCurrPos(), XVector3::zero);
    EXPECT_EQ(weak.GetSubMoveType(), SubMoveType::None);
}

TEST_F(UISoldierMoveCtrlTest, AKnockOrRepelUnderWayIgnoresTheNext) {
    UISoldierMoveCtrl ctrl = Running({0, 0, 0}, {0, 0, 1000});
    ctrl.UpdateZSpeed(400);
    ctrl.UpdateXSpeed(400);
    ctrl.SubMove(SubMoveType::Back, 300, 100, 1);
    ctrl.SubMove(SubMoveType::Jump, 1000, 100, 0);
    // While it is knocked the per-axis step does not run; the knock moves it alone.
    EXPECT_FALSE(ctrl.OnNewRun(kFrameMS));
    EXPECT_EQ(ctrl.GetCurrPos(), XVector3(0, 0, -20));
    EXPECT_EQ(ctrl.GetSubMoveType(), SubMoveType::Back);
}

}  // namespace
}  // namespace Zorlo
