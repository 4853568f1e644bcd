/*
 * Follows bullets from creation through launch and flight to landing, and checks who keeps them
 * alive. A bullet is created, given a target or a point, handed its launch data and then launched,
 * after which the frames move it. Landing reaches the bullet's script as an event, and the
 * script's trace is what the tests read. Distances are in centimetres: hero A stands at z -1000,
 * hero B at z 1000, and a frame moves the bullet by 100.
 */
#include "battle/flow/events/GameEvent_PlayCommonEffect.h"
#include "battle/units/attributes/LObjectAttr.h"
#include "battle/units/skills/LBulletObject.h"
#include "config/proto/BattleEnums.pb.h"
#include "framework/core/events/Unbox.h"
#include "script/values/LRVRun.h"
#include "support/BattleFixture.h"

namespace Zorlo::Testing {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

/// The heroes stand 20 m apart, and a bullet covers a metre in a frame.
class LBulletObjectTest : public BattleTest {
protected:
    explicit LBulletObjectTest(View view = View::None) : BattleTest(view) {
        ChangeRows(R"(CfgBattleBulletList { BulletId: 1 BulletScript: "arrow" EndPosEffect: 7 })");
        // The script registers for the landing and then parks itself with a wait of 0, so it is
        // still there when the event comes. Its trace shows that the skill id, the row's end
        // effect 7 and the launch data 42 all arrived.
        AddScript(
            "arrow",
            Tags({{"init",
                   {Call("reg_event", {0, Text("EVENT_SKILL_ATTACK_LANDED"), Text("OnLanded"), "self", 0}),
                    Call("wait", {0})},
                   {"target", "point", "skillId", "effect", "extra"}},
                  {"OnLanded", {Call("trace", {Text("landed"), "skillId", "effect", "extra"})}}}));
    }

