/*
 * Checks what sets each kind of object apart: heroes, chiefs, monsters, towers, effects and the
 * models of an army's soldiers. Objects come either from the field, which also runs them each
 * frame, or from Make and Init directly when only the object itself matters. The tests then kill,
 * move or age them and compare the getters, the view's trace and whether the field still contains
 * them. Towers are also checked against the path grid and the crowd simulator.
 */
#include "battle/units/attributes/LObjectAttr.h"
#include "battle/units/objects/LChiefObject.h"
#include "battle/units/objects/LEffectObject.h"
#include "battle/units/objects/LSoldierObject.h"
#include "battle/units/objects/LSpecSoldierObject.h"
#include "battle/units/objects/ObjectTests.h"
#include "battle/units/skills/LFightSkill.h"
#include "config/proto/BattleEnums.pb.h"
#include "pathfinding/PathFindMgr.h"
#include "pathfinding/rvo/Simulator.h"

namespace Zorlo::Testing {
namespace {

using enum LBaseState;
using ObjectKindsTest = ObjectTest;

TEST_F(ObjectKindsTest, AHeroTakesItsSkillsLevelsAndLocksFromItsRecord) {
    // Lock works the other way round from its name: 1 means usable and 0 locked. A skill missing
    // from the record has level 1 and is locked, except for the normal attack.
    m_record->AHeroList[0]->SkillInfos = {{.Id = kSkill1, .Level = 3, .Lock = 1},
                                          {.Id = kSkill2, .Level = 5, .Lock = 0}};
    StartFight();
    const std::tuple<int32_t, int32_t, bool> expected[] = {
        {kNormalAttack, 1, false}, {kSkill1, 3, false}, {kSkill2, 5, true}, {kSkill3, 1, true}};
    for (const auto& [skillId, level, isLocked] : expected) {
        EXPECT_EQ(HeroA().GetFightSkillById(skillId)->GetSkillLevel(), level) << skillId;
        EXPECT_EQ(HeroA().CheckSkillIsLockById(skillId), isLocked) << skillId;
    }
}

TEST_F(ObjectKindsTest, NothingIsMadeWithoutItsRow) {
    StartFight();
    // No configuration row has the id 999, so each Init below must return false and log one error.
    const auto record = NewHero(999);
    EXPECT_FALSE(m_holder.Make<LHeroObject>(m_holder)->Init(1, "", {}, LBattleSide::ASide, *record));
    EXPECT_FALSE(m_holder.Make<LChiefObject>(m_holder)->Init(1, "", {}, LBattleSide::ASide, *record));
    EXPECT_FALSE(
        m_holder.Make<LMonsterObject>(m_holder)->Init(1, 999, {}, LBattleSide::ASide, 1, nullptr, 0));
    EXPECT_FALSE(
        m_holder.Make<LEffectObject>(m_holder)->Init(HeroA(), 999, LBattleSide::ASide, {}, 0, nullptr));
    EXPECT_FALSE(LSoldierObject(m_holder).Init(999, {}, LBattleSide::ASide, 1, nullptr, 0));
    ExpectErrors({"failed to find hero, init player failed!heroId:999", "failed to find hero",
                  "CreateMoster failed. Can null == find unitId:999", "effectId not found:999",
                  "CreateSoldier failed. Can null == find unitId:999"});
}

TEST_F(ObjectKindsTest, AHeroIsRebornWhereItIsToldAndLeavesTheFieldWhenItDies) {
    StartFight({kInfantry, kArcher}, {kCavalry});
    LHeroObject& hero = HeroA();
    ViewLog view(hero);
    hero.DoRebirth({10, 0, 20});
    EXPECT_EQ(view.Take(), (Trace{"132 STATE_REBIRTH 1 1", "124 (10,0,20)", "108 ASide"}));

    // As a mirror the hero ignores DoRebirth: the next trace holds only its death.
    hero.InitType(LObjectType::TYPE_HERO, Config::UtHeroMirror);
    hero.DoRebirth({0, 0, 0});
    hero.DoDeath(false);
    EXPECT_EQ(view.Take(), (Trace{"132 STATE_DEATH 4 1", "130 false"}));
    EXPECT_TRUE(hero.IsDestroyed());
    EXPECT_EQ(Field().GetObjectByKey(hero.GetObjectKey()), nullptr);
}

TEST_F(ObjectKindsTest, AChiefNeverMovesButCanWidenItsBodyBackwards) {
    StartFight();
    const auto chief = m_holder.Make<LChiefObject>(m_holder);
    ASSERT_TRUE(chief->Init(1, "", {0, 0, -3000}, LBattleSide::ASide, *NewHero(30001)));
    // The list names the skills that are open, so kSkill1, which isn't in it, becomes locked.
    chief->UpdateSkill(std::array{kSkill2});
    EXPECT_TRUE(chief->CheckSkillIsLockById(kSkill1));
    EXPECT_FALSE(chief->CheckSkillIsLockById(kSkill2));

    // The order is accepted, but the run after it takes no step: the final z comes from the
    // widening alone.
    ASSERT_TRUE(chief->TryFireToPos({0, 0, 0}, 1000, 0));
    chief->OnRun(100);
    // The centre moves back by 50000 and the radius grows by as much, from 50 to 50050. The front
    // edge therefore stays at -3000 + 50 = -2950.
    chief->ModifyCenterAndRadius();
    EXPECT_EQ(chief->GetPosition(), XVector3(0, 0, -53000));
    EXPECT_EQ(chief->GetCurrAttr(LObjectAttr::ATTR_RADIUS), 50050);
    EXPECT_EQ(chief->GetCurrAttr(LObjectAttr::ATTR_COLLISION), 50050);
}

TEST_F(ObjectKindsTest, AMonsterWithALiveTimeLosesItsShareOfLifeEachSecond) {
    // The share is a whole percentage: 1000 / 1001 gives 0, so the tower loses nothing.
    ChangeRows("CfgUnitList { Id: 301 LiveTime: 24 } CfgUnitList { Id: 302 LiveTime: 1001 }");
    StartFight();
    const auto monster = Spawn(kMonster);
    const auto tower = Spawn(kTower, {900, 0, 0});
    ViewLog view(*monster);

    // 1000 / 24 is 41 percent, in the first frame and in every tenth after it.
    RunFrames(20);
    EXPECT_EQ(view.Take(), (Trace{"128 1 0.59 59", "128 0.59 0.18 18"}));
    RunFrames(1);
    // The last 18 percent is less than a share of 41, and life stops at 0.
    EXPECT_EQ(view.Take(), (Trace{"128 0.18 0 0", "132 STATE_DEATH 4 1", "130 true"}));
    EXPECT_FALSE(Field().Contains(*monster));
    EXPECT_FALSE(tower->IsDeath());
}

TEST_F(ObjectKindsTest, ATowerWearsItsSidesColourAndIsInTheWayUntilItFalls) {
    StartFight();
    // The simulator has to be in place before the tower is spawned, or the tower would have no
    // crowd to join.
    const auto crowd = std::make_shared<RVO::Simulator>(m_root);
    crowd->DoBegin();
    m_holder.Core().SetRvoSimulator(crowd);
    // Asks the path grid about the spot where the tower will stand.
    const auto isBlocked = [&] {
        return m_holder.Core()
            .PathFindMgr()
            .GetPathNode(XVector2(250, -25))
            .ContainState(PathNodeState::GROUND_DYNAMIC_BAR);
    };

    const auto tower = Spawn(kTower, {250, 0, -25}, LBattleSide::BSide);
    EXPECT_EQ(tower->GetTemplateName(), "model_red");
    EXPECT_TRUE(isBlocked());
    ASSERT_EQ(crowd->getNumAgents(), 1u);
    // This reference is only good until doStep removes the agent.
    const RVO::Agent& body = *crowd->getAgent(0);
    // The crowd counts in metres: 250 becomes 2.5, -25 becomes -0.25 and the radius of 50 becomes
    // 0.5. A top speed of 0 keeps the tower where it is.
    EXPECT_EQ(
        (std::array{body.m_position.x(), body.m_position.y(), body.m_radius, body.m_weight, body.m_maxSpeed}),
        (std::array{Fix64(2.5f), Fix64(-0.25f), Fix64::Half, Fix64::Half, Fix64::Zero}));
    EXPECT_EQ(body.m_maxNeighbors, 10);

    tower->DoDeath(true);
    EXPECT_FALSE(isBlocked());
    // Death only marks the agent; the simulator's next step takes it out.
    EXPECT_TRUE(body.m_bNeedDestroy);
    crowd->doStep();
    EXPECT_EQ(crowd->getNumAgents(), 0u);
    EXPECT_EQ(Spawn(kTower)->GetTemplateName(), "model_blue");
}

TEST_F(ObjectKindsTest, AnEffectLastsItsTimeOrAsLongAsItsOwner) {
    ChangeRows("CfgEffectList { EffectId: 1 EffectType: EffectGunfire }");
    StartFight();
    const auto owner = Spawn(kMonster);
    owner->UpdateCurrAttr(LObjectAttr::ATTR_SKILL_TIME_INTERVAL, 600);
    const auto make = [&](int32_t timeoutMS, LBaseObject* on) {
        return Field().CreateEffect(nullptr, HeroB(), kEffect, {}, timeoutMS, LBattleSide::BSide, on);
    };
    const std::array effects{make(250, nullptr), make(0, nullptr), make(100, nullptr),
                             make(5000, owner.get())};
    // The new end replaces the 100 ms given at creation.
    effects[2]->UpdateEndTimeMS(700);
    // An effect on nobody takes its user from HeroB and plays at speed 1. One placed on the owner
    // takes user and speed from it, 0.5 with the interval of 600.
    EXPECT_EQ(std::pair(effects[0]->GetUserId(), effects[0]->GetAnimSpeed()), std::pair(2, 1.0f));
    EXPECT_EQ(std::pair(effects[3]->GetUserId(), effects[3]->GetAnimSpeed()), std::pair(1, 0.5f));

    std::array<int, 4> framesSurvived{};
    for (int frame = 1; frame <= 20; ++frame) {
        // The owner dies before the sixth frame runs, so its effect is counted in five frames
        // despite its 5000 ms.
        if (frame == 6)
            owner->DoDeath(true);
        RunFrames(1);
        for (size_t i = 0; i < effects.size(); ++i)
            framesSurvived[i] += Field().Contains(*effects[i]);
    }
    // 250 ms lasts into a third frame, a time of 0 gives ten frames, and the moved end at 700
    // gives seven.
    EXPECT_EQ(framesSurvived, (std::array{3, 10, 7, 5}));
}

TEST_F(ObjectKindsTest, ASoldierModelFollowsItsArmyAndOnlyShowsStates) {
    StartFight();
    const auto model = m_holder.Make<LSpecSoldierObject>(m_holder, XVector3{});
    // The target is an offset from the army. With none set the result is undefined; with ArmyB at
    // z = 1000 it becomes 1050.
    model->SetTargetPos({40, 0, 50});
    EXPECT_EQ(model->GetCurTargetPos(), XVector3::undefined);
    model->SetArmyObj(ArmyB());
    EXPECT_EQ(model->GetCurTargetPos(), XVector3(40, 0, 1050));
    EXPECT_EQ(model->GetBattleSide(), LBattleSide::BSide);
    EXPECT_EQ(static_cast<const ILFightObject&>(*model).GetArmyObject().get(), &ArmyB());
    // The model has no attributes of its own, so asking for one throws.
    EXPECT_THROW(model->GetCurrAttr(LObjectAttr::ATTR_MASS), NotImplementedError);

    ViewLog view(*model);
    // Only STATE_MOVE and STATE_WIN reach the view, and the latter is logged as invalid as well.
    for (const LBaseState state : {STATE_IDLE, STATE_ATTACK, STATE_MOVE, STATE_WIN})
        model->UpdateBaseState(state);
    model->DoDeath(true);
    EXPECT_EQ(view.Take(), (Trace{"132 STATE_MOVE 2 1", "132 STATE_WIN 1 1", "132 STATE_DEATH 4 1",
                                  fmt::format("145 {}", model->GetObjectKey())}));
    ExpectErrors({"UpdateBaseState with invalid newState:STATE_WIN"});
    // Death also drops the link to the army.
    EXPECT_EQ(model->GetArmyObject(), nullptr);
}

}  // namespace
}  // namespace Zorlo::Testing
