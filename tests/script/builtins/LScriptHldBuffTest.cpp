/*
 * Checks the built-ins with which scripts hand out, ask about and remove buffs. The fixture writes
 * its own buff and skill rows, and Begin sets the levels and starts the fight, so it has to run
 * before any script is played. Tests put the targets into m_units, which scripts read through
 * `units`, and get a value back through `keep`. A buff that reaches a unit shows as an entry in
 * the answered table, as a trace of the "noted" script or on the unit itself. Resistance is
 * random, so tests that depend on it seed the battle's generator.
 */
#include <fmt/core.h>

#include <algorithm>
#include <functional>

#include "battle/flow/events/ObjectEvents.h"
#include "battle/units/buffs/LBuff.h"
#include "script/values/XTable.h"
#include "support/BattleFixture.h"

namespace Zorlo::Testing {
namespace {

using testing::ElementsAre;

// Buffs that only last, and which a unit takes again and again.
constexpr int32_t kMark = 11;
constexpr int32_t kLasting = 12;  ///< Is never removed, and so never resisted.
/// Runs "noted", which traces the remove count, the skill and its level.
constexpr int32_t kNoted = 13;
// Both can be cleaned away. The BeKind of kHelp decides by which call: CleanDebuff takes kDebuff
// and leaves kHelp, which CleanBuff then takes.
constexpr int32_t kDebuff = 14;
constexpr int32_t kHelp = 15;

/// Its three buffs, 21 to 23, trace their remove counts; between them is one without a row.
constexpr int32_t kMany = kSkill2;
constexpr int32_t kPassive = kSkill3;

constexpr int32_t kSeed = 42;
// DrawsOf can tell 0 to 7 draws apart. Any greater number finds no match and answers 8.
constexpr int32_t kCheckedDraws = 8;

class LScriptHldBuffTest : public BattleTest {
protected:
    explicit LScriptHldBuffTest(View view = View::None) : BattleTest(view) {
        // The table is built anew at each call from what m_units holds at that moment, so a test
        // may fill m_units long after this definition.
        Define("units", [this](const BuiltinCall& call) {
            call.rc.Finish(std::make_shared<XTable<LFightObject>>(m_units));
        });
        // Only the last value is held; a second `keep` in the same script replaces the first.
        Define("keep", [this](const BuiltinCall& call) { m_kept = LRObj::ParseFrom(call.args[0]); });
        AddScript(
            "noted",
            Tags({{"init", {Call("trace", {"ms", "skill", "level"})}, {"buff", "ms", "skill", "level"}}}));

        // The 9 comes back as the icon id that is shown when a unit resists a buff.
        std::string rows = "CfgBattleSysParamsList { Id: 77 ValueInt: 9 }";
        const auto buff = [&](int32_t id, std::string_view fields) {
            // Doubled braces are how fmt writes a single one. Each buff row gets the same overlap
            // rule, and `fields` adds what sets it apart.
            rows += fmt::format("CfgBattleBuffList {{ BuffId: {} OverlapRule {{ OverlapType: Alone }} {} }}",
                                id, fields);
        };
        // Each entry is a pair of buff id and remove count, written in the given order, which
        // AddAllBuffTo follows.
        const auto skill = [&](int32_t id, const std::vector<std::pair<int32_t, int32_t>>& entries,
                               std::string_view fields = "") {
            rows += fmt::format("CfgSkillList {{ Id: {} {}", id, fields);
            for (const auto& [buffId, removeNum] : entries)
                rows += fmt::format(" ArrBuffData {{ BuffId: {} BuffRemoveNum: {} }}", buffId, removeNum);
            rows += " }";
        };
        buff(kMark, "");
        buff(kLasting, "RemoveRule: NotRemove");
        buff(kDebuff, "DelByClean: 1");
        buff(kHelp, "DelByClean: 1 BeKind: 1");
        for (const int32_t id : {kNoted, 21, 22, 23, 25})
            buff(id, R"(ScriptName: "noted")");
        // The 0 of kDebuff is meant for GetSkillBuffTime, which then reports that it finds no data
        // for the buff, although AddBuffTo still hands it out.
        skill(kSkill1, {{kMark, 1000}, {kLasting, 1000}, {kNoted, 1000}, {kDebuff, 0}, {kHelp, 1000}});
        skill(kMany, {{21, 2100}, {22, 2200}, {24, 2400}, {23, 2300}});
        // This is the one skill with a rule for passive buffs; AddPassiveSkillBuff with kSkill1
        // therefore hands out nothing.
        skill(kPassive, {{25, 500}},
              "BuffRules { BuffId: 25 TriggerType: BtPassiveSkill TargetType: TSelf }");
        ChangeRows(rows);
    }

