/*
 * Checks how army views and their soldier views follow the logic side of a battle: states,
 * motions, movement, shots, effects and death. An event sent by a logic army or soldier reaches
 * its view at once, and the soldiers' state machines and movement mostly carry it out in the
 * frames that follow. Tests that need other config rows therefore change them before they start
 * the fight, then send events and run frames. Expected times and distances rest on frames of 100
 * ms.
 */
#include <fmt/format.h>

#include <algorithm>

#include "battle/units/skills/LBaseMotion.h"
#include "battle/view/army/ArmyViewFixture.h"
#include "battle/view/objects/UISpecBulletObject.h"
#include "framework/core/events/GameEventArgs.h"
#include "support/NearVectors.h"

namespace Zorlo::Testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::SizeIs;

class UIArmyObjectTest : public ArmyViewTest {};

TEST_F(UIArmyObjectTest, EachSoldierModelOfAnArmyGetsAViewThatStartsIdle) {
    StartFight();
    UIArmyObject& army = ArmyViewA();
    const auto logicSoldiers = ArmyA().GetSpecSoldierList();
    ASSERT_THAT(army.GetSoldierList(), SizeIs(logicSoldiers.size()));
    ASSERT_FALSE(logicSoldiers.empty());
    EXPECT_EQ(army.AttackWeight, ArmyA().GetAttackWeight());
    EXPECT_EQ(army.GetHeroObjKey(), HeroA().GetObjectKey());
    // Views and logic soldiers pair up by index, which other tests rely on when they set
    // SoldierA() beside the front of the logic list.
    for (size_t i = 0; i < logicSoldiers.size(); ++i) {
        const UISpecSoldierObject& soldier = *army.GetSoldierList()[i];
        EXPECT_EQ(soldier.GetObjectKey(), logicSoldiers[i]->GetObjectKey());
        EXPECT_EQ(soldier.PosCol, logicSoldiers[i]->GetPosCol());
        EXPECT_EQ(soldier.GetFSMState(), LBaseState::STATE_IDLE);
        EXPECT_EQ(MotionOf(soldier), LBaseMotion::MOTIOIN_HASH_IDLE);
        EXPECT_EQ(soldier.GetAIType(), SpecSoldierAI::NewNormal);
        // The normal attack of the test tables: 300 ms of wind-up and 200 of recovery, 2 m of reach.
        EXPECT_EQ(soldier.GetAtkRate(), 500);
        EXPECT_EQ(soldier.GetAtkRange(), 200);
    }
}

TEST_F(UIArmyObjectTest, AMissingAttackSkillIsLoggedAndTheSoldierStrikesEveryTwoAndAHalfSeconds) {
    // Skill 77 has no row, so the rate and the reach both fall back to the defaults of the soldier
    // view.
    ChangeRows("CfgUnitList { Id: 201 HSkill: [77] }");
    EXPECT_THAT(StartFightTakingErrors(), Contains(HasSubstr("Battle Skill is Null! 201 201 SkillID:77")));
    EXPECT_EQ(SoldierA().GetAtkRate(), UISpecSoldierObject::kDefaultAtkRate);
    EXPECT_EQ(SoldierA().GetAtkRange(), UISpecSoldierObject::kDefaultAtkRange);
}

