/*
 * Checks what happens around the number of a hit: which scripts hear of it, which states refuse
 * it, and how it kills, knocks back or shakes the camera. Most tests build a hit with a chosen
 * loss through NewHit and pass it to OnSkillHurtHp through Land, which leaves the formulas and
 * their draws out. Others call SkillHurtHp, which works out the loss from the skill, or
 * SkillHurtOff for a knock without damage. Listeners write to m_heard and m_texts as events fire,
 * so they have to be registered before the hit that they are to record.
 */
#include "battle/flow/events/ObjectEvents.h"
#include "battle/units/attributes/LObjectAttr.h"
#include "battle/units/hurt/LSkillHurtBatchInfo.h"
#include "battle/units/hurt/LSkillHurtHpInfo.h"
#include "battle/units/hurt/LSkillHurtOffInfo.h"
#include "battle/units/hurt/LSkillHurtUtils.h"
#include "battle/units/objects/LMonsterObject.h"
#include "config/proto/BattleEnums.pb.h"
#include "support/BattleFixture.h"

namespace Zorlo::Testing {
namespace {

using namespace Config;
using namespace LSkillHurtUtils;
using testing::ElementsAre;
using testing::Pair;

// Both numbers have to match the StateId of the rows that the fixture changes.
constexpr int32_t kUndying = 30;
constexpr int32_t kIncurable = 31;

class LSkillHurtUtilsTest : public ShownBattleTest {
protected:
    LSkillHurtUtilsTest() {
        // State 30 lets physical hits through but not death, and state 31 refuses cures. Row 1002
        // gives kSkill2 its repel and its camera shake, so a hit that names kSkill1 has neither.
        ChangeRows(R"(
            CfgBattleStateList { StateId: 30 CanDeath: 0 CanBePhysicsHurt: 1 CanIDle: 1 }
            CfgBattleStateList { StateId: 31 CanBeCure: 0 CanIDle: 1 }
            CfgSkillList { Id: 1002 HitEffect: 1 ShakeCamera { ShakePoint: ShakePSkillHit Time: 70 }
                           HurtOffEffect { AffectType: AffectRepel Speed: 5000 Force: 400 } })");
        StartFight({kInfantry, kInfantry2}, {kInfantry, kInfantry2});
    }

    /// From the first hero of side A to that of side B.
    std::shared_ptr<LSkillHurtHpInfo> NewHit(int32_t soldiers, ECDamageType type, int32_t skillId = kSkill1) {
        const auto hit = m_holder.Make<LSkillHurtHpInfo>(m_holder);
        hit->Init(skillId, 1, &HeroA(), &HeroB());
        // The loss enters at the prepare phase. Later steps, such as the damage percent, turn it
        // into the value of the after phase, which is the one that scripts read and change.
        hit->SetHpHurtVal(soldiers, PhaseTypePrepare);
        hit->SetDamageType(type);
        return hit;
    }

    /// The soldiers that the target has lost by it.
    int32_t Land(const std::shared_ptr<LSkillHurtHpInfo>& hit) {
        // The result is what the army really lost, which can be less than the hit asked for: 30
        // soldiers hit for 50 lose at most 30.
        const int32_t before = ArmyB().soldierNum();
        OnSkillHurtHp(m_holder, &HeroA(), &HeroB(), *hit, 0, true);
        return before - ArmyB().soldierNum();
    }

    // The note is captured by value because the listener outlives this call.
    void Note(LScriptObject& trigger, std::string_view event, std::string note) {
        Listen(trigger, event, [this, note](const LRV&) { m_heard.push_back(note); });
    }

    void WatchFlyTexts() {
        HeroB().RegisterEvent(ColdEventId::FightObj_ShowFlyText, [this](const EventPtr& event) {
            // The cast is to a reference, so an event of another type throws and fails the test
            // instead of being skipped.
            const auto& text = dynamic_cast<const BattleEventArgs_ShowFlyText&>(*event);
            m_texts.emplace_back(text.m_type, text.m_damage);
        });
    }

