#include <gtest/gtest.h>

#include "battle/view/objects/UIBulletMoveCtrl.h"

namespace Zorlo {
namespace {

TEST(UIBulletMoveCtrlTest, ShortOrLowShotsFlyFlatInThreeTenthsOfTheTime) {
    struct Case {
        int32_t depth, maxHeight;
        int32_t rise, flightMS;
    };
    const Case cases[] = {
        {299, 500, 0, 300},                              // 2.99 m apart
        {300, 500, 300, 1000},                           // 3 m apart: an arc as high as they are apart
        {-300, 500, 300, 1000}, {1000, 400, 400, 1000},  // the row's height caps the arc
        {1000, 299, 0, 300},                             // a row below 3 m makes every shot flat
    };
    for (const Case& c : cases) {
        UIBulletMoveCtrl ctrl;
        ctrl.Init({0, 0, 0}, {0, 0, c.depth}, 1000, c.maxHeight);
        EXPECT_EQ(ctrl.GetRiseHeight(), c.rise) << c.depth << " " << c.maxHeight;
        EXPECT_EQ(ctrl.GetTimeOutMS(), c.flightMS) << c.depth << " " << c.maxHeight;
    }
}

TEST(UIBulletMoveCtrlTest, TheShotFollowsItsArcFromTheLaunch) {
    UIBulletMoveCtrl ctrl;
    EXPECT_EQ(ctrl.OnRun(100), XVector3::zero);  // no curve yet: the start
    ctrl.Init({0, 0, 0}, {0, 0, 300}, 1000, 500);
    EXPECT_EQ(ctrl.GetSpeed(), 0);
    ctrl.OnRun(300);
    ctrl.Launch();
    EXPECT_EQ(ctrl.GetSpeed(), 1);
    EXPECT_EQ(ctrl.GetElapsedMS(), 0);
    // Half-way it is as high as its rise, at the end on the target.
    EXPECT_EQ(ctrl.OnRun(500), XVector3(0, 300, 150));
    EXPECT_EQ(ctrl.OnRun(500), XVector3(0, 0, 300));

    ctrl.CheckTimeOutEnd(999);
    EXPECT_EQ(ctrl.GetState(), LMoveCtrlState::STATE_NONE);
    ctrl.CheckTimeOutEnd(1000);
    EXPECT_EQ(ctrl.GetState(), LMoveCtrlState::STATE_RUNEND);
}

}  // namespace
}  // namespace Zorlo