    // Leaves the launch to the test, so that a test can let frames pass or add listeners first.
    // The target and the launch data are set before that.
    std::shared_ptr<LBulletObject> Aim(LDirectionType direction, LFightObject* target, XVector3 point = {}) {
        const auto bullet = Field().CreateBullet(nullptr, &HeroA(), kBullet, kSkill1, HeroA().GetPosition(),
                                                 direction, 0, Config::AttachNone, 0, 300);
        bullet->SetTarget(target, point);
        bullet->CreateLaunchData(LRVRun{42});
        return bullet;
    }
};

TEST_F(LBulletObjectTest, AStraightBulletLandsOnceAndItsScriptHasTheLaunchData) {
    StartFight();
    const auto bullet = Aim(LDirectionType::FORWARD, nullptr, {0, 0, -500});
    ASSERT_TRUE(bullet->Launch(0));
    EXPECT_THAT(RunFrames(2), IsEmpty());
    // Two frames of 100 from z -1000.
    EXPECT_EQ(bullet->GetPosition(), XVector3(0, 0, -800));
    EXPECT_FALSE(bullet->Launch(0));
    ExpectErrors({"bullet already launched"});

    // Five frames cover the 500 to the aimed point. The other frames show that it lands once and
    // stays there.
    EXPECT_THAT(RunFrames(10), ElementsAre(testing::EndsWith("landed 1001 7 42")));
    EXPECT_EQ(bullet->GetPosition(), XVector3(0, 0, -500));
}

TEST_F(LBulletObjectTest, ItSharesItsShootersAttributesAndSkills) {
    StartFight();
    const auto bullet = Aim(LDirectionType::FORWARD, &HeroB());
    // The change comes after the bullet was created, so reading 77 through the bullet proves that
    // it has no copy of its own.
    HeroA().UpdateCurrAttr(LObjectAttr::ATTR_RADIUS, 77);
    EXPECT_EQ(bullet->GetCurrAttr(LObjectAttr::ATTR_RADIUS), 77);
    EXPECT_EQ(bullet->GetFightSkillById(kSkill1), HeroA().GetFightSkillById(kSkill1));
    EXPECT_EQ(bullet->GetBattleSide(), LBattleSide::ASide);
}

TEST_F(LBulletObjectTest, TheDelayCountsFromItsCreation) {
    StartFight();
    const auto bullet = Aim(LDirectionType::FORWARD, &HeroB());
    RunFrames(1);
    // One frame has passed since creation, so 200 ms of the delay remain. Counted from this call,
    // the bullet would still be at -1000 after two more frames instead of at -900.
    bullet->Launch(300);
    RunFrames(1);
    EXPECT_EQ(bullet->GetPosition().z, -1000);
    RunFrames(1);
    EXPECT_EQ(bullet->GetPosition().z, -900);
}

TEST_F(LBulletObjectTest, ABodyIsHitAtItsNearEdgeAndAtTheHeightOfItsHitPoint) {
    ChangeRows("CfgUnitAttachesList { UnitId: 101 AttachId: AttachBeHit Y: 120 }");
    StartFight();
    HeroB().InitAttackPoints();
    // Hero B's centre is at z 1000, and the point lies 50 before it on the side that faces the
    // shooter. The height 120 comes from the row.
    EXPECT_EQ(Aim(LDirectionType::FORWARD, nullptr)->GetRadiusTargetPos(HeroB()), XVector3(0, 120, 950));
}

TEST_F(LBulletObjectTest, TheShooterAndTheTargetMayBothDieDuringTheFlight) {
    // Two units a side, so that each side still has a living unit after its death. The weak
    // pointer keeps the test from holding the bullet alive.
    StartFight({kInfantry, kInfantry2}, {kInfantry, kInfantry2});
    const std::weak_ptr<LBulletObject> bullet = Aim(LDirectionType::FORWARD, &HeroB());
    bullet.lock()->Launch(0);
    RunFrames(3);
    HeroA().DoDeath(true);
    RunFrames(3);
    HeroB().DoDeath(true);
    EXPECT_THAT(RunFrames(30), SizeIs(1));
    // The landed bullet still exists and can still reach its dead shooter. Both links have to last
    // until the battle ends.
    EXPECT_TRUE(bullet.lock()->GetOwner()->IsDeath());

    m_root.DoEnd();
    EXPECT_TRUE(bullet.expired());
}

TEST_F(LBulletObjectTest, WithoutAShooterItOwnsItselfAndStillEndsWithTheBattle) {
    StartFight();
    auto bullet = m_holder.Make<LBulletObject>(m_holder);
    EXPECT_FALSE(bullet->Init(nullptr, 99, 0, {}, LDirectionType::FORWARD, 0, Config::AttachNone, 0, 0));
    ExpectErrors({"Failed to create BulletObject , bulletId:99"});
    // A failed Init leaves the object usable, so the same bullet can be initialised again with a
    // valid id.
    ASSERT_TRUE(bullet->Init(nullptr, kBullet, 0, {}, LDirectionType::FORWARD, 0, Config::AttachNone, 0, 0));
    EXPECT_EQ(bullet->GetOwner(), bullet);
    EXPECT_EQ(bullet->GetBattleSide(), LBattleSide::None);

    // Gives up the test's own reference and keeps only a watcher. A bullet that owns itself would
    // never be freed if that link were strong and the end of the battle did not break it.
    const std::weak_ptr<LBulletObject> watched = std::exchange(bullet, nullptr);
    m_root.DoEnd();
    EXPECT_TRUE(watched.expired());
}

class ShownBulletTest : public LBulletObjectTest {
protected:
    ShownBulletTest() : LBulletObjectTest(View::Shown) {}
};

TEST_F(ShownBulletTest, AParabolaTakesWholeFramesAndTellsItsView) {
    ChangeRows(
        "CfgSkillList { Id: 1001 StartEffectMS: -1 } CfgBattleBulletList { BulletId: 1 EndShakeScreen: [1, "
        "20, 300, 5] }");
    StartFight();
    const auto bullet = Aim(LDirectionType::PARABOLA, nullptr, {0, 0, 234});
    // The three listeners write into one list, so the check below covers the order of the events
    // as well as their values.
    std::vector<int32_t> seen;
    bullet->RegisterEvent(ColdEventId::Effect_PlayCommonEffect, [&](const EventPtr& event) {
        for (const CommonEffectArgs& effect : static_cast<GameEvent_PlayCommonEffect&>(*event).m_argList)
            seen.push_back(effect.m_effectType);
    });
    bullet->RegisterEvent(ColdEventId::Bullet_SetParabolanMove,
                          [&](const EventPtr& event) { seen.push_back(Unbox<int32_t>(event->param3())); });
    m_holder.RegisterEvent(ColdEventId::ShakeCamera,
                           [&](const EventPtr& event) { seen.push_back(Unbox<int32_t>(event->param2())); });

    bullet->Launch(0);
    EXPECT_THAT(RunFrames(20), SizeIs(1));
    // From z -1000 to 234 is 1234, or 12.34 frames, which is rounded up to 13 and reported as 1300
    // ms. The final 300 is the third number of EndShakeScreen.
    EXPECT_THAT(seen, ElementsAre(Config::EffectGunfire, Config::EffectTrailing, 1300, 300));
}

}  // namespace
}  // namespace Zorlo::Testing