    /// Hero A casts. Its ally, hero A 1, is of level 50; the enemies are of levels 1, 41 and 41.
    void Begin(int32_t skillLevel = 1) {
        // LineUp fills the record that the next lines change. StartFight comes last, so that the
        // fight begins with these levels.
        LineUp({kInfantry, kArcher}, {kInfantry, kInfantry2, kInfantry3});
        // Only the caster's skills get this level, which both the resistance and the traces of
        // "noted" depend on.
        for (SkillInfo& skill : m_record->AHeroList[0]->SkillInfos)
            skill.Level = skillLevel;
        m_record->AHeroList[1]->Level = 50;
        m_record->BHeroList[1]->Level = 41;
        m_record->BHeroList[2]->Level = 41;
        StartFight();
    }

    /// Hero A's call, in a script of its own.
    LRObj Evaluate(const Json& call) {
        Play(HeroA(), {{"init", {Call("keep", {call})}}});
        // Emptying m_kept means that a call which ends its tag answers an undefined value here,
        // not the one left by an earlier script.
        return std::exchange(m_kept, {});
    }

    std::vector<std::shared_ptr<LBuff>> Buffs(const Json& call) {
        const LRObj added = Evaluate(call);
        // A call that answers nothing gives an empty list. That differs from a list with null
        // entries, which stand for units that did not take the buff.
        if (added.IsNull())
            return {};
        // The list belongs to the table held by `added`, so it is copied out before `added` goes
        // away.
        const XTable<LBuff>::List& buffs = added.GetValue<XTable<LBuff>>()->GetAll();
        return {buffs.begin(), buffs.end()};
    }

    /// How many of the battle's numbers the action takes, from a fresh sequence.
    int32_t DrawsOf(const std::function<void()>& action) {
        LRandom& random = m_holder.Core().Random();
        random.SetSeed(kSeed);
        // Notes the first eight numbers, seeds again, runs the action and looks up the number that
        // comes next. If that is the third one noted, at index 2, the action took two draws. This
        // relies on a draw moving the generator on by the same step whatever its bounds, and the
        // wide range makes a repeated number unlikely.
        std::vector<int32_t> sequence(kCheckedDraws);
        std::ranges::generate(sequence, [&] { return random.Range(0, 1'000'000); });
        random.SetSeed(kSeed);
        action();
        return static_cast<int32_t>(std::ranges::find(sequence, random.Range(0, 1'000'000)) -
                                    sequence.begin());
    }

    /// The call ends its tag, with these lines in the log.
    void ExpectFailure(LScriptObject& owner, const Json& call, const std::vector<std::string>& errors) {
        SCOPED_TRACE(call.text);
        // The trace after the call must not appear, which shows that the tag ended at the call and
        // did not merely log an error.
        Play(owner, {{"init", {call, Call("trace", {Text("went on")})}}});
        EXPECT_EQ(TakeOutput(), Trace{});
        ExpectErrors(errors);
    }

    static Json Units() { return Call("units"); }
    // Script tables count from 1.
    static Json First(const Json& table) { return Call("tab_get", {table, 1}); }

    LHeroObject& Ally() const { return HeroA(1); }