TEST_F(UIArmyObjectTest, TheArmysStateDrivesItsSoldiers) {
    StartFight();
    struct Step {
        LBaseState armyState, soldierState;
        int32_t motion;
    };
    // The soldiers do not simply copy the army's state: they run on when it dies and stand idle
    // when it is controlled. The expected states alternate between moving and idling, so a step
    // that changed nothing would fail.
    const Step steps[] = {
        {LBaseState::STATE_MOVE, LBaseState::STATE_MOVE, LBaseMotion::MOTIOIN_HASH_MOVE},
        {LBaseState::STATE_IDLE, LBaseState::STATE_IDLE, LBaseMotion::MOTIOIN_HASH_IDLE},
        {LBaseState::STATE_DEATH, LBaseState::STATE_MOVE, LBaseMotion::MOTIOIN_HASH_MOVE},
        {LBaseState::STATE_BECONTROLLED, LBaseState::STATE_IDLE, LBaseMotion::MOTIOIN_HASH_IDLE},
    };
    for (const Step& step : steps) {
        SendArmyState(ArmyA(), step.armyState);
        // The army view takes the new state from the event itself; only its soldiers need frames.
        EXPECT_EQ(ArmyViewA().GetBaseState(), step.armyState);
        // A requested state becomes current in the next run of the machine, and starts in the one after.
        RunFrames(2);
        for (const auto& soldier : ArmyViewA().GetSoldierList()) {
            EXPECT_EQ(soldier->GetFSMState(), step.soldierState) << static_cast<int>(step.armyState);
            EXPECT_EQ(MotionOf(*soldier), step.motion) << static_cast<int>(step.armyState);
        }
    }

    // Victory idles at once, without waiting for the next frame.
    SendArmyState(ArmyA(), LBaseState::STATE_MOVE);
    // The soldiers must really be running first, or finding them idle after the victory would
    // prove nothing.
    RunFrames(2);
    SendArmyState(ArmyA(), LBaseState::STATE_WIN);
    EXPECT_EQ(SoldierA().GetFSMState(), LBaseState::STATE_IDLE);
    EXPECT_EQ(ArmyViewA().GetLastState(), LBaseState::STATE_MOVE);

    // A record of another kind changes nothing.
    ArmyA().SendEvent(ColdEventId::ArmyObj_ChangeState,
                      std::make_shared<GameEventArgs>(ColdEventId::ArmyObj_ChangeState));
    EXPECT_THAT(m_log.TakeErrors(), Contains(HasSubstr("GameEventArgs is null !")));
    EXPECT_EQ(ArmyViewA().GetBaseState(), LBaseState::STATE_WIN);
}

TEST_F(UIArmyObjectTest, AtTheBattlesEndAThrownSoldierStandsOnTheGroundIdlingAtOnce) {
    StartFight();
    SendArmyState(ArmyA(), LBaseState::STATE_MOVE);
    RunFrames(2);
    // Thrown at 1000 cm/s, slowed by 1000 / 10 a step: 90 cm up after one frame.
    SendAffect(ArmyA(), Config::AffectKnock, 1000, 1000, 0);
    RunFrames(1);
    UISpecSoldierObject& soldier = SoldierA();
    // The soldier has to be in the air here, or the landing checked below would pass without one.
    ASSERT_EQ(soldier.GetPosition().y, 90);

    // No frame runs after this event, so the landing, the scene node's move and the idle motion
    // must all happen while it is handled.
    ViewHolder().SendEvent(ColdEventId::Battle_end, nullptr);
    EXPECT_EQ(soldier.GetPosition().y, 0);
    ExpectNear(soldier.GetSceneNode()->Position(), soldier.GetPosition().ToEngineVector3());
    EXPECT_EQ(soldier.GetFSMState(), LBaseState::STATE_IDLE);
    EXPECT_EQ(MotionOf(soldier), LBaseMotion::MOTIOIN_HASH_IDLE);
}

