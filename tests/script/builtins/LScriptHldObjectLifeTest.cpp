/*
 * Runs scripts that ask whether units are dead, attackable or free to act, that kill a unit or
 * hold back its AI, and that pick the nearest, farthest or pursued unit. States and positions are
 * set on the battle objects first, since the answers follow from them. Evaluate then keeps a
 * call's answer for the test to read, and ExpectFailures and ExpectDescribed cover calls that end
 * their tag or answer null with an error.
 */
#include "battle/units/objects/LBaseState.h"
#include "battle/units/objects/LEffectObject.h"
#include "battle/units/objects/LMonsterObject.h"
#include "battle/units/objects/LStateCan.h"
#include "battle/units/targets/LSelector.h"
#include "script/builtins/LScriptHldObjectCases.h"

namespace Zorlo::Testing {
namespace {

using enum LStateCan;

// Script arguments carry a state as its number, so the enum is turned into an int here.
Json Can(LStateCan canbe) { return static_cast<int>(canbe); }

class LScriptHldObjectLifeTest : public ObjectBuiltinTest {
protected:
    bool Ask(LScriptObject& owner, const Json& call) { return Evaluate(owner, call).GetBool(); }
};

TEST_F(LScriptHldObjectLifeTest, ScriptsAskAfterLifeAndStatesAndKill) {
    // The stun forbids moving and the normal attack; side B's infantry cannot be struck by a general attack.
    ChangeRows("CfgBattleStateList { StateId: 24 CanBeNormalAttacked: 0 }");
    // Place 0 is the stunned attacker, 1 the infantry that gets kUnhurtable and 2 the cavalry that
    // a script later kills.
    StartFight({kInfantry}, {kInfantry, kCavalry});
    HeroA().AddSubState(kStun);
    HeroB().AddSubState(kUnhurtable);
    const auto effect = Field().CreateEffect(nullptr, HeroA(), kEffect, {}, 0, LBattleSide::ASide, nullptr);

    struct Case {
        // The object on which the script runs; these built-ins answer about it, and CanBeAttack
        // takes the attacker as an argument.
        LScriptObject& owner;
        Json call;
        bool answer;
    };
    const Json heroA = Call("unit", {0});
    // The sub-state on HeroB() blocks kNormalAttack but not kSkill1. The attacker has no skill 77,
    // so that id falls back to the general attack and is refused as well. The attacker's own stun
    // does not count: it may still strike the cavalry. Adding a third argument of 3 to the kSkill1
    // case leaves its answer as it was.
    const Case cases[] = {
        {HeroA(), Call("IsDeath"), false},
        {*effect, Call("IsDeath"), false},
        {HeroA(), Call("WillDeathByBullet"), false},
        {Field(), Call("WillDeathByBullet"), false},
        {HeroA(), Call("CheckStateCan", {Can(STATECAN_BENORMAL_ATTACKED)}), true},
        {HeroA(), Call("CheckStateCan", {Can(STATECAN_MOVE)}), false},
        {HeroA(), Call("CheckStateCan", {Can(STATECAN_NORMAL_ATTACK)}), false},
        {HeroB(), Call("CheckStateCan", {Can(STATECAN_MOVE)}), true},
        // By the attacker's skill of that id, or its first skill, the general attack, for an unknown id.
        {HeroB(), Call("CanBeAttack", {kSkill1, heroA}), true},
        {HeroB(), Call("CanBeAttack", {kSkill1, heroA, 3}), true},
        {HeroB(), Call("CanBeAttack", {kNormalAttack, heroA}), false},
        {HeroB(), Call("CanBeAttack", {77, heroA, 1}), false},
        {HeroB(1), Call("CanBeAttack", {kNormalAttack, heroA}), true},
    };
    for (const Case& question : cases)
        EXPECT_EQ(Ask(question.owner, question.call), question.answer) << question.call.text;

    // Without arguments, DoDeath kills the owner of the script.
    Play(HeroB(1), {{"init", {Call("DoDeath")}}});
    EXPECT_TRUE(HeroB(1).IsDeath());
    // Called through a variable, IsDeath answers for the unit in it: HeroA() runs the script and
    // lives, yet the answer is True for place 2, the same unit as HeroB(1).
    Play(HeroA(), {{"init", {Set("fallen", Call("unit", {2})), Call("trace", {Call("fallen.IsDeath")})}}});
    EXPECT_EQ(TakeOutput(), Trace{"10: True"});
    EXPECT_FALSE(HeroB(1).CanBeAttack(&HeroA()));
    effect->Destroy();
    ExpectErrors({});
}

TEST_F(LScriptHldObjectLifeTest, AUnitWhoseAIMayNotStartStaysWithoutIt) {
    ChangeRows(R"(CfgUnitList { Id: 301 AiScriptName: "ai" })");
    // The script traces its own name first, so any output shows that the AI has started.
    AddScript("ai", Tags({{"init", {Call("trace", {Text("ai")}), Call("wait", {0})}, {"goal", "target"}}}));
    StartFight();
    const auto monster = Field().CreateMonster(1, kMonster, {}, LBattleSide::ASide, 1, nullptr, 0);

    // The refusal comes first, on a monster whose AI has not yet run; the second pass then shows
    // that permission can still be given.
    for (const bool allowed : {false, true}) {
        // It leaves no value, though the table of built-ins says that it answers one.
        EXPECT_EQ(Evaluate(*monster, Call("SetCanStartAI", {allowed ? "true" : "false"})).rvType,
                  XDataType::Undefined);
        // The undefined answer logs this error in each pass, and it must be taken here to keep it
        // out of later checks.
        ExpectErrors({"LRObj rvType is undefined!"});
        // Going from DEPLOY to IDLE gives the AI its chance to start, so the monster is sent
        // through both states again in each pass.
        monster->UpdateBaseState(LBaseState::STATE_DEPLOY);
        monster->UpdateBaseState(LBaseState::STATE_IDLE);
        EXPECT_EQ(TakeOutput(), allowed ? Trace{"10: ai"} : Trace{}) << allowed;
    }
}

TEST_F(LScriptHldObjectLifeTest, AnOwnerThatIsNoUnitOrAMissingArgumentEndsTheTag) {
    StartFight();
    // With the field as owner, each call answers null. A known state is described by its name but
    // 99 by its number, and CanBeAttack reports its error under the name of CheckStateCan.
    ExpectDescribed(
        Field(),
        {
            {Call("IsDeath"), "Handle_IsDeath_Real failed, handleObj not exist", "null"},
            {Call("DoDeath"), "Handle_DoDeath failed, handleObj null == exist", "null"},
            {Call("CheckStateCan", {Can(STATECAN_MOVE)}),
             "Handle_CheckStateCan_Real failed, handleObj not exist", "STATECAN_MOVE"},
            {Call("CheckStateCan", {99}), "Handle_CheckStateCan_Real failed, handleObj not exist", "99"},
            {Call("CanBeAttack", {kSkill1, Call("unit", {1})}),
             "Handle_CheckStateCan failed, handleObj not exist", ""},
            {Call("SetCanStartAI", {"true"}), "Handle_SetCanStartAI failed, handleObj not exist", ""},
        });
    ExpectDescribed(HeroA(),
                    {{Call("CheckStateCan"), "Handle_CheckStateCan failed, args not exist", "null"}});
    // These log only the general error with the call's name; a null attacker fails just like one
    // left out.
    ExpectFailures(HeroA(), {
                                {Call("CanBeAttack", {kSkill1}), {"$ERR：CanBeAttack "}},
                                // The attacker is looked for first, so the skill is never read.
                                {Call("CanBeAttack", {Text("sword")}), {"$ERR：CanBeAttack "}},
                                {Call("CanBeAttack", {kSkill1, Json()}), {"$ERR：CanBeAttack "}},
                                {Call("SetCanStartAI"), {"$ERR：SetCanStartAI "}},
                            });
}

class LScriptHldObjectSelectionsTest : public ObjectBuiltinTest {
protected:
    void SetUp() override {
        ChangeRows(R"(CfgUnitList { Id: 102 PursueScript: "pursue" })");
        AddScript("pursue", Tags({{"init", {Call("wait", {0})}, {"target"}}}));
        StartFight({kInfantry}, {kInfantry, kInfantry2, kInfantry3, kCavalry});
        HeroA().SetPosition({0, 0, 0});
        // Squared distances of 90000, 90000, 160000 and a 2,500,000,000 that 32 bits take for a negative.
        HeroB(0).SetPosition({300, 0, 0});
        HeroB(1).SetPosition({0, 0, -300});
        HeroB(2).SetPosition({0, 400, 0});
        // 50,000 squared less 2^32 is -1,794,967,296, so the unit that is really farthest compares
        // as the nearest.
        HeroB(3).SetPosition({50'000, 0, 0});
    }

    /// The place of the unit that the call answers, or -1 for none.
    int32_t Pick(const Json& call) {
        // Units are compared by address, so a null answer matches no place and ends as -1.
        const auto unit = Evaluate(HeroA(), call).GetValue<LFightObject>();
        for (int32_t place = 0; place < 5; ++place) {
            if (unit.get() == &Cast(place))
                return place;
        }
        return -1;
    }
};

TEST_F(LScriptHldObjectSelectionsTest, TheNearestAndTheFarthestGoByA32BitSquare) {
    // Places 1 and 2 are equally far, and the one listed first wins. Place 4, with its negative
    // square, beats place 1 as the nearest and loses to it as the farthest. An empty list answers
    // none, without an error.
    const std::pair<Json, int32_t> cases[] = {
        {Call("GetNearest", {Call("units", {1, 2, 3})}), 1},
        {Call("GetNearest", {Call("units", {2, 1, 3})}), 2},
        {Call("GetFarthest", {Call("units", {1, 2, 3})}), 3},
        {Call("GetFarthest", {Call("units", {3, 1})}), 3},
        {Call("GetNearest", {Call("units", {1, 4})}), 4},
        {Call("GetFarthest", {Call("units", {4, 1})}), 1},
        {Call("GetNearest", {Call("units")}), -1},
        {Call("GetFarthest", {Call("units")}), -1},
        // A lone unit stands in for a list.
        {Call("GetFarthest", {Call("unit", {2})}), 2},
    };
    for (const auto& [call, place] : cases)
        EXPECT_EQ(Pick(call), place) << call.text;

    // Even the dead.
    HeroB(1).DoDeath(true);
    // Place 2 has just died, yet its 90000 still beats the 160000 of place 3.
    EXPECT_EQ(Pick(Call("GetNearest", {Call("units", {3, 2})})), 2);
    ExpectErrors({});
}

TEST_F(LScriptHldObjectSelectionsTest, APursuitTargetIsAnsweredForAnyUnit) {
    // HeroB(1) is place 2, and its target HeroB(2) is place 3. The script itself runs on HeroA(),
    // so the answer follows the unit in the argument and not the owner.
    HeroB(1).ApplyPursue(std::make_shared<LSelector>(&HeroB(2)).get());
    EXPECT_EQ(Pick(Call("GetPursueTarget", {Call("unit", {2})})), 3);
    // A unit that pursues nobody answers null, without an error.
    EXPECT_EQ(Pick(Call("GetPursueTarget", {Call("unit", {1})})), -1);
    ExpectErrors({});
}

TEST_F(LScriptHldObjectSelectionsTest, AMissingListOrAnUnmeasurableElementEndsTheTag) {
    // A null element ends GetNearest, as there is no position to measure to. GetFarthest reports a
    // missing argument with the general error alone, where GetNearest has a message of its own,
    // and a null given to GetPursueTarget logs two lines.
    ExpectFailures(HeroA(),
                   {
                       {Call("GetNearest"), {"Handle_GetNearest failed,args is null"}},
                       {Call("GetNearest", {Json()}), {"Handle_GetNearest_Real failed,selector is null"}},
                       {Call("GetFarthest", {Json()}), {"Handle_GetFarthest failed,selector is null"}},
                       {Call("GetFarthest"), {"$ERR：GetFarthest "}},
                       {Call("GetNearest", {Call("units", {1, -1})}), {"$ERR：GetNearest "}},
                       {Call("GetPursueTarget"), {"Handle_GetPursueTarget failed, args not exist"}},
                       {Call("GetPursueTarget", {Json()}),
                        {"Handle_GetPursueTarget_Real obj is null", "$ERR：GetPursueTarget "}},
                   });
    // An owner without a place has nothing to measure from, unless the list is empty.
    EXPECT_EQ(Evaluate(Field(), Call("GetNearest", {Call("units")})).ToString(), "null");
    ExpectFailures(Field(), {{Call("GetNearest", {Call("units", {1})}), {"$ERR：GetNearest "}}});
}

}  // namespace
}  // namespace Zorlo::Testing