    // The listeners of a test share this one list, so it shows their order across different
    // objects.
    Trace m_heard;
    std::vector<std::pair<FlyTextType, int32_t>> m_texts;
};

TEST_F(LSkillHurtUtilsTest, ScriptsHearOfAHitInOrderAndMayChangeIt) {
    Note(Field(), "EVENT_UNIT_ATTACK", "field");
    Note(HeroA(), "EVENT_UNIT_ATTACK", "attacker");
    Listen(HeroB(), "EVENT_UNIT_BEHURT", [this](const LRV& value) {
        m_heard.push_back("target");
        const auto hit = value.GetValue<LSkillHurtHpInfo>();
        hit->SetHpHurtVal(hit->GetHpHurtVal(PhaseTypeAfter) + 100, PhaseTypeAfter);
    });

    const auto halved = NewHit(7, DamagePhy);
    halved->SetDamagePercent(50);
    // Half of 7 is cut to 3, and the target's script then adds 100.
    EXPECT_EQ(Land(halved), 103);
    // This value was kept before the script's change, so it stays at 3.
    EXPECT_EQ(halved->GetBeforeSheildHpVal(), 3);
    const auto splash = NewHit(1, DamagePhy);
    // A cleave hit is not announced to its attacker, so the second hit adds just "target" and
    // "field" to the list.
    splash->SetIsCleaveDmg(true);
    EXPECT_EQ(Land(splash), 101);
    EXPECT_THAT(m_heard, ElementsAre("attacker", "target", "field", "target", "field"));
}

TEST_F(LSkillHurtUtilsTest, AHitEndsWhenAScriptKillsItsAttacker) {
    Listen(HeroB(), "EVENT_UNIT_BEHURT", [this](const LRV&) {
        m_heard.push_back("target");
        HeroA().DoDeath(true);
    });
    // The script kills the attacker after the target has been told but before soldiers fall, so
    // the loss is 0.
    EXPECT_EQ(Land(NewHit(50, DamagePhy)), 0);
    // The attacker is dead from the start this time, and the hit ends before the target hears of
    // it. That is why "target" is noted once.
    EXPECT_EQ(Land(NewHit(50, DamagePhy)), 0);
    EXPECT_THAT(m_heard, ElementsAre("target"));
}

TEST_F(LSkillHurtUtilsTest, StatesRefuseHitsByTypeAndOnlyTheWoundedAreHealed) {
    WatchFlyTexts();
    HeroB().AddSubState(kUnhurtable);
    // The normal attack and the magic hit are refused and show a 0. Real damage ignores this state
    // and takes its 50.
    for (const ECDamageType type : {DamageNormalAtk, DamageMag, DamageRealDmg})
        Land(NewHit(50, type));
    HeroB().AddSubState(kIncurable);
    Land(NewHit(50, DamageCure));
    HeroB().RemoveSubState(kIncurable);
    Land(NewHit(50, DamageCure));
    // A negative loss neither hurts nor heals: it is logged and shown as 0.
    Land(NewHit(-4, DamageRealDmg));

    // Two in five of the fallen are only wounded.
    using enum FlyTextType;
    EXPECT_THAT(m_texts, ElementsAre(Pair(NorASide, 0), Pair(Skill, 0), Pair(Skill, 50), Pair(Cure, 0),
                                     Pair(Cure, 20), Pair(Skill, 0)));
    // Of 1000 soldiers 50 fell. The second cure asked for 50 but found 20 wounded, so 970 are
    // left.
    EXPECT_EQ(ArmyB().soldierNum(), 970);
    ExpectErrors({"无效计算 SkillId:1001 hurtVal:-4 dmgType:DamageRealDmg"});
}

TEST_F(LSkillHurtUtilsTest, OverkillSparesOneOfTheUndyingAndRewardsAKill) {
    Note(Field(), "EVENT_SKILL_KILL_HERO", "kill");
    HeroA().UpdateCurrAttr(LObjectAttr::ATTR_HERO_DRAIN_LIFE, 1);
    // Army A loses 100 first, so that it has wounded whom a working drain could heal. The 900 at
    // the end would otherwise prove nothing.
    ArmyA().DoHurt(100, DamagePhy);
    // Anger starts from 0, so the 300 below is what the hits brought in.
    HeroA().SetAnger(0, true);
    ArmyB().SetSoldierNum(30);

    HeroB().AddSubState(kUndying);
    // The undying army is cut from 30 to its last soldier, which counts neither as a death nor as
    // a kill.
    EXPECT_EQ(Land(NewHit(50, DamagePhy)), 29);
    EXPECT_THAT(m_heard, ElementsAre());
    HeroB().RemoveSubState(kUndying);
    // The same strength of hit now finds one soldier, so the loss is 1 and not 50.
    EXPECT_EQ(Land(NewHit(50, DamagePhy, kSkill2)), 1);
    EXPECT_THAT(m_heard, ElementsAre("kill"));
    EXPECT_TRUE(HeroB().IsDeath());
    EXPECT_EQ(HeroA().GetHeroCurAnger(), 300);
    EXPECT_EQ(ArmyA().soldierNum(), 900) << "Drain heals nobody.";
}

TEST_F(LSkillHurtUtilsTest, ARateOfZeroStillDodgesOnTheLowestDraw) {
    WatchFlyTexts();
    Note(HeroB(), "EVENT_UNIT_DODGE", "dodge");
    // This seed's first draw is the lowest there is. A draw equal to the rate counts as a dodge,
    // so even a rate of 0 is met.
    m_holder.Core().Random().SetSeed(146);
    // The row's type decides whether it can be dodged, not the one that is asked for.
    SkillHurtHp(m_holder, HeroA(), {Shared(HeroB())}, kSkill1, DamageMag, kAsConfigured);
    EXPECT_THAT(m_texts, ElementsAre(Pair(FlyTextType::Dodge, 0)));
    EXPECT_THAT(m_heard, ElementsAre("dodge"));
    EXPECT_EQ(ArmyB().soldierNum(), kSoldierCount);
}

TEST_F(LSkillHurtUtilsTest, AListIsHurtUpToItsFirstUnitThatIsNoHero) {
    const auto monster = Field().CreateMonster(2, kMonster, {}, LBattleSide::BSide, 1, nullptr, 0);
    // The list is worked through in order and stops at the monster. The hero before it keeps its
    // losses although the call returns nothing, so an empty result does not mean that nobody was
    // hurt.
    EXPECT_FALSE(SkillHurtHp(m_holder, HeroA(), {Shared(HeroB(0)), monster, Shared(HeroB(1))}, kSkill1,
                             kAsConfigured, kAsConfigured));
    EXPECT_LT(ArmyB(0).soldierNum(), kSoldierCount);
    EXPECT_EQ(ArmyB(1).soldierNum(), kSoldierCount);

    // The monster has no such skill, so as an attacker it gets no batch at all.
    EXPECT_FALSE(SkillHurtHp(m_holder, *monster, {Shared(HeroA())}, kSkill1, kAsConfigured, kAsConfigured));
    // No damage type has the number 9. The call still returns a batch, but the error is logged and
    // army B's second hero keeps all its soldiers.
    EXPECT_TRUE(SkillHurtHp(m_holder, HeroA(), {Shared(HeroB(1))}, kSkill1, 9, kAsConfigured));
    ExpectErrors({"Skill List is null", "SkillHurtHp failed,fightSkill is null,skillId:1001",
                  "Skill DamageType is Error !!!  Skill ID;1001"});
    EXPECT_EQ(ArmyB(1).soldierNum(), kSoldierCount);
}

TEST_F(LSkillHurtUtilsTest, AnArmyWithoutLeadershipFallsToAnyHit) {
    // With leadership at 0 a single ordinary slash fells the whole army, however many soldiers it
    // has.
    HeroB().UpdateCurrAttr(LObjectAttr::ATTR_HERO_LEADERSHIP, 0);
    HeroA().UpdateCurrAttr(LObjectAttr::ATTR_HERO_PHY_DMG_ADD, 10);
    SkillHurtHp(m_holder, HeroA(), {Shared(HeroB())}, kSkill1, kAsConfigured, kAsConfigured);
    EXPECT_TRUE(HeroB().IsDeath());
}

TEST_F(LSkillHurtUtilsTest, AHitRepelsItsTargetAndShakesTheCamera) {
    m_root.RegisterEvent(ColdEventId::ShakeCamera, [this](const EventPtr& event) {
        // The any_cast needs the exact type int32_t and throws for any other. The value is the
        // row's shake time, 70.
        m_heard.push_back(std::to_string(std::any_cast<int32_t>(event->param2())));
    });
    const XVector3 start = HeroB().GetPosition();
    Land(NewHit(1, DamagePhy, kSkill2));
    EXPECT_THAT(m_heard, ElementsAre("70"));
    EXPECT_EQ(HeroB().GetBaseState(), LBaseState::STATE_BEFLY);

    RunFrames(6);
    // Force 400 times speed 5000, divided by 1000 and then by 100, is a push of 20 along z. Six
    // frames are enough for the knock to end and the hero to stand idle again.
    EXPECT_EQ(HeroB().GetPosition(), start + XVector3(0, 0, 400 * 5000 / 1000 / 100));
    EXPECT_EQ(HeroB().GetBaseState(), LBaseState::STATE_IDLE);
}

TEST_F(LSkillHurtUtilsTest, AKnockAimsByItsDirection) {
    HeroA().SetPosition({0, 0, 0});
    HeroB().SetPosition({300, 0, 400});
    const auto aim = [this](LDirectionType direction) {
        // A null target keeps its place in the batch as a null entry, so the knock of HeroB is at
        // index 1.
        const auto batch = SkillHurtOff(m_holder, &HeroA(), {nullptr, Shared(HeroB())}, direction,
                                        LSpeedType::UNIFORM, 500, 400);
        EXPECT_FALSE((*batch)[0]);
        return As<LSkillHurtOffInfo>((*batch)[1])->GetTargetPos();
    };
    // This direction comes first, while the hero is still idle, so that the state checked next
    // shows that no knock began.
    aim(LDirectionType::BACKWARD);
    ExpectErrors({"DoSingleHurtOff error,unrealized dirType now"});
    EXPECT_EQ(HeroB().GetBaseState(), LBaseState::STATE_IDLE);

    // The attacker is 500 away and 500 * 400 / 1000 gives a push of 200. Along (0.6, 0, 0.8) that
    // adds 120 and 160. No frame runs between the calls, so each aim starts from (300, 0, 400).
    EXPECT_EQ(aim(LDirectionType::FORWARD), XVector3(420, 0, 560));
    EXPECT_EQ(HeroB().GetBaseState(), LBaseState::STATE_BEFLY);
    EXPECT_EQ(aim(LDirectionType::UPWARD), XVector3(300, 200, 400));
    // Going up and coming back share the same time, so the peak is half of the 200 that UPWARD
    // reaches.
    EXPECT_EQ(aim(LDirectionType::UPDOWN), XVector3(300, 100, 400));
    // The grid's only cell is occupied, so each knock fails to find a free place and keeps its aim.
    ExpectErrors(std::vector<std::string>(3, "GetNearPosition invalid:0,0"));
}

TEST_F(LSkillHurtUtilsTest, AForeseenHitIsLethalFromAFixedValue) {
    ChangeRows(
        "CfgSkillList { Id: 1000 HurtValue { Numerator: 20000000 } }"
        "CfgSkillList { Id: 1001 HurtValue { Numerator: 5000000 } }");
    const auto isLethal = [this](int32_t skillId, int32_t percent, int32_t points) {
        HeroB().UpdateCurrAttr(LObjectAttr::ATTR_BEHURT_DEEP_PERCENT, percent);
        HeroB().UpdateCurrAttr(LObjectAttr::ATTR_BEHURT_DEEP_POINT, points);
        return WillDeathBySkillHurtHp(&HeroA(), HeroB(), skillId, 1, 0);
    };
    // The row's value of 500 doubled by 100 percent equals the army's 1000 soldiers, and meeting
    // that number is enough.
    EXPECT_TRUE(isLethal(kSkill1, 100, 0));
    // A single point less brings the value below 1000, which shows that the case above lies
    // exactly on the limit.
    EXPECT_FALSE(isLethal(kSkill1, 100, -1));
    // Without the percentage, 50000 points make up the missing 500.
    EXPECT_TRUE(isLethal(kSkill1, 0, 50000));
    // The normal attack is not foreseen from its row, although the value there is twice the army.
    EXPECT_FALSE(isLethal(kNormalAttack, 0, 0));
}

}  // namespace
}  // namespace Zorlo::Testing