TEST_F(UIArmyObjectTest, AnInfantrySoldierStrikesWithinHalfASecondAndThenEveryPeriodAndPause) {
    ChangeRows("CfgUnitList { Id: 201 Army: ArmyInfantry }");
    StartFight();
    SendArmyState(ArmyA(), LBaseState::STATE_ATTACK);
    UISpecSoldierObject& soldier = SoldierA();
    const int32_t start = m_holder.GetBattleTimeMS();
    std::vector<int32_t> strikes;
    int32_t lastMotion = MotionOf(soldier);
    // The 40 frames last 4000 ms. Even if the first strike comes at 700 ms, the next two follow at
    // 2100 and 3500, so at least two are recorded.
    for (int32_t frame = 0; frame < 40; ++frame) {
        RunFrames(1);
        const int32_t motion = MotionOf(soldier);
        // Only the change into the attack motion counts, so a strike that is shown for several
        // frames is recorded once.
        if (motion == LBaseMotion::MOTIOIN_HASH_ATTACK && lastMotion != motion)
            strikes.push_back(m_holder.GetBattleTimeMS() - start);
        lastMotion = motion;
    }
    // The attack state starts in the machine's second run, 200 ms on, and the first strike waits up to 499 ms
    // more in the idle motion; each later one follows the period of 500 ms and the pause of 800 ms, on the
    // first frame past them.
    ASSERT_THAT(strikes, SizeIs(testing::Ge(2u)));
    EXPECT_GT(strikes[0], 200);
    EXPECT_LE(strikes[0], 700);
    // Period and pause add up to 1300 ms, and the next strike needs more than that, so it falls on
    // the frame at 1400.
    for (size_t i = 1; i < strikes.size(); ++i)
        EXPECT_EQ(strikes[i] - strikes[i - 1], 1400) << i;
    EXPECT_THAT(ClientField().SpecBulletObjs(), IsEmpty());
}

TEST_F(UIArmyObjectTest, ArchersShootAtTheirTargetWhileAVehicleHoldsItsFireOnItsShareOfTurns) {
    // The skill gets a bullet from the start, so that when none flies at first, the missing target
    // is the reason and not a missing bullet.
    ChangeRows("CfgUnitList { Id: 201 Army: ArmyArcher } CfgSkillList { Id: 1000 BulletId: 1 }");
    StartFight();
    UISpecSoldierObject& archer = SoldierA();
    SendArmyState(ArmyA(), LBaseState::STATE_ATTACK);
    RunFrames(8);
    // Without a target it strikes and shoots nothing.
    ASSERT_EQ(archer.GetTargetSoldier(), nullptr);
    EXPECT_THAT(ClientField().SpecBulletObjs(), IsEmpty());

    archer.SetTargetHero(ArmyB().GetHeroObj());
    // These 3000 ms outlast the archer's longest pause of 2000 ms together with its period of 500,
    // so a shot must fall within them.
    RunFrames(30);
    ASSERT_THAT(ClientField().SpecBulletObjs(), Not(IsEmpty()));
    const UISpecBulletObject& shot = *ClientField().SpecBulletObjs().front();
    EXPECT_EQ(shot.GetTargetPos(), HeroB().GetPosition());
}

TEST_F(UIArmyObjectTest, AVehicleThatAlwaysHoldsItsFireNeitherShootsNorStrikes) {
    // Parameter 59 is the percentage of turns on which a vehicle holds its fire; at 100 it does so
    // every time, which takes chance out of the test.
    ChangeRows(
        "CfgUnitList { Id: 201 Army: ArmyVehicular } CfgSkillList { Id: 1000 BulletId: 1 }"
        "CfgBattleSysParamsList { Id: 59 ValueInt: 100 }");
    StartFight();
    // Each soldier has a target, so a lack of one cannot be what keeps them from shooting.
    for (const auto& soldier : ArmyViewA().GetSoldierList())
        soldier->SetTargetHero(ArmyB().GetHeroObj());
    SendArmyState(ArmyA(), LBaseState::STATE_ATTACK);
    // 6000 ms are more than the longest pause of 4000 and a period of 500, so turns do come up in
    // which it could have fired. The motion is checked in each frame because a strike may be over
    // again by the end.
    for (int32_t frame = 0; frame < 60; ++frame) {
        RunFrames(1);
        EXPECT_NE(MotionOf(SoldierA()), LBaseMotion::MOTIOIN_HASH_ATTACK);
    }
    EXPECT_THAT(ClientField().SpecBulletObjs(), IsEmpty());
}

