/*
 * Deploys battles from a record and config rows and checks where chiefs, heroes and armies stand,
 * in what order they appear and which errors are logged. Tests change the rows, the layout or the
 * record before they deploy, so that the deployment sees the change. A refused deployment returns
 * false, while smaller faults are logged and the rest is still put on the field. In a shown battle
 * the armies arrive in steps, after the prepare script. The last test writes one player's data to
 * bytes and reads it back.
 */
#include "battle/flow/field/LBattlePlayer.h"
#include "battle/flow/records/StageInfo.h"
#include "battle/units/objects/LChiefObject.h"
#include "battle/units/objects/LSpecSoldierObject.h"
#include "framework/core/buffers/ByteArray.h"
#include "framework/core/buffers/ByteArrayReadOnly.h"
#include "support/BattleFixture.h"

namespace Zorlo::Testing {
namespace {

using enum LBattleSide;
using testing::ElementsAre;

using DeploymentTest = BattleTest;
using ShownDeploymentTest = ShownBattleTest;

TEST_F(DeploymentTest, RowsStandByWeightAndHeroesAppearByArmyType) {
    ChangeRows("CfgUnitList { Id: 104 PosWeight: 55 }");
    // Heroes are indexed in the order given here, not by where they stand: HeroA(0), the vehicle,
    // is in the back row at -2200 and the other three share the row at -1000.
    StartFight({kVehicle, kInfantry2, kCavalry, kInfantry}, {kVehicle, kArcher});

    // An odd row stands in the "even" places, and marches for the others. Side A has no middle row.
    EXPECT_EQ(HeroA(3).GetPosition(), XVector3(0, 0, -1000));
    EXPECT_EQ(HeroA(2).GetPosition(), XVector3(-300, 0, -1000));
    EXPECT_EQ(HeroA(1).GetPosition(), XVector3(300, 0, -1000));
    EXPECT_EQ(HeroA(0).GetPosition(), XVector3(0, 0, -2200));
    EXPECT_EQ(ArmyA(1).GetTargetPosX(), -450);
    EXPECT_EQ(ArmyA(0).GetTargetPosX(), 0);
    EXPECT_EQ(ArmyA(1).totalSoldierNum(), 3000);
    // Whatever row comes first stands at the front.
    EXPECT_EQ(Field().GetFrontCenter(BSide), XVector3(0, 0, 1000));
    EXPECT_EQ(HeroB(0).GetPosition(), XVector3(0, 0, 1600));
    EXPECT_EQ(Field().GetGroupsCount(ASide), 2);

    std::vector<std::pair<int32_t, int32_t>> idsAndLayers;
    for (const auto& unit : Field().GetAllSceneUnits(false))
        idsAndLayers.emplace_back(unit->GetUnitId(),
                                  unit->GetArmyObject() ? unit->GetArmyObject()->HeroLayer() : 0);
    using testing::Pair;
    // Layers follow the order of appearance, not that of the record: infantry was named last but
    // gets 11, and the vehicle, named first, gets 14. Side B counts from 21. The chiefs belong to
    // no army and show 0.
    EXPECT_THAT(idsAndLayers,
                ElementsAre(Pair(30001, 0), Pair(30002, 0), Pair(kInfantry, 11), Pair(kInfantry2, 12),
                            Pair(kCavalry, 13), Pair(kVehicle, 14), Pair(kArcher, 21), Pair(kVehicle, 22)));

    // 1 and 180 degrees, in hundredths of a radian.
    EXPECT_EQ(HeroA().GetAngle().radian(), 2);
    EXPECT_EQ(ArmyB().GetSoldierList().back()->GetAngle().radian(), 314);
    EXPECT_FALSE(HeroA().CheckSkillIsLockById(kBigSkill));
    EXPECT_EQ(HeroB().GetUserId(), m_record->BUserId);
}

TEST_F(DeploymentTest, ChiefsStandByTheCentreWithTheirCardsUnlocked) {
    m_record->BPlayerSkillList = {kSkill2};
    ASSERT_TRUE(Deploy());
    const LChiefObject& chief = *Field().GetSideInfo(BSide).ChiefObj();
    EXPECT_EQ(chief.GetPosition(), XVector3(0, 0, 100));
    EXPECT_FALSE(chief.CheckSkillIsLockById(kSkill2));
    EXPECT_TRUE(Field().GetSideInfo(ASide).ChiefObj()->CheckSkillIsLockById(kSkill2));
    EXPECT_EQ(m_holder.StageInfo().GetMasterBySide(BSide)->m_chiefObjectKey, chief.GetObjectKey());
}

TEST_F(ShownDeploymentTest, SideBFollowsSideAOnceThePrepareScriptHasEnded) {
    // Init passes to a tag that waits, so the script is still running after Deploy and neither
    // side has its heroes yet. It ends when the test stops it.
    AddScript("sceneprepare_arena",
              Tags({{"init", {Call("next", {Text("run")})}}, {"run", {Call("wait", {100000})}}}));
    ASSERT_TRUE(Deploy());
    EXPECT_FALSE(ArmyA().HeroObj());

    Trace events;
    for (const ColdEventId id : {ColdEventId::BattleLoadArmysRes, ColdEventId::Battle_AddSceneObj,
                                 ColdEventId::Battle_AddArmyObj, ColdEventId::BattleInitArmysInfo})
        m_holder.RegisterEvent(id, [&events, id](const EventPtr&) { events.push_back(EnumName(id)); });
    Field().StopAllScript();
    EXPECT_THAT(events, ElementsAre("BattleLoadArmysRes", "Battle_AddSceneObj", "Battle_AddArmyObj",
                                    "BattleInitArmysInfo"));
    // The four events come within the stop itself, while side B waits for the next local run.
    EXPECT_FALSE(ArmyB().HeroObj());
    m_holder.OnRunLocal(16);
    EXPECT_TRUE(ArmyB().HeroObj());
}

TEST_F(DeploymentTest, WhatDoesNotFitIsLoggedAndTheRestDeployed) {
    // Two hero layers, 7 and 8, for three armies of side A: the third takes the last one, 8.
    ChangeRows(R"(CfgBattleSysParamsList { Id: 55 ValuesInt: [7, 8] }
                  CfgBattleSysParamsList { Id: 70 ValuesInt: [5, 6] }
                  CfgArmyList { ArmyId: 0 }
                  CfgArmySoldierPosList { ArmyId: 0 InitPosition {} TargetPosition {} })");
    m_layout.m_lisUnit.emplace_back().m_unitId = 77;
    StartFight({kInfantry, kInfantry2, kInfantry3}, {kInfantry, 999});
    ExpectErrors({"Hero ID is not exist!!! UnitDic   ID:999", "Army Hero Count is overflow!",
                  "unit not exists in config,unitId:77 level:1",
                  "ASide has more armies than its 2 hero layers.", "CreateHero failed,heroId:999"});
    EXPECT_EQ(HeroA(2).GetPosition(), XVector3());
    EXPECT_EQ(ArmyA(2).HeroLayer(), 8);
    EXPECT_TRUE(Field().Contains(HeroB(0)));
}

TEST_F(DeploymentTest, AMissingStageOrChiefRefusesItAndAMissingScriptLeavesItWithoutArmies) {
    m_record->StageId = 5;
    EXPECT_FALSE(Deploy());
    ExpectErrors({"SetMapBattleInfo", "Can't find CopyConfig with stageId:5"});

    // Stage 5 now has its row, but its map has no prepare script. Deploy still succeeds; the
    // armies stay away because that script's end brings them.
    ChangeRows(R"(CfgBattleStageList { StageId: 5 RelatedMap: "void" })");
    EXPECT_TRUE(Deploy());
    EXPECT_THAT(m_log.TakeErrors(),
                testing::Contains(testing::EndsWith(
                    "ScenePveFight:InstanceResource failed to start script SCRIPT_TYPE_SCENE_PREPARE:void")));
    EXPECT_FALSE(ArmyA().HeroObj());

    m_record->BCheifId = 4;
    EXPECT_FALSE(Deploy());
    ExpectErrors({"failed to find hero, init player failed!heroId:4"});
}

TEST_F(DeploymentTest, AMissingArmyListIsLoggedAndFormsNoGroup) {
    StartFight({kInfantry}, {kInfantry});
    m_log.TakeErrors();
    const LBattleDeployment::ArmyList armies;
    Field().SetArmyData(nullptr, &armies);
    Field().SetArmyGroup(nullptr, LBattleSide::ASide);
    EXPECT_THAT(m_log.TakeErrors(), ElementsAre(testing::EndsWith("ASideArmy or BSideArmy is null !!"),
                                                testing::EndsWith("SetArmyGroup Error: Army is null !!!")));
    EXPECT_EQ(Field().GetGroupsCount(LBattleSide::ASide), 1);
}

TEST_F(DeploymentTest, APlayerKeepsItsFirstLineForAHeroAndReadsItselfBack) {
    ChangeRows("CfgBattleOldUnitList { Id: 101 Level: 3 } CfgBattleOldUnitList { Id: 102 Level: 1 }");
    LBattlePlayer player(m_holder);
    player.m_userName = "Åsa";
    player.m_battleSide = BSide;
    player.SetChiefObjKey(12);
    player.CreateHeroData(101, 3, 2);
    // The same hero again: the line with 2 stars stays and the 5 is ignored.
    player.CreateHeroData(101, 3, 5);
    player.CreateHeroData(102, 1, 0);
    // Hero 102 is already held, yet an error is logged for the absent row: the row for level 9 is
    // looked up before a duplicate is dropped.
    player.CreateHeroData(102, 9, 0);
    ExpectErrors({"CreateHeroData error, can't find UnitData, unitId:102,level:9"});

    ByteArray written;
    player.Serialize(written);
    // 32 bytes in eight 4-byte values, 4 for the name, whose first letter takes two bytes in
    // UTF-8, and 41 for each of two heroes, 118 in all. A third entry would show here.
    EXPECT_EQ(written.ToBytes().size(), 8 * 4 + 4 + 2 * 41u);
    ByteArrayReadOnly bytes(written.ToBytes());
    LBattlePlayer copy(m_holder);
    copy.Deserialize(bytes);
    EXPECT_EQ(std::tuple(copy.m_userName, copy.m_battleSide, copy.m_chiefObjectId, copy.m_chiefObjectKey),
              std::tuple("Åsa", BSide, 30001, 12));
    EXPECT_THAT(copy.m_battleHeroDic.Keys(), ElementsAre(101, 102));
    EXPECT_EQ(copy.m_battleHeroDic[101].m_heroData, (HeroData{.baseID = 101, .level = 3, .heroStar = 2}));
}

}  // namespace
}  // namespace Zorlo::Testing