    std::vector<std::shared_ptr<LFightObject>> m_units;
    LRObj m_kept;
};

// The seed's first two draws of a hundred are 66 and 14. Forty levels above the skill's leave the buff the
// draws up to 60.
TEST_F(LScriptHldBuffTest, OnlyAnEnemyAboveTheSkillsLevelDrawsAndMayResist) {
    Begin();
    // With both level 41 enemies, B1 draws 66 and resists, and B2 draws 14 and takes the buff. In
    // the last case the ally and the level 1 enemy stand between them and take no draw, so B2
    // still gets the 14. The ally is of level 50 and yet never draws, being on the caster's side.
    const struct {
        Json call;
        std::vector<LFightObject*> units;
        std::vector<bool> lands;
        int32_t draws;
    } cases[] = {
        {Call("AddBuffTo", {Units(), kSkill1, kMark}), {&Ally()}, {true}, 0},
        {Call("AddBuffTo", {Units(), kSkill1, kMark}), {&HeroB(0)}, {true}, 0},
        {Call("AddBuffTo", {Units(), kSkill1, kLasting}), {&HeroB(1), &HeroB(2)}, {true, true}, 0},
        {Call("AddBuffTo", {Units(), kSkill1, kMark}), {&HeroB(1), &HeroB(2)}, {false, true}, 2},
        {Call("AddBuffByBuffId", {Units(), kSkill1, 99, kMark}), {&HeroB(1), &HeroB(2)}, {false, true}, 2},
        {Call("AddBuffTo", {Units(), kSkill1, kMark}),
         {&HeroB(1), &Ally(), &HeroB(0), &HeroB(2)},
         {false, true, true, true},
         2},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.call.text);
        m_units.clear();
        for (LFightObject* unit : test.units)
            m_units.push_back(Shared(unit));
        std::vector<std::shared_ptr<LBuff>> buffs;
        EXPECT_EQ(DrawsOf([&] { buffs = Buffs(test.call); }), test.draws);
        // The answer has one place for each unit, in the order given, with null where the unit
        // resisted. That is why the places can be compared with `lands`.
        ASSERT_EQ(buffs.size(), test.units.size());
        for (size_t place = 0; place < buffs.size(); ++place) {
            EXPECT_EQ(buffs[place] != nullptr, test.lands[place]) << place;
            if (buffs[place]) {
                EXPECT_EQ(buffs[place]->GetTrigger().get(), &HeroA());
            }
        }
    }
    // Resisting is a normal outcome and leaves no error in the log.
    ExpectErrors({});
}

class ShownLScriptHldBuffTest : public LScriptHldBuffTest {
protected:
    // The same rows and built-ins as in the base, but with the view shown instead of View::None.
    ShownLScriptHldBuffTest() : LScriptHldBuffTest(View::Shown) {}
};

TEST_F(ShownLScriptHldBuffTest, AUnitThatResistsShowsTheIconOfFailure) {
    Begin();
    std::vector<std::pair<int32_t, int32_t>> shown;
    HeroB(1).RegisterEvent(ColdEventId::FightObj_AddBuffEffect, [&](const EventPtr& event) {
        // The cast is to a reference, so an event of another class would throw and not pass
        // unnoticed.
        const auto& effect = dynamic_cast<const BattleEventArgs_AddBuffEffect&>(*event);
        shown.emplace_back(effect.m_buffId, effect.m_iconId);
    });
    m_units = {Shared(HeroB(1))};
    // The first draw from this seed is 66, above the 60 up to which the buff lands, so B1 is sure
    // to resist.
    m_holder.Core().Random().SetSeed(kSeed);
    EXPECT_THAT(Buffs(Call("AddBuffTo", {Units(), kSkill1, kMark})), ElementsAre(nullptr));
    EXPECT_THAT(shown, ElementsAre(std::pair(kMark, 9)));
}

TEST_F(LScriptHldBuffTest, NoUnitsGetNothingAndNoneThatTakesTheBuffIsOnlyAWarning) {
    Begin();
    // m_units is still empty here. The built-in answers nothing and the tag goes on, which is why
    // the trace prints "undefined"; the logged error comes from that undefined value.
    Play(HeroA(), {{"init", {Call("trace", {Call("AddBuffTo", {Units(), kSkill1, kMark})})}}});
    EXPECT_THAT(TakeOutput(), ElementsAre("10: undefined"));
    ExpectErrors({"LRObj rvType is undefined!"});
    // A dead unit keeps its place in the answer as null. The message is looked for among the other
    // log lines, not among the errors.
    HeroB(0).DoDeath(true);
    m_units = {Shared(HeroB(0))};
    EXPECT_THAT(Buffs(Call("AddBuffTo", {Units(), kSkill1, kMark})), ElementsAre(nullptr));
    EXPECT_THAT(m_log.TakeOthers(),
                testing::Contains(testing::HasSubstr("Handle_AddBuff failed, no buff to be added")));
}

TEST_F(LScriptHldBuffTest, EachUnitsBuffScriptGetsTheLevelOfTheOwnersSkill) {
    Begin(3);
    // The remove count of 1000 comes from the skill's row, the 1001 is kSkill1 and the 3 is the
    // level set by Begin. The 99 in the call does not show up in the trace.
    m_units = {Shared(Ally()), Shared(HeroB(0))};
    Play(HeroA(), {{"init", {Call("AddBuffByBuffId", {Units(), kSkill1, 99, kNoted})}}});
    EXPECT_THAT(TakeOutput(), ElementsAre("10: 1000 1001 3", "10: 1000 1001 3"));
}

// Hero B 1 is dead, and would cost a draw if it were not passed over.
TEST_F(LScriptHldBuffTest, AllOfASkillsBuffsButTheOneLeftOutComeInTheRowsOrderOnTheLiving) {
    Begin();
    HeroB(1).DoDeath(true);
    // The null entry and the dead hero are both passed over, so two units remain and each buff is
    // traced twice before the next buff begins.
    m_units = {Shared(HeroB(0)), nullptr, Shared(HeroB(1)), Shared(Ally())};
    const std::pair<Json, Trace> cases[] = {
        {Call("AddAllBuffTo", {Units(), kMany}),
         {"10: 2100 1002 1", "10: 2100 1002 1", "10: 2200 1002 1", "10: 2200 1002 1", "10: 2300 1002 1",
          "10: 2300 1002 1"}},
        {Call("AddAllBuffTo", {Units(), kMany, 22}),
         {"10: 2100 1002 1", "10: 2100 1002 1", "10: 2300 1002 1", "10: 2300 1002 1"}},
    };
    for (const auto& [call, trace] : cases) {
        SCOPED_TRACE(call.text);
        EXPECT_EQ(DrawsOf([&] { Play(HeroA(), {{"init", {call, Call("trace", {Text("done")})}}}); }), 0);
        Trace expected = trace;
        // Buff 24 has no row and logs an error, yet buff 23 after it is still handed out and the
        // script reaches its last statement.
        expected.push_back("10: done");
        EXPECT_EQ(TakeOutput(), expected);
        ExpectErrors({"Handle_AddAllBuff Error ! BuffId is not exist !24"});
    }
}

TEST_F(LScriptHldBuffTest, APassiveSkillHandsOutTheBuffsOfItsPassiveRules) {
    Begin(2);
    Play(HeroA(),
         {{"init", {Call("AddPassiveSkillBuff", {kPassive}), Call("AddPassiveSkillBuff", {kSkill1})}}});
    // Two calls leave one line: buff 25 of kPassive with its count of 500 at level 2. The buffs of
    // kSkill1 include kNoted, which would have been traced had they been handed out.
    EXPECT_THAT(TakeOutput(), ElementsAre("10: 500 1003 2"));
}

TEST_F(LScriptHldBuffTest, BuffsAreAskedAboutRemovedAndCleaned) {
    Begin();
    m_units = {Shared(HeroB(0)), Shared(Ally())};
    EXPECT_FALSE(Evaluate(Call("CheckHaveBuff", {kMark})).GetBool());
    // CheckHaveBuff asks about the script's owner, so the mark goes to "self" and not to m_units.
    // Hero A's mark must also outlast the removal from the other units further down.
    Evaluate(Call("AddBuffTo", {"self", kSkill1, kMark}));
    EXPECT_TRUE(Evaluate(Call("CheckHaveBuff", {kMark})).GetBool());
    // This is the remove count in the skill's row, not the time left on the buff just added.
    EXPECT_EQ(Evaluate(Call("GetSkillBuffTime", {kSkill1, kMark})).GetInt(), 1000);
    const LRObj trigger =
        Evaluate(Call("GetBuffTrigger", {First(Call("AddBuffTo", {Units(), kSkill1, kLasting}))}));
    EXPECT_EQ(trigger.GetValue<LFightObject>().get(), &HeroA());

    // These handles are kept so that each later step can show which buffs it stopped and which it
    // left running.
    const auto marks = Buffs(Call("AddBuffTo", {Units(), kSkill1, kMark}));
    const auto debuffs = Buffs(Call("AddBuffTo", {Units(), kSkill1, kDebuff}));
    const auto helps = Buffs(Call("AddBuffTo", {Units(), kSkill1, kHelp}));
    RunFrames(2);

    // The units that RemoveBuff is given count for nothing.
    Play(HeroA(), {{"init",
                    {Set("helps", Call("AddBuffTo", {Units(), kSkill1, kHelp})), Call("keep", {"helps"}),
                     Call("RemoveBuff", {"null", First("helps")})}}});
    // The table follows m_units, so the first entry is the buff on B0, the one that was removed,
    // and the second is the ally's.
    const auto removed = std::exchange(m_kept, {}).GetValue<XTable<LBuff>>()->GetAll();
    EXPECT_FALSE(removed[0]->IsRunning());
    EXPECT_TRUE(removed[1]->IsRunning());

    Play(HeroA(), {{"init", {Call("RemoveBuffId", {Units(), kMark})}}});
    EXPECT_FALSE(marks[0]->IsRunning() || marks[1]->IsRunning());
    // The marks have stopped running as soon as the script is done; whether the units still have
    // them is asked one frame later.
    RunFrames(1);
    EXPECT_FALSE(HeroB(0).IsHaveBuff(kMark) || Ally().IsHaveBuff(kMark));
    // Hero A is not in m_units, so its own mark stays.
    EXPECT_TRUE(HeroA().IsHaveBuff(kMark));

    Play(HeroA(), {{"init", {Call("CleanDebuff", {Units()})}}});
    EXPECT_FALSE(debuffs[0]->IsRunning() || debuffs[1]->IsRunning());
    // These are the buffs from the earlier call. RemoveBuff stopped only the one it was given, and
    // CleanDebuff spares buffs of this kind.
    EXPECT_TRUE(helps[0]->IsRunning() && helps[1]->IsRunning());
    Play(HeroA(), {{"init", {Call("CleanBuff", {Units()})}}});
    EXPECT_FALSE(helps[0]->IsRunning() || helps[1]->IsRunning());
    ExpectErrors({});
}

TEST_F(LScriptHldBuffTest, BadArgumentsEndTheTag) {
    Begin();
    // This is a call inside a script and not a buff, so each case that uses it first puts a new
    // kMark on its owner.
    const Json mark = First(Call("AddBuffTo", {"self", kSkill1, kMark}));
    // The AddShield rows show the order of its checks. With target and buff both null the target
    // is reported; with a time of 0 and a null buff, the time; the buff is reported only once the
    // other two are right. A built-in can also have two messages for missing arguments, depending
    // on how many it got, as AddSubState does with three and with five.
    const std::pair<Json, std::vector<std::string>> cases[] = {
        {Call("AddBuffTo", {"self", kSkill1, 77}), {"Handle_AddBuffTo failed, can't find buff by buffId:77"}},
        {Call("AddBuffTo", {"self", kSkill1}), {"$ERR：AddBuffTo "}},
        {Call("AddBuffByBuffId", {"self", kSkill1, kMark}),
         {"Handle_AddBuffByBuffId failed, args is error !"}},
        {Call("AddAllBuffTo", {"self"}), {"Handle_AddBuffBySkillId failed, Args is null!"}},
        {Call("AddAllBuffTo", {"self", 77}),
         {"AddAllBuffTo Error ! SkillId is not exist !!!  ID:77", "EXECUTE_RESULT_UNKNOW"}},
        {Call("AddPassiveSkillBuff"), {"Handle_AddBuffBySkillId failed, Args is null!"}},
        {Call("AddPassiveSkillBuff", {77}),
         {"AddAllBuffTo Error ! SkillId is not exist !!!  ID:77", "EXECUTE_RESULT_UNKNOW"}},
        {Call("RemoveBuff", {"self", 3}), {"$ERR：RemoveBuff "}},
        {Call("RemoveBuffId", {"null", kMark}), {"Handle_RemoveBuffId_Real failed , buff:11"}},
        {Call("RemoveBuffId", {"self", 0}), {"Handle_RemoveBuffId_Real failed , buff:0"}},
        {Call("CleanDebuff", {"null"}), {"Handle_CleanDebuff_Real failed , targetSelector is null"}},
        {Call("CleanBuff", {"null"}), {"Handle_CleanBuff failed , targetSelector is null"}},
        {Call("CheckHaveBuff"), {"Handle_CheckHaveBuff failed, args not exist"}},
        {Call("GetSkillBuffTime"), {"Handle_GetSkillBuffTime failed, args not exist"}},
        {Call("GetSkillBuffTime", {kSkill1}), {"$ERR：GetSkillBuffTime "}},
        // A unit without the skill asks its first, which has no buffs.
        {Call("GetSkillBuffTime", {77, kMark}),
         {"Handle_GetSkillBuffTime failed, can't find buffData by skillId:77,buffId11"}},
        {Call("GetSkillBuffTime", {kSkill1, kDebuff}),
         {"Handle_GetSkillBuffTime failed, can't find buffData by skillId:1001,buffId14"}},
        {Call("GetBuffTrigger", {3}), {"Handle_GetBuffTrigger_Real failed, buff null == found,buff:\n"}},
        {Call("AddSubState", {"self", kStun, 0}), {"Handle_AddSubState failed, args not exist"}},
        {Call("AddSubState", {"self", kStun, 0, mark, 1}), {"$ERR：AddSubState "}},
        {Call("AddSubState", {"self", kStun, 0, mark, 1, 0, 0}),
         {"Handle_AddSubState_Real Error ! BuffState is null !! ID:11 SubStateId:21",
          "EXECUTE_RESULT_UNKNOW"}},
        {Call("AddBuffAttr", {"self", 0, 2, 0, 1, 1, 1, 0}), {"$ERR：AddBuffAttr "}},
        {Call("AddBuffAttr", {"self", 0, 2, 0, 1, 1, 1, 0, mark}), {"$ERR：AddBuffAttr "}},
        {Call("AddShield", {"self", 1, 100, mark}), {"Handle_AddShield failed, args not exist"}},
        {Call("AddShield", {"self", 1, 100, mark, 1, 5}), {"$ERR：AddShield "}},
        {Call("AddShield", {"null", 1, 100, "null", 1, 5, 0}),
         {"Handle_AddShield_Real failed, target obj not exist,targetObj:"}},
        {Call("AddShield", {"self", 1, 0, "null", 1, 5, 0}),
         {"Handle_AddShield_Real failed, timeout<=0, timeout:0"}},
        {Call("AddShield", {"self", 1, 100, "null", 1, 5, 0}),
         {"Handle_AddShield_Real failed, buff null == found,buff:"}},
    };
    // The cases share one fight, so buffs added by earlier rows may still be on hero A when a
    // later row runs.
    for (const auto& [call, errors] : cases)
        ExpectFailure(HeroA(), call, errors);

    // The battlefield has no skills.
    ExpectFailure(Field(), Call("AddBuffTo", {"null", kSkill1, kMark}),
                  {"Handle_AddBuffTo failed, can't find skill by skillId:1001"});
    // Hero A, asked about the unknown skill 77, falls back to its first skill and fails over the
    // buff. The battlefield has nothing to fall back to and fails over the skill itself.
    ExpectFailure(Field(), Call("GetSkillBuffTime", {kSkill1, kMark}),
                  {"Handle_GetSkillBuffTime_Real failed, can't find skill by skillId:1001"});
}

}  // namespace
}  // namespace Zorlo::Testing