TEST_F(UIArmyObjectTest, ASoldierThatDiesPlaysItsDeathEffectOnceAndIsSkippedFromThenOn) {
    ChangeRows("CfgUnitList { Id: 201 DeathEffectId: 1 }");
    StartFight();
    const auto logicSoldier = ArmyA().GetSpecSoldierList().front();
    const auto death = std::make_shared<GameEventArgs>(ColdEventId::SpecSoldier_DoDeath);
    death->SetParam1(false);
    logicSoldier->SendEvent(ColdEventId::SpecSoldier_DoDeath, death);
    EXPECT_TRUE(SoldierA().IsDestroyed());
    EXPECT_TRUE(SoldierA().IsDeath());
    EXPECT_EQ(ActiveCopies("spark"), 1);

    // The same death sent a second time must not show a second effect.
    logicSoldier->SendEvent(ColdEventId::SpecSoldier_DoDeath, death);
    EXPECT_EQ(ActiveCopies("spark"), 1);
    // The dead soldier's view stays in the list, so the indices still match those of the logic
    // soldiers.
    EXPECT_THAT(ArmyViewA().GetSoldierList(), SizeIs(ArmyA().GetSpecSoldierList().size()));
    SendArmyState(ArmyA(), LBaseState::STATE_MOVE);
    RunFrames(2);
    // The army's move order has passed over the dead soldier, which has no move controller any
    // more, while its neighbour lives on.
    EXPECT_EQ(SoldierA().GetMoveCtrl(), nullptr);
    EXPECT_FALSE(ArmyViewA().GetSoldierList().at(1)->IsDestroyed());
}

TEST_F(UIArmyObjectTest, RunningSoldiersFollowTheirPlaceInTheFormationAxisByAxis) {
    ChangeRows(
        "CfgUnitList { Id: 201 TurnAngle: 100 }");  // 100 cm/s sideways, 200 forward: 10 and 20 a frame
    StartFight();
    SendArmyState(ArmyA(), LBaseState::STATE_MOVE);
    RunFrames(2);
    const auto logicSoldier = ArmyA().GetSpecSoldierList().front();
    const XVector3 start = SoldierA().GetPosition();
    for (int32_t frame = 0; frame < 6; ++frame) {
        const XVector3 before = SoldierA().GetPosition();
        RunFrames(1);
        // Read after the frame, because the formation moves on in it and the soldier steps towards
        // the new place.
        const XVector3 place = logicSoldier->GetCurTargetPos();
        const XVector3 after = SoldierA().GetPosition();
        // The axes are limited separately: with its place 35 cm off in x and 12 cm off in z, a
        // soldier moves 10 and 12, and not along the straight line.
        EXPECT_EQ(after.x - before.x, std::clamp(place.x - before.x, -10, 10)) << frame;
        EXPECT_EQ(after.z - before.z, std::clamp(place.z - before.z, -20, 20)) << frame;
        EXPECT_EQ(after.y, before.y);
    }
    // Steps of zero would satisfy the checks above if the formation stood still, so the soldier
    // must have moved in the end.
    EXPECT_NE(SoldierA().GetPosition(), start);
}

TEST_F(UIArmyObjectTest, ARepelPushesTheSoldiersAwayUnlessTheyHaveNoMass) {
    StartFight();
    // A force of 1000 on a mass of 10 slows them by 100 cm/s a step; the attacker stands in front.
    SendAffect(ArmyA(), Config::AffectRepel, 300, 1000, 1);
    // The repel takes hold while the event is handled, before a frame has run.
    for (const auto& soldier : ArmyViewA().GetSoldierList()) {
        EXPECT_EQ(soldier->GetAffectType(), Config::AffectRepel);
        EXPECT_EQ(soldier->GetMoveCtrl()->GetSubMoveType(), SubMoveType::Back);
    }
    const XVector3 before = SoldierA().GetPosition();
    RunFrames(1);
    // The speed of 300 cm/s falls by 100 before the step, and 200 cm/s over 100 ms make 20 cm,
    // backwards along z.
    EXPECT_EQ(SoldierA().GetPosition().z, before.z - 20);
}

