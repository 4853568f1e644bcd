/*
 * Covers what fighting units add to plain objects: attributes, states, buffs, scripts, movement,
 * death and rebirth. Each test first changes the configuration rows or scripts it needs, then
 * starts the fight and acts on a hero or a spawned unit. Results are read from three places: the
 * unit's getters, the ViewLog of its events, and the output of scripts, whose lines begin with the
 * battle frame. That frame is 10 when a fight has just started, so a line's number tells how many
 * frames have run since.
 */
#include "battle/units/attributes/LObjectAttr.h"
#include "battle/units/movement/LDirectionType.h"
#include "battle/units/objects/LStateCan.h"
#include "battle/units/objects/ObjectTests.h"
#include "config/proto/BattleEnums.pb.h"
#include "framework/core/buffers/ByteArray.h"
#include "framework/core/buffers/ByteArrayReadOnly.h"
#include "pathfinding/PathFindMgr.h"

namespace Zorlo::Testing {
namespace {

using enum LBaseState;
using Attr = LObjectAttr;

class LFightObjectTest : public ObjectTest {
protected:
    static constexpr int32_t kBuff = 7;

    // The fight isn't started here, because tests still have rows and scripts to change before
    // StartFight.
    LFightObjectTest() {
        ChangeRows(
            R"(CfgBattleBuffList { BuffId: 7 BuffType: AffScript ScriptName: "buff" OverlapRule { OverlapType: Alone } })");
        AddWatchedScript("ai", {"goal", "target"});
        AddWatchedScript("passive");
        AddWatchedScript("buff", {"buff", "timeMS"});
    }

    /// Traces the event's first argument whenever `source` raises it.
    void Watch(LScriptObject& source, std::string_view event, std::vector<std::string> params = {}) {
        // Text makes a literal, so an event without parameters traces its own name. A parameter's
        // bare name is looked up when the handler runs and traces the value.
        const Json what = params.empty() ? Text(event) : Json(params[0].c_str());
        // The wait keeps the script, and with it the registered handler, alive after init.
        Play(source,
             {{"init", {Call("reg_event", {0, Text(event), Text("On"), "self", 0}), Call("wait", {0})}},
              {"On", {Call("trace", {what})}, params}});
    }

    static Bytes RecordOf(const LFightObject& unit) {
        ByteArray record;
        unit.Serialize(record);
        return record.ToBytes();
    }

