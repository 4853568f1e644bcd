// Every field of a start record that has a range, with a value just inside it and one just outside, as the
// server build and the client's battle command check a record before its battle starts.
#include <nlohmann/json.hpp>

#include "battle/flow/records/CPushBeginWar.h"
#include "battle/flow/records/StartRecordRanges.h"
#include "battle/flow/server/RecordJson.h"
#include "battle/flow/server/ServerBuild.h"
#include "net/proto/Battle.pb.h"
#include "support/BattleTables.h"
#include "support/Fixtures.h"
#include "support/RecordedInputs.h"

namespace Zorlo::Testing {
namespace {

using Json = nlohmann::ordered_json;
using Pointer = Json::json_pointer;

constexpr int32_t kMost = 2147483647;

Json Cast(int32_t frame, int32_t skillId) {
    return RecordedInput(ZProto::CmdPvpSendSkill,
                         LittleEndian({frame, 1, 1, 11'000'001, skillId, -1, 0, 0, 0}));
}

Json Switch(int32_t frame, int32_t aiSkillType) {
    return RecordedInput(ZProto::CmdPvpClientChangeAiSkill, LittleEndian({frame, 1, 1, aiSkillType, 1}));
}

Json Command(int32_t frame) {
    return RecordedInput(ZProto::CmdPvpClientTransform, LittleEndian({frame, 1, 1, 14}));
}

Json Hero(int32_t unitId, int32_t soldiers = 1000) {
    return {{"Id", unitId},
            {"Level", 1},
            {"SkillInfos", {{{"Id", kNormalAttack}, {"Level", 1}, {"Lock", 1}}}},
            {"Soldier", {{"Id", kSoldier}, {"SoldierNum", soldiers}}}};
}

/// A record whose every value is within its range.
Json Valid() {
    return {{"AUserId", 1},
            {"BUserId", 2},
            {"ACheifId", 30001},
            {"BCheifId", 0},
            {"AHeroList", {Hero(kInfantry)}},
            {"BHeroList", {Hero(kCavalry)}},
            {"SyncMode", 1},
            {"StageId", 1}};
}

class StartRecordRangesTest : public FrameworkTest {
protected:
    /// The highest level, grade and star of a hero and the most pieces it wears, which the small tables leave
    /// out.
    void AddHeroBounds() {
        m_tables.Change(
            "CfgSysParamsList { Id: 6 ValueInt: 50 } CfgSysParamsList { Id: 112 ValueInt: 9 }"
            "CfgSysParamsList { Id: 113 ValueInt: 5 } CfgSysParamsList { Id: 111 ValueInt: 2 }");
    }

    /// The refusal of the record, or "" when it may run.
    static std::string RefusalOf(const Json& text) {
        try {
            ServerBuild::CheckCanRun(*StartRecordFromJson(text));
            return "";
        } catch (const ServerBuild::BattleRefusedError& error) {
            return error.what();
        }
    }