TEST_F(UIArmyObjectTest, WithoutMassOrDecelerationNoKnockStarts) {
    // The first pair has no mass to divide by; in the second, a force of 5 on a mass of 10 gives a
    // deceleration of 0 in whole numbers. Such a throw would never slow down, so none may start.
    for (const auto& [mass, force] : {std::pair{0, 1000}, std::pair{10, 5}}) {
        ChangeRows(fmt::format("CfgUnitList {{ Id: 201 Mass: {} }}", mass));
        StartFight();
        SendAffect(ArmyA(), Config::AffectKnock, 300, force, 1);
        for (const auto& soldier : ArmyViewA().GetSoldierList()) {
            EXPECT_EQ(soldier->GetAffectType(), Config::AffectNone) << mass;
            EXPECT_EQ(soldier->GetMoveCtrl()->GetSubMoveType(), SubMoveType::None) << mass;
        }
    }
}

TEST_F(UIArmyObjectTest, NormalSoldiersAimAtACavalryArmysHeroAndOtherwiseAtTheNearestSoldier) {
    StartFight();
    UISpecSoldierObject& soldier = SoldierA();
    soldier.NormalFindPursueTarget();
    ASSERT_NE(soldier.GetTargetSoldier(), nullptr);
    EXPECT_EQ(soldier.GetTargetHero(), nullptr);
    // Nearness is measured along z alone. The distances are compared and not the soldiers, since
    // several enemies may be equally near.
    int32_t nearest = INT32_MAX;
    for (const auto& enemy : ArmyViewB().GetSoldierList())
        nearest = std::min(nearest, std::abs(enemy->GetPosition().z - soldier.GetPosition().z));
    EXPECT_EQ(std::abs(soldier.GetTargetSoldier()->GetPosition().z - soldier.GetPosition().z), nearest);

    ChangeRows("CfgUnitList { Id: 201 Army: ArmyCavalry }");
    StartFight();
    // The soldier is fetched again, because the reference above belongs to the first fight. It now
    // aims at the hero and holds no soldier as a target.
    SoldierA().NormalFindPursueTarget();
    EXPECT_EQ(SoldierA().GetTargetSoldier(), nullptr);
    ASSERT_NE(SoldierA().GetTargetHero(), nullptr);
    EXPECT_EQ(SoldierA().GetTargetHero()->GetObjectKey(), HeroB().GetObjectKey());
}

TEST_F(UIArmyObjectTest, KnightsLeaveInTheOrderOfTheLastDigitOfTheirIndex) {
    Deploy();  // the crowd does not run before the fight: the test steps the knights itself
    constexpr int32_t kStart = 1000;
    // Indices 13 and 23 share their last digit, so both leave after 380 ms, while index 0 leaves
    // after 200. Modulo 4 they pick the soldiers 0, 1 and 3, so no knight is used twice.
    for (const int32_t index : {0, 13, 23}) {
        UISpecSoldierObject& knight = *ArmyViewA().GetSoldierList().at(index % 4);
        knight.SoldierIndex = index;
        knight.SetAIType(SpecSoldierAI::KnightCharge);
        const XVector3 place = knight.GetPosition();
        // It waits 200 ms and 60 more for each step of its last digit.
        const int32_t wait = 200 + 60 * (index % 10);
        // The first call starts the wait. One millisecond before its end the knight still stands
        // in its place, and at its end it moves.
        knight.KnightSoldierAI(kStart);
        knight.KnightSoldierAI(kStart + wait - 1);
        EXPECT_EQ(knight.GetPosition(), place) << index;
        knight.KnightSoldierAI(kStart + wait);
        EXPECT_NE(knight.GetPosition(), place) << index;
        // Its charge ends 300 cm behind the enemy's rearmost army.
        EXPECT_EQ(knight.GetTargetPos().z, HeroB().GetPosition().z + 300) << index;
    }
}