    // Writes each value as four bytes, lowest first: 7 becomes 07 00 00 00 and -2 becomes FE FF FF
    // FF.
    static void Append(Bytes& bytes, std::initializer_list<int32_t> values) {
        for (const int32_t value : values) {
            for (int shift = 0; shift < 32; shift += 8)
                bytes.push_back(static_cast<uint8_t>(value >> shift));
        }
    }
};

TEST_F(LFightObjectTest, ItsDigestRecordHasExactlyTheseBytesAndReadsBack) {
    StartFight();
    const auto unit = Spawn(kMonster, {258, 7, -2}, LBattleSide::BSide);
    unit->UpdateCurrAttr(Attr::ATTR_ANGER, Fix64(-12.75f));

    // The key 13,000,001, a monster, side B, and the position.
    Bytes expected{0x41, 0x5D, 0xC6, 0, 1, 2, 2, 1, 0, 0, 7, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF};
    // Attribute ids with the values the unit's row gives them; reading a missing id through
    // operator[] yields 0.
    std::map<int32_t, int32_t> fromRow{{2, 2},    {4, 300}, {5, 200}, {7, 50},    {8, 1},
                                       {11, 100}, {13, 10}, {14, 50}, {15, 1000}, {54, 300}};
    // Each attribute takes four numbers, the third being the current value. Anger, id 21, was set
    // to -12.75 and is written as -12, cut towards zero. The size is 18 bytes of head, 58 * 16 =
    // 928 of attributes and 8 for state and group count: 954.
    for (int32_t id = 1; id <= 58; ++id)
        Append(expected, {0, fromRow[id], id == 21 ? -12 : fromRow[id], 999});
    // Copied before the tail is added, since the record with a buff shares the head and attributes
    // but ends differently.
    Bytes buffed = expected;
    Append(expected, {/*state=*/0, /*groups=*/0});
    ASSERT_EQ(expected.size(), 954u);
    EXPECT_EQ(RecordOf(*unit), expected);

    // The group joins in one frame, and its buff in the next.
    unit->AddBuffFromWho(&HeroA(), kBuff, 3000, {});
    // In the frame of the call the group count is still 0, so the length hasn't changed.
    EXPECT_EQ(RecordOf(*unit).size(), 954u);
    RunFrames(2);
    Append(buffed,
           {/*state=*/0, /*groups=*/1, kBuff, /*buffs=*/1, /*key=*/6'000'001, kBuff, /*endTime=*/3000});
    EXPECT_EQ(RecordOf(*unit), buffed);

    const auto copy = m_holder.Make<LMonsterObject>(m_holder);
    ByteArrayReadOnly reader(buffed);
    copy->Deserialize(reader);
    EXPECT_EQ(reader.Remaining(), 0);
    EXPECT_TRUE(copy->IsHaveBuff(kBuff));
    // 950 bytes are the head, the attributes and the state, up to but not including the group
    // count.
    EXPECT_TRUE(std::equal(buffed.begin(), buffed.begin() + 950, RecordOf(*copy).begin()));
}

TEST_F(LFightObjectTest, OnlyALowerMaximumClampsAnAttributeAndBadIdsAreLogged) {
    StartFight();
    LHeroObject& hero = HeroA();
    // The radius starts at 50. A maximum of 60 leaves it alone, and one of 30 pulls it down.
    hero.UpdateAttr(Attr::ATTR_RADIUS, Attr::SUB_ATTR_MAX_VALUE, 60);
    EXPECT_EQ(hero.GetCurrAttr(Attr::ATTR_RADIUS), 50);
    hero.UpdateAttr(Attr::ATTR_RADIUS, Attr::SUB_ATTR_MAX_VALUE, 30);
    EXPECT_EQ(hero.GetCurrAttr(Attr::ATTR_RADIUS), 30);
    // Setting the current value directly isn't held to the maximum of 30, and the initial value
    // stays as it was.
    hero.UpdateCurrAttr(Attr::ATTR_RADIUS, 70);
    EXPECT_EQ(hero.GetCurrAttr(Attr::ATTR_RADIUS), 70);
    EXPECT_EQ(hero.GetInitAttr(Attr::ATTR_RADIUS), 50);

    // Valid ids run from 1 to 58. A getter answers 0 for others, and each bad id leaves one error.
    EXPECT_EQ(hero.GetCurrAttr(0), 0);
    EXPECT_EQ(hero.GetMaxAttr(59), 0);
    hero.UpdateInitAttr(-1, 5);
    ExpectErrors({"GetAttr failed,index invalid:0, objectType:TYPE_HERO, unitId:101",
                  "GetAttr failed,index invalid:59", "UpdateAttr failed,index invalid:-1"});
}

TEST_F(LFightObjectTest, ItsScaleReachesItsViewItsAttachPointsAndWhoeverSharesItsAttributes) {
    ChangeRows("CfgUnitAttachesList { UnitId: 101 AttachId: AttachHat X: 10 Y: 200 Z: -30 }");
    StartFight();
    // After this both heroes use one attribute list, so the scale set on HeroA can be read from
    // HeroB at the end.
    HeroB().CopyAttrList(HeroA().GetAttrList());
    ViewLog view(HeroA());
    // Only a real change is announced: the scale is already 100, and the second 150 repeats the
    // first.
    for (const int32_t scale : {100, 150, 150})
        HeroA().UpdateCurrAttr(Attr::ATTR_MODEL_SCALE, scale);

    EXPECT_EQ(view.Take(), Trace{"136 150"});
    EXPECT_EQ(HeroA().GetAttachDiffPos(Config::AttachHat), XVector3(10, 200, -30));
    // The offset is scaled by 150 percent on each axis: 10, 200, -30 becomes 15, 300, -45.
    EXPECT_EQ(HeroA().GetCurrAttachDiffPos(Config::AttachHat), XVector3(15, 300, -45));
    EXPECT_EQ(HeroB().GetCurrAttr(Attr::ATTR_MODEL_SCALE), 150);
}

TEST_F(LFightObjectTest, EachStateShowsItsMotion) {
    StartFight();
    // With an interval of 600 the attack motions play at half speed; the other motions stay at 1.
    HeroA().UpdateCurrAttr(Attr::ATTR_SKILL_TIME_INTERVAL, 600);
    ViewLog view(HeroA());
    // STATE_IDLE and STATE_FLY leave no line in the trace. STATE_TURN is logged as invalid but
    // still reaches the view.
    for (const LBaseState state : {STATE_IDLE, STATE_MOVE, STATE_FLY, STATE_ATTACK, STATE_DEPLOY,
                                   STATE_BECONTROLLED, STATE_WIN, STATE_TURN})
        HeroA().UpdateBaseState(state);
    // A skill brings its own motion, 12 here, where the bare attack state shows 3.
    HeroA().ApplySkill(kSkill2, nullptr, nullptr);

    EXPECT_EQ(view.Take(), (Trace{"132 STATE_MOVE 2 1", "132 STATE_ATTACK 3 0.5", "132 STATE_DEPLOY 18 1",
                                  "132 STATE_BECONTROLLED 19 1", "132 STATE_WIN 21 1", "132 STATE_TURN 1 1",
                                  "132 STATE_ATTACK 12 0.5"}));
    ExpectErrors({"UpdateBaseState with invalid newState:STATE_TURN"});
}

TEST_F(LFightObjectTest, ItsAIStartsWhenItHasArrivedOrLandedButNotAfterAWalk) {
    ChangeRows(R"(CfgUnitList { Id: 301 AiScriptName: "ai" PassiveScript: "passive" })");
    StartFight();
    const auto unit = Spawn(kMonster);
    // Each step pairs a state with the script output it causes. Idling after STATE_MOVE starts
    // nothing; idling after STATE_DEPLOY or STATE_BEFLY starts the AI, and being thrown ends it.
    // No frame runs in between, so each line says 10.
    const std::pair<LBaseState, Trace> steps[] = {
        {STATE_MOVE, {}},
        {STATE_IDLE, {}},
        {STATE_DEPLOY, {"10: passive"}},
        {STATE_IDLE, {"10: ai"}},
        {STATE_BEFLY, {"10: ai ends"}},
        {STATE_IDLE, {"10: ai"}},
    };
    for (const auto& [state, scripts] : steps) {
        unit->UpdateBaseState(state);
        EXPECT_EQ(TakeOutput(), scripts) << EnumName(state);
    }
}

TEST_F(LFightObjectTest, EveryOneOfItsStatesHasToAllowAnAttack) {
    ChangeRows(
        "CfgBattleStateList { StateId: 2 CanBeSkillAttacked: 0 }"
        "CfgBattleStateList { StateId: 24 CanBeNormalAttacked: 0 }");
    StartFight();
    const auto normal = HeroA().GetFightSkillById(kNormalAttack);
    const auto skill = HeroA().GetFightSkillById(kSkill1);
    // Answers in order for a normal attack, a skill and no skill given. The last is refused only
    // when both kinds of attack are.
    const auto attackable = [&] {
        return std::array{HeroB().CanBeAttack(&HeroA(), normal.get()),
                          HeroB().CanBeAttack(&HeroA(), skill.get()), HeroB().CanBeAttack(&HeroA())};
    };
    HeroB().UpdateBaseState(STATE_MOVE);
    // Row 2 is STATE_MOVE, which forbids skills; row 24 is the sub-state kUnhurtable, which
    // forbids normal attacks. Together they forbid both.
    EXPECT_EQ(attackable(), (std::array{true, false, true}));
    HeroB().AddSubState(kUnhurtable);
    EXPECT_EQ(attackable(), (std::array{false, false, false}));
    HeroB().UpdateBaseState(STATE_IDLE);
    EXPECT_EQ(attackable(), (std::array{false, true, true}));
}

TEST_F(LFightObjectTest, AMoveEndsInIdlenessAndTellsItsScripts) {
    StartFight();
    const auto unit = Spawn(kMonster);
    Watch(*unit, "EVENT_AI_CMD_OBJECT_MOVE_END");
    ASSERT_TRUE(unit->TryFireToPos({0, 0, 300}, 300, 0));
    // Attached after the order, so the change to STATE_MOVE isn't in its trace.
    ViewLog view(*unit);

    // Three steps, a frame in which the mover finds itself there, and one in which it says so.
    EXPECT_EQ(RunFrames(6), Trace{"15: EVENT_AI_CMD_OBJECT_MOVE_END"});
    EXPECT_EQ(view.Take(), (Trace{"125 (0,0,0) (0,0,100) 100", "125 (0,0,100) (0,0,200) 100",
                                  "125 (0,0,200) (0,0,300) 100", "132 STATE_IDLE 1 1"}));
}

TEST_F(LFightObjectTest, ATowerDiesOnceAndKeepsOnlyItsPassiveScript) {
    ChangeRows(R"(CfgUnitList { Id: 302 AiScriptName: "ai" PassiveScript: "passive" })");
    StartFight();
    const auto tower = Spawn(kTower);
    // Idling once starts the AI script, so that its death has something to end.
    tower->TryIdleState();
    tower->AddBuffFromWho(&HeroB(), kBuff, 9000, {});
    RunFrames(2);
    Watch(Field(), "EVENT_UNIT_DEAD", {"unit"});
    // Discards what the scripts wrote when they started, leaving only the output of the death.
    TakeOutput();
    ViewLog view(*tower);

    tower->DoDeath(true);
    // The second call changes nothing: the trace has a single death, with the first call's true.
    tower->DoDeath(false);
    EXPECT_EQ(RunFrames(3), (Trace{"12: ai ends", "12: buff ends", "12: " + tower->ToString()}));
    EXPECT_EQ(view.Take(), (Trace{"132 STATE_DEATH 4 1", "130 true"}));
    EXPECT_FALSE(tower->IsHaveBuff(kBuff));
    // The ruin stays in the field and goes on counting its time: two frames before the death and
    // three after it make 500.
    EXPECT_TRUE(Field().Contains(*tower));
    EXPECT_EQ(tower->GetAddupLivedTimeMS(), 500);
}

TEST_F(LFightObjectTest, AUnitThatDiesInItsOwnFrameGoesNoFurther) {
    // Kills the owner of the calling script, so that a unit can die in the middle of its own
    // frame.
    Define("die", [](const BuiltinCall& call) { dynamic_cast<LFightObject&>(call.owner).DoDeath(true); });
    // Takes the place of the fixture's "buff" script; its cleanup, run when the buff's time is up,
    // kills the unit.
    AddScript("buff", Tags({{"init", {Call("wait", {0})}, {"buff", "timeMS"}},
                            {"cleanup", {Call("die"), Call("return")}}}));
    StartFight();

    const auto poisoned = Spawn(kMonster, {500, 0, 0});
    poisoned->AddBuffFromWho(&HeroB(), kBuff, 200, {});
    poisoned->TryFireToPos({500, 0, 5000}, 5000, 0);
    // The second unit dies from its own flight: the callback passed with the throw calls DoDeath.
    const auto thrown = Spawn(kMonster, {-500, 0, 0});
    thrown->PassiveFlyToPos({-500, 0, 200}, LDirectionType::FORWARD, 1000, 0, 0,
                            [&](int32_t) { thrown->DoDeath(true); });
    RunFrames(10);

    // The buff joins in the second frame, and runs out before the step of the fourth.
    EXPECT_EQ(poisoned->GetPosition(), XVector3(500, 0, 300));
    for (const auto& unit : {poisoned, thrown}) {
        EXPECT_TRUE(unit->IsDestroyed());
        EXPECT_EQ(unit->GetBaseState(), STATE_DEATH);
        // The two owners are the local variable and the copy in the loop's initializer list, so a
        // third would be a leak.
        EXPECT_EQ(unit.use_count(), 2) << "Something still holds " << unit->ToString();
    }
    // A destroyed unit can still be asked while someone holds it; it answers false and logs the
    // question.
    EXPECT_FALSE(thrown->StateCan(LStateCan::STATECAN_MOVE));
    ExpectErrors(
        {"fightObject has been destroyed,but still try to access it,canbe:STATECAN_MOVE this:battleSide"});
}

TEST_F(LFightObjectTest, RebirthRestoresARuinIfItsStateAllows) {
    ChangeRows("CfgBattleStateList { StateId: 24 CanRebirth: 0 }");
    StartFight();
    const auto tower = Spawn(kTower, {700, 0, 0});
    // The mass and the place are moved away from their starting values to show that rebirth resets
    // both.
    tower->UpdateCurrAttr(Attr::ATTR_MASS, 1);
    tower->SetPosition({0, 0, 0});
    tower->DoDeath(true);

    tower->AddSubState(kUnhurtable);
    // The sub-state's row says CanRebirth: 0, so this call leaves the tower dead.
    tower->DoRebirth();
    EXPECT_TRUE(tower->IsDeath());

    tower->RemoveSubState(kUnhurtable);
    tower->DoRebirth();
    EXPECT_EQ(tower->GetBaseState(), STATE_REBIRTH);
    EXPECT_EQ(tower->GetCurrAttr(Attr::ATTR_MASS), 10);
    EXPECT_EQ(tower->GetPosition(), XVector3(700, 0, 0));
    // A reborn tower can die a second time.
    tower->DoDeath(true);
    EXPECT_TRUE(tower->IsDeath());
}

TEST_F(LFightObjectTest, TheMarkOfALethalBulletFadesAndPeaceIsCountedOnlyOutsideTheFight) {
    // The huge numerator makes one hit of the skill lethal for certain.
    ChangeRows("CfgSkillList { Id: 1001 HurtValue { Numerator: 100000000 } }");
    StartFight();
    LHeroObject& target = HeroB();
    Watch(target, "EVENT_NO_ATTACK_TIME", {"seconds"});
    target.CalIfDeathByBullet(&HeroA(), kSkill1);
    // Twenty frames of fighting neither clear the mark nor report any peace.
    EXPECT_EQ(RunFrames(20), Trace{});
    EXPECT_TRUE(target.WillDeathByBullet());

    // Calls the target's OnRun directly while the location is PrepareBattle, then puts Battling
    // back so that later frames count as fighting again.
    const auto runInPeace = [&] {
        m_root.SetLocation(PlayerState::PrepareBattle);
        target.OnRun(100);
        target.OnRun(100);
        m_root.SetLocation(PlayerState::Battling);
    };
    runInPeace();
    EXPECT_FALSE(target.WillDeathByBullet());
    RunFrames(20);
    runInPeace();
    // 50 is the starting frame 10 plus two rounds of 20, the frame in which the second peace
    // falls.
    EXPECT_EQ(TakeOutput(), Trace{"50: 2"});
}

}  // namespace
}  // namespace Zorlo::Testing
