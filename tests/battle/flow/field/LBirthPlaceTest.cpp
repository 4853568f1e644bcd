/*
 * Checks where units may be placed and skills aimed, first through the field for both sides and
 * then on a single LBirthPlace that is moved by hand. Depth runs along z, and side B's zone
 * mirrors side A's. The front edge follows the foremost unit over time, so the calls to ResetFront
 * and OnRun have to keep their order.
 */
#include "battle/units/objects/LObjFrontActionType.h"
#include "support/BattleFixture.h"

namespace Zorlo::Testing {
namespace {

using enum LBattleSide;

using LBirthPlaceTest = BattleTest;

TEST_F(LBirthPlaceTest, SkillsReachBeyondTheZoneAsFarAsTheEnemysBack) {
    StartFight();
    for (const auto& [side, forward] : {std::pair(ASide, 1), std::pair(BSide, -1)}) {
        EXPECT_TRUE(Field().InBirthScope(side, {1000, 0, -1200 * forward}));
        EXPECT_FALSE(Field().InBirthScope(side, {0, 0, -1199 * forward}));
        // A range of 400 moves the front edge from -1200 to -800. One of 9000 is cut off at 1800,
        // which is 3600 from the side's own back at -1800.
        EXPECT_TRUE(Field().InSkillScope(side, {0, 0, -800 * forward}, 400));
        EXPECT_FALSE(Field().InSkillScope(side, {0, 0, -799 * forward}, 400));
        EXPECT_FALSE(Field().InSkillScope(side, {1001, 0, -800 * forward}, 400));
        EXPECT_TRUE(Field().InSkillScope(side, {0, 0, 1800 * forward}, 9000));
        EXPECT_FALSE(Field().InSkillScope(side, {0, 0, 1801 * forward}, 9000));
        EXPECT_EQ(Field().GetSkillFarthestZSize(side), 3600);
    }
    EXPECT_THROW(Field().InBirthScope(None, {}), std::out_of_range);

    m_layout.m_lisScope.pop_back();
    StartFight();
    EXPECT_FALSE(Field().InBirthScope(ASide, {0, 0, -1500}));
    EXPECT_EQ(Field().GetSkillFarthestZSize(ASide), 0);
}

TEST_F(LBirthPlaceTest, TheZoneGlidesAfterTheForemostUnitAndFallsBackWithIt) {
    ChangeRows(R"(CfgConstantList { Id: 115 Type: 1 Number: "400" })");
    StartFight({kInfantry}, {kInfantry, kArcher});
    LBirthPlace zone(m_holder, BSide);
    zone.DoBegin();
    // Side B faces towards lower z, so its front edge is the lowest z still inside.
    const auto endsAt = [&](int32_t z) {
        return zone.InBirthScope({0, 0, z}) && !zone.InBirthScope({0, 0, z - 1});
    };

    zone.ResetFront(HeroB(0), LObjFrontActionType::ONBIRTH);
    zone.ResetFront(HeroB(1), LObjFrontActionType::ONBIRTH);
    EXPECT_EQ(zone.GetForeFrontObject().get(), &HeroB(0));
    // The edge glides from 1200 to 1000 in 400 ms, so 100 ms cover 50.
    zone.OnRun(100);
    EXPECT_TRUE(endsAt(1150));
    zone.OnRun(300);
    EXPECT_TRUE(endsAt(1000));

    // It stops 750 short of the far edge of side A's zone.
    HeroB(0).SetPosition({0, 0, -5000});
    zone.ResetFront(HeroB(0), LObjFrontActionType::MOVE);
    zone.OnRun(400);
    // Side A's zone ends at -1800, and -1800 + 750 gives -1050.
    EXPECT_TRUE(endsAt(-1050));

    zone.ResetFront(HeroB(0), LObjFrontActionType::ONDEAD);
    zone.OnRun(400);
    EXPECT_EQ(zone.GetForeFrontObject().get(), &HeroB(1));
    EXPECT_TRUE(endsAt(1200));
}

}  // namespace
}  // namespace Zorlo::Testing