TEST_F(UIArmyObjectTest, AChargingKnightMarksEachEnemyOfItsColumnOnceWithItsHitEffect) {
    // The blow reaches every enemy soldier, and shows the effect "spark" on the ones it hits.
    ChangeRows("CfgSkillList { Id: 1000 HitEffect: 1 AttackDistance: 100000 }");
    Deploy();
    // Counts the effects among the direct children of the soldier's model, so a spark belongs to
    // the soldier that it hangs on.
    const auto sparksOn = [](const UISpecSoldierObject& soldier) {
        const Engine::Transform& model = soldier.sceneObject()->GetTransform();
        int32_t count = 0;
        for (size_t i = 0; i < model.ChildCount(); ++i)
            count += model.Child(i).Owner().Name() == "spark" ? 1 : 0;
        return count;
    };
    UISpecSoldierObject& knight = SoldierA();
    knight.CavaFindPursueTarget();
    // The second search meets the same enemies again and must not add another spark to them.
    knight.CavaFindPursueTarget();
    EXPECT_EQ(sparksOn(knight), 0);
    int32_t hit = 0;
    for (const auto& enemy : ArmyViewB().GetSoldierList()) {
        const int32_t expected = enemy->PosCol == knight.PosCol ? 1 : 0;
        EXPECT_EQ(sparksOn(*enemy), expected) << enemy->SoldierIndex;
        hit += expected;
    }
    // If no enemy stood in the knight's column, the loop would expect zero everywhere and pass
    // without a single blow.
    EXPECT_GT(hit, 0);
}

// The view of an army whose type has no row in the army table shows its hero alone, through its death.
TEST_F(UIArmyObjectTest, AnArmyTypeWithoutItsRowIsShownWithoutSoldiers) {
    ChangeRows(fmt::format("CfgUnitList {{ Id: {} Army: ArmyPass PosWeight: 100 }}", kVehicle));
    m_record->AHeroList = {NewHero(kVehicle), NewHero(kArcher)};
    // Both errors are expected in this order and no others, so a further complaint about the
    // missing soldiers would fail here.
    EXPECT_THAT(StartFightTakingErrors(), ElementsAre(EndsWith("] Army id is not exist!!!  id:0"),
                                                      EndsWith("] CfgArmySoldierPos is Null !")));
    EXPECT_THAT(ArmyA().GetSoldierList(), IsEmpty());
    EXPECT_THAT(ArmyViewA().GetSoldierList(), IsEmpty());
    EXPECT_EQ(HeroA().GetPosition().x, 0);

    // Ten seconds of battle let the army view run without any soldiers before its army dies.
    RunFrames(100);
    // The army still has its soldier count as blood although it has no soldier objects, so a hurt
    // of that size destroys it.
    ArmyA().DoHurt(kSoldierCount, Config::DamageRealDmg);
    EXPECT_TRUE(ArmyA().IsDestroyed());
    EXPECT_TRUE(ArmyViewA().IsDead());
    RunFrames(10);
    // The test tables give no hero a death effect.
    EXPECT_THAT(TakeStartErrors(), ElementsAre(EndsWith("] EffectId is not exist !!! ID:0")));
}

TEST_F(UIArmyObjectTest, ADestroyedArmyViewStopsListeningAndDestroysItsSoldiers) {
    StartFight();
    UIArmyObject& army = ArmyViewA();
    army.Destroy();
    // The list can still be read after the army view is destroyed, and holds the destroyed
    // soldiers.
    for (const auto& soldier : army.GetSoldierList())
        EXPECT_TRUE(soldier->IsDestroyed());
    SendArmyState(ArmyA(), LBaseState::STATE_MOVE);
    // The logic army goes on sending, but a destroyed view takes neither the new state nor the
    // death.
    EXPECT_NE(army.GetBaseState(), LBaseState::STATE_MOVE);
    ArmyA().SendEvent(ColdEventId::FightObj_DoDeath, nullptr);
    EXPECT_FALSE(army.IsDead());
    // Destroying a view that is already destroyed has to be tolerated.
    army.Destroy();
}

}  // namespace
}  // namespace Zorlo::Testing