    BattleTables m_tables;
};

TEST_F(StartRecordRangesTest, EachFieldIsRefusedJustOutsideItsRangeAndTakenJustInside) {
    const struct {
        std::string field;  // A JSON pointer into the valid record.
        Json value;
        std::string refusal;
    } cases[] = {
        {"/ACheifId", 30002, ""},
        {"/ACheifId", 30003, "ACheifId: 30003 is no unit of the unit table"},
        {"/BCheifId", 7, "BCheifId: 7 is no unit of the unit table"},

        {"/AHeroList/0/Id", kVehicle, ""},
        {"/AHeroList/0/Id", 999, "AHeroList[0].Id: 999 is no unit of the unit table"},
        {"/AHeroList/0/Star", 0, ""},
        {"/AHeroList/0/Star", 5, ""},
        {"/AHeroList/0/Star", -1, "AHeroList[0].Star: -1 is below 0"},
        {"/AHeroList/0/Star", 6, "AHeroList[0].Star: 6 is above 5"},
        {"/AHeroList/0/Grade", 9, ""},
        {"/AHeroList/0/Grade", -1, "AHeroList[0].Grade: -1 is below 0"},
        {"/AHeroList/0/Grade", 10, "AHeroList[0].Grade: 10 is above 9"},
        {"/AHeroList/0/Level", 50, ""},
        {"/AHeroList/0/Level", 0, "AHeroList[0].Level: 0 is below 1"},
        {"/AHeroList/0/Level", 51, "AHeroList[0].Level: 51 is above 50"},
        {"/AHeroList/0/SkillInfos/0/Id", kBigSkill, ""},
        {"/AHeroList/0/SkillInfos/0/Id", 999,
         "AHeroList[0].SkillInfos[0].Id: 999 is no skill of the skill table"},
        {"/AHeroList/0/SkillInfos/0/Level", 0, "AHeroList[0].SkillInfos[0].Level: 0 is below 1"},
        {"/AHeroList/0/Soldier/Id", 0, ""},
        {"/AHeroList/0/Soldier/Id", 202, "AHeroList[0].Soldier.Id: 202 is no unit of the unit table"},
        {"/AHeroList/0/Soldier/SoldierNum", 0, ""},
        {"/AHeroList/0/Soldier/SoldierNum", -5, "AHeroList[0].Soldier.SoldierNum: -5 is below 0"},
        {"/AHeroList/0/Soldier/Dmg", -1, "AHeroList[0].Soldier.Dmg: -1 is below 0"},
        {"/AHeroList/0/Soldier/Def", -1, "AHeroList[0].Soldier.Def: -1 is below 0"},
        {"/AHeroList/0/Soldier/Res", -1, "AHeroList[0].Soldier.Res: -1 is below 0"},
        {"/AHeroList/0/Soldier/Hp", 0, ""},
        {"/AHeroList/0/Soldier/Hp", -1, "AHeroList[0].Soldier.Hp: -1 is below 0"},
        {"/BHeroList/0/Level", 0, "BHeroList[0].Level: 0 is below 1"},
        // The soldiers of a side add up in the result's 32-bit sums.
        {"/AHeroList", {Hero(kInfantry, kMost), Hero(kCavalry, 0)}, ""},
        {"/AHeroList",
         {Hero(kInfantry, kMost), Hero(kCavalry, 1)},
         "AHeroList: its heroes bring 2147483648 soldiers, above 2147483647"},
        // A hero that comes again is counted with the soldiers of its first line.
        {"/BHeroList",
         {Hero(kCavalry, 1 << 30), Hero(kCavalry, 0)},
         "BHeroList: its heroes bring 2147483648 soldiers, above 2147483647"},

        {"/ASoldierNum", 0, ""},
        {"/ASoldierNum", -1, "ASoldierNum: -1 is below 0"},
        {"/BSoldierNum", -1, "BSoldierNum: -1 is below 0"},
        {"/SyncMode", 255, ""},
        {"/SyncMode", 256, "SyncMode: 256 is above 255"},
        {"/SyncMode", -1, "SyncMode: -1 is below 0"},
        {"/BattleType", 8, ""},
        {"/BattleType", 9, "BattleType: 9 is above 8"},
        {"/BattleType", -1, "BattleType: -1 is below 0"},
        {"/APlayerSkillList", {kSkill1, kBigSkill}, ""},
        {"/APlayerSkillList", {kSkill1, 999}, "APlayerSkillList[1]: 999 is no skill of the skill table"},
        {"/BPlayerSkillList", {0}, "BPlayerSkillList[0]: 0 is no skill of the skill table"},

        // The replay of a start record ends with frame 1200.
        {"/BattleMsg",
         {Cast(0, kBigSkill), Cast(1200, kBigSkill), Switch(0, 0), Switch(7, 3), Command(1200)},
         ""},
        {"/BattleMsg",
         {Cast(5, kBigSkill), Cast(1201, kBigSkill)},
         "BattleMsg[1].FrameNo: 1201 is above 1200"},
        {"/BattleMsg", {Cast(-1, kBigSkill)}, "BattleMsg[0].FrameNo: -1 is below 0"},
        {"/BattleMsg", {Cast(5, 999)}, "BattleMsg[0].SkillId: 999 is no skill of the skill table"},
        {"/BattleMsg", {Switch(1201, 0)}, "BattleMsg[0].FrameNo: 1201 is above 1200"},
        {"/BattleMsg", {Switch(5, 4)}, "BattleMsg[0].AiSkillType: 4 is above 3"},
        {"/BattleMsg", {Switch(5, -1)}, "BattleMsg[0].AiSkillType: -1 is below 0"},
        {"/BattleMsg", {Command(-1)}, "BattleMsg[0].FrameNo: -1 is below 0"},
        {"/BattleMsg",
         {RecordedInput(ZProto::CmdPvpSendSkill, LittleEndian({5, 1, 1, 11'000'001, kBigSkill, -1, 0, 0}))},
         "BattleMsg[0].BattleMsg: 32 bytes are too few for a skill input, which takes 36"},
        {"/BattleMsg",
         {RecordedInput(ZProto::CmdPvpClientChangeAiSkill, LittleEndian({5, 1, 1, 0}))},
         "BattleMsg[0].BattleMsg: 16 bytes are too few for an AI skill input, which takes 20"},
        {"/BattleMsg",
         {RecordedInput(ZProto::CmdPvpClientTransform, LittleEndian({5, 1, 1}))},
         "BattleMsg[0].BattleMsg: 12 bytes are too few for a client command, which takes 16"},
        {"/BattleMsg",
         {RecordedInput(ZProto::CmdPvpSendSkill,
                        LittleEndian({5, 1, 1, 11'000'001, kBigSkill, -1, 0, 0, 0, 7}))},
         "BattleMsg[0].BattleMsg: 40 bytes are too many for a skill input, which takes 36"},
        {"/BattleMsg",
         {RecordedInput(ZProto::CmdPvpClientChangeAiSkill, LittleEndian({5, 1, 1, 0, 1, 0}))},
         "BattleMsg[0].BattleMsg: 24 bytes are too many for an AI skill input, which takes 20"},
        // A client command's own message runs to the end of the body.
        {"/BattleMsg", {RecordedInput(ZProto::CmdPvpClientTransform, LittleEndian({5, 1, 1, 14, 0, 0}))}, ""},
        // An input of an id that a replay does not play says nothing.
        {"/BattleMsg", {RecordedInput(ZProto::CmdPvpSendSoldiers, "")}, ""},

        // Values that are the hot-update layer's to give, or that the battle knows to do without.
        {"/AUserId", -7, ""},
        {"/Index", -7, ""},
        {"/RandSeed", -7, ""},
        {"/AarmyId", -7, ""},
        {"/SectionId", -7, ""},
        {"/AtkReferId", -7, ""},
        {"/EqualTimes", -7, ""},
        {"/StageId", -3, ""},
        {"/AHeroList/0/UserId", -7, ""},
        {"/AHeroList/0/ArmyPos", -7, ""},
        {"/AHeroList/0/DmgReduce", -7, ""},
        {"/AHeroList/0/SkillInfos/0/Lock", -7, ""},
        {"/AHeroList/0/EquipInfos", {{{"Id", 4242}, {"Pos", -1}}}, ""},
        {"/AHeroList/0/EquipInfos", Json::array({{{"Id", 1}}, {{"Id", 2}}}), ""},
        {"/AHeroList/0/EquipInfos", Json::array({{{"Id", 1}}, {{"Id", 2}}, {{"Id", 3}}}),
         "AHeroList[0].EquipInfos has 3 pieces, more than the 2 of MaxEquipCount"},

        // A replay ends with both sides winning for a result that is none of the four.
        {"/result", 3, ""},
        {"/result", 4, ""},
        {"/result", -1, ""},
    };

    AddHeroBounds();
    EXPECT_EQ(RefusalOf(Valid()), "");
    for (const auto& test : cases) {
        Json record = Valid();
        record[Pointer(test.field)] = test.value;
        EXPECT_EQ(RefusalOf(record), test.refusal) << test.field << " = " << test.value.dump();
    }
}

// Without the tables' highest level and star, a hero is bounded only from below; its grade is still one of
// the grades that there are.
TEST_F(StartRecordRangesTest, ContentWithoutTheHeroBoundsSetsNoUpperOneButForTheGrade) {
    Json record = Valid();
    record["AHeroList"][0]["Level"] = 500;
    record["AHeroList"][0]["Grade"] = 9;
    record["AHeroList"][0]["Star"] = 50;
    EXPECT_EQ(RefusalOf(record), "");
    record["AHeroList"][0]["Star"] = -1;
    EXPECT_EQ(RefusalOf(record), "AHeroList[0].Star: -1 is below 0");
    record["AHeroList"][0]["Star"] = 0;
    record["AHeroList"][0]["Grade"] = kMost;
    EXPECT_EQ(RefusalOf(record), "AHeroList[0].Grade: 2147483647 is above 9");
}

}  // namespace
}  // namespace Zorlo::Testing
