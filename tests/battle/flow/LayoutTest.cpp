/*
 * Checks how a map layout is read from bytes, searched for scopes and written back, both as bytes
 * and as the map editor's scripts. FileOfVersion builds the bytes by hand for one format version,
 * and the fixture's Read clears the layout before it loads them, so that files do not mix. The
 * tests of scope queries use no file and fill m_scopes, a reference into the manager's own layout,
 * directly. The tests that load by name or save point the device and ABPath at the fixture's
 * folders first, because names are resolved against those.
 */
#include "assets/ABPath.h"
#include "battle/flow/field/LBattlePlayer.h"
#include "battle/flow/holders/LHolder.h"
#include "battle/flow/layout/MapDataMgr.h"
#include "battle/flow/records/PlayerData.h"
#include "battle/flow/records/StageInfo.h"
#include "engine/platform/Device.h"
#include "framework/core/buffers/ByteArray.h"
#include "pathfinding/PathNode.h"
#include "support/Fixtures.h"
#include "support/Tables.h"

namespace Zorlo {
namespace {

using namespace testing;
using enum LBattleSide;

constexpr int32_t kBirth = MapScopeData::TYPE_BIRTH;
constexpr int32_t kTarget = MapScopeData::TYPE_TARGET;

/// A file with a record of each kind, put together field by field as that version stores it.
Bytes FileOfVersion(float version, int32_t gridLength = 250) {
    ByteArray file;
    // Writes its arguments from left to right, each with the overload of Write that its type
    // selects, so changing the type of a literal can change the bytes.
    const auto put = [&](auto... values) { (file.Write(values), ...); };
    put(version, "荒原");
    // The leading 1 is the number of units.
    put(1, 2001, "wolves", 1, 90, 50, 120, 80, true, 700, true, 3, 2, 10, 20, 30, 4, 200, false, true, 6, 7,
        8);
    // One condition. Its side is stored from 1.5 on and its unit name from 1.6 on; without them
    // they load as None and an empty name.
    put(1, 5, 180, 2, true);
    if (version >= 1.5f)
        put(2);
    if (version >= 1.6f)
        put("boss");
    // Two scopes. The second 4 is the length of the rectangle list that follows it, not part of
    // the rectangle.
    put(2, 5, 3, 4, 4, 300, -1200, 50, 60, 45, false, "gate", 6, 7);
    put(1, 1, 0, 4, 300, -1200, 50, 60, 0, true, "", 0, 1);
    if (version >= 1.7f) {
        put(1, 14);
        if (version >= 2.8f)
            put(3);
        put(30, 9, 1, "gate");
        // From 1.8 on the number of actions comes first. A 1.7 file holds a single action without
        // a count, so in both cases the last action is the one that creates the wolves.
        if (version >= 1.8f)
            put(2, 6, 1, "");
        put(4, 0, "wolves");
    }
    // Two rows of three cells, stored row by row with one byte each: the third value belongs to
    // cell (0, 2) and the sixth to (1, 2).
    put(2, 3);
    for (const uint8_t state : {1, 2, 3, 4, 5, 255})
        put(state);
    put(-7, 8, -9, false, true, gridLength, 2, 11, 12);
    return file.ToBytes();
}

MapScopeData Scope(int32_t type, LBattleSide side, std::vector<int32_t> rect, int32_t group = 0) {
    MapScopeData scope;
    scope.m_type = type;
    scope.m_battleSide = side;
    scope.m_rect = std::move(rect);
    scope.m_group = group;
    return scope;
}

class LayoutTest : public Testing::FrameworkTest {
protected:
    void Read(ByteSpan file) {
        // ReadMap appends to the layout, so the previous file has to be cleared first.
        m_maps.DoBegin();
        m_maps.ReadMap("moor", file, false);
    }

    // Each member below is reached through an earlier one, so the order of declaration matters.
    // The tests keep using m_layout and m_scopes across several reads, which relies on DoBegin
    // emptying the layout in place.
    const std::shared_ptr<RootHolder> m_root = std::make_shared<RootHolder>(1);
    LHolder& m_holder = m_root->LogicHolder();
    MapDataMgr& m_maps = m_holder.MapDataMgr();
    MapData& m_layout = m_maps.GetCurMapData();
    std::vector<MapScopeData>& m_scopes = m_layout.m_lisScope;
};

TEST_F(LayoutTest, EveryFieldIsReadAndWrittenBack) {
    Read(FileOfVersion(3.0f));
    EXPECT_EQ(m_layout.m_sceneName, "荒原");
    const MapUnitData& unit = m_layout.m_lisUnit.at(0);
    EXPECT_THAT(std::tie(unit.m_unitId, unit.m_name, unit.m_battleSide, unit.m_angle, unit.m_hpPercent,
                         unit.m_attackAddPercent, unit.m_modelPercent, unit.m_guardScope, unit.m_level),
                FieldsAre(2001, "wolves", ASide, 90, 50, 120, 80, 700, 3));
    EXPECT_THAT(std::tie(unit.m_createStage, unit.m_initPos, unit.m_cnt, unit.m_range, unit.m_bStartAI,
                         unit.m_bBindUI, unit.m_unitType, unit.m_randomQuality, unit.m_mapUnitKey),
                FieldsAre(2, XVector3(10, 20, 30), 4, 200, false, true, 6, 7, 8));
    // FieldsAre takes a struct apart in declaration order, so a field that is added, removed or
    // moved there has to be matched here.
    EXPECT_THAT(m_layout.m_lisCondition,
                ElementsAre(FieldsAre(LFightConditionType::TIME_COUNTDOWN, 180, 2, true, BSide, "boss")));
    EXPECT_THAT(m_scopes.at(0),
                FieldsAre(5, FullSide, 4, ElementsAre(300, -1200, 50, 60), 45, false, "gate", 6, 7, false));
    EXPECT_THAT(*m_layout.m_lisTrigger.at(0),
                FieldsAre(LFightConditionType::REACH_TRIGGER_AREA, 3, 30, 9, ASide, "gate", SizeIs(2)));
    EXPECT_EQ(m_layout.m_gridData->At(0, 2).state, 3);
    EXPECT_EQ(m_layout.m_gridData->At(1, 2).state, 255);
    EXPECT_THAT(
        std::tie(m_layout.m_gridOrigin, m_layout.m_bShowMask, m_layout.m_bNotHurt, m_layout.m_gridLength),
        FieldsAre(XVector3(-7, 8, -9), false, true, 250));
    // The version is written back as 3.0 here, whereas files older than 2.8 are saved as 2.8.
    EXPECT_EQ(m_layout.ToBytes(), FileOfVersion(3.0f));

    // A stored grid length of 0 is replaced by 100 on loading.
    Read(FileOfVersion(3.0f, 0));
    EXPECT_EQ(m_layout.m_gridLength, 100);
}

TEST_F(LayoutTest, OlderVersionsLoadAndAreSavedSoThatTheyLoadAgain) {
    const struct {
        float version;
        LBattleSide conditionSide;
        std::string conditionUnit;
        size_t actions;
        int32_t times;
    } cases[] = {{1.4f, None, "", 0, 0},      {1.5f, BSide, "", 0, 0},     {1.6f, BSide, "boss", 0, 0},
                 {1.7f, BSide, "boss", 1, 1}, {1.8f, BSide, "boss", 2, 1}, {2.8f, BSide, "boss", 2, 3}};
    for (const auto& [version, conditionSide, conditionUnit, actions, times] : cases) {
        Bytes file = FileOfVersion(version);
        // The first pass loads the old file, the second what ToBytes made of it, now marked 2.8.
        // The same values are expected both times, so a default filled in for an old version, such
        // as one run for a 1.7 trigger, has to survive saving.
        for (const float storedVersion : {version, 2.8f}) {
            SCOPED_TRACE(version);
            Read(file);
            EXPECT_EQ(m_layout.m_version, storedVersion);
            EXPECT_EQ(m_layout.m_lisCondition.at(0).m_battleSide, conditionSide);
            EXPECT_EQ(m_layout.m_lisCondition.at(0).m_unitName, conditionUnit);
            EXPECT_THAT(m_layout.m_collider, ElementsAre(11, 12));
            // The bool serves as a size: one trigger where the version stores actions, otherwise
            // none.
            ASSERT_THAT(m_layout.m_lisTrigger, SizeIs(actions > 0));
            for (const auto& trigger : m_layout.m_lisTrigger) {
                EXPECT_EQ(trigger->m_times, times);
                ASSERT_THAT(trigger->m_lisAction, SizeIs(actions));
                EXPECT_THAT(trigger->m_lisAction.back(), FieldsAre(LActionType::CREATE_UNIT, 0, "wolves"));
            }
            file = m_layout.ToBytes();
        }
    }
}

TEST_F(LayoutTest, EveryTruncationAndAShortRectangleAreRefusedAndLeaveNothing) {
    for (const float version : {1.4f, 1.5f, 1.6f, 1.7f, 1.8f, 2.8f}) {
        const Bytes file = FileOfVersion(version);
        for (size_t size = 0; size < file.size(); ++size) {
            ASSERT_ANY_THROW(Read(ByteSpan(file).first(size))) << version << " cut at " << size;
            // Units come early in the file, so a late cut fails after they have been parsed. The
            // empty list shows that a failed read leaves none of them behind.
            ASSERT_THAT(m_layout.m_lisUnit, IsEmpty());
        }
    }
    Read(FileOfVersion(2.8f));
    // A rectangle of three numbers can be written, but reading it back must fail.
    m_scopes[0].m_rect.pop_back();
    EXPECT_ANY_THROW(Read(m_layout.ToBytes()));
}

TEST_F(LayoutTest, ASecondFileIsAppendedAndSideBGetsItsTriggerScopesMirrored) {
    Read(FileOfVersion(2.8f));
    const auto player = std::make_shared<LBattlePlayer>(m_holder);
    player->m_battleSide = BSide;
    m_holder.StageInfo().AddPlayer(player);
    // Only this file is read while a player on side B exists, so the scopes of the first stay as
    // stored. Mirroring negates the centre, 300, -1200 to -300, 1200, and keeps the size. Version
    // 1.6 stores no triggers, so the one counted below is from the first file.
    m_maps.ReadMap("moor", FileOfVersion(1.6f), false);
    ASSERT_THAT(m_scopes, SizeIs(4));
    EXPECT_THAT(m_scopes[0].m_rect, ElementsAre(300, -1200, 50, 60));
    EXPECT_THAT(m_scopes[2].m_rect, ElementsAre(-300, 1200, 50, 60));
    EXPECT_THAT(m_scopes[3].m_rect, ElementsAre(300, -1200, 50, 60)) << "a birth scope";
    EXPECT_THAT(m_layout.m_lisTrigger, SizeIs(1));
}

TEST_F(LayoutTest, LoadMapFitsLevelsAndRefusesWhatIsMissingCutOrOutsideItsFolder) {
    const Bytes file = FileOfVersion(2.8f);
    m_packaged.Write("data/moor.bytes", AsText(file));
    m_packaged.Write("data/cut.bytes", AsText(file).substr(0, file.size() - 1));
    // A complete map just outside the data folder, so that "../secret" is refused for its place
    // and not for its content.
    m_packaged.Write("secret.bytes", AsText(file));
    Engine::Device().packagedFolder = m_packaged / "data";
    ABPath::instance().SetInStream(true);

    // A map without bytes is told by its name, a file that does not read by the file and the reason.
    for (const auto& [name, told] : std::vector<std::pair<std::string, Matcher<std::string>>>{
             {"lost", EndsWith("] 场景配置出错: lost")},
             {"../secret", EndsWith("] 场景配置出错: ../secret")},
             {"cut", HasSubstr("] 场景配置出错: cut.bytes (")}}) {
        EXPECT_FALSE(m_maps.LoadMap(name, [](MapData&) { ADD_FAILURE(); }));
        EXPECT_THAT(m_log.TakeErrors(), Contains(told)) << name;
    }
    // The file stores level 3; LoadMap puts the role player's 12 into both m_level and m_starLv.
    m_holder.RolePlayer().m_userLevel = 12;
    const MapData* loaded = nullptr;
    EXPECT_TRUE(m_maps.LoadMap("moor", [&](MapData& layout) { loaded = &layout; }));
    EXPECT_EQ(loaded, &m_layout);
    EXPECT_EQ(m_layout.m_lisUnit.at(0).m_level, 12);
    EXPECT_EQ(m_layout.m_lisUnit.at(0).m_starLv, 12);
}

TEST_F(LayoutTest, TheWildcardSideIsTheQuerysByIndexAndTheScopesByPosition) {
    m_scopes = {Scope(kTarget, ASide, {0, 0, 9, 9}), Scope(kBirth, BSide, {0, 0, 9, 9}),
                Scope(kBirth, FullSide, {1000, -50, 301, 20})};
    m_scopes[2].m_index = 1;
    // In a query by index, FullSide accepts a scope of either side and -1 accepts any index, so
    // the first birth scope wins. A scope that is itself FullSide does not answer a query for
    // ASide.
    EXPECT_EQ(m_layout.GetMapScopeData(kBirth, FullSide, -1), &m_scopes[1]);
    EXPECT_EQ(m_layout.GetMapScopeData(kBirth, FullSide, 1), &m_scopes[2]);
    EXPECT_EQ(m_layout.GetMapScopeData(kBirth, ASide, -1), nullptr);
    // Here the FullSide of the scope matches the ASide of the query. A rectangle is a centre and a
    // size: {1000, -50, 301, 20} reaches 150 along x and 10 along z, edges included, and the
    // height 999 is ignored.
    EXPECT_EQ(m_layout.GetMapScopeDataByPos(kBirth, ASide, {1150, 999, -60}), &m_scopes[2]);
    for (const XVector3 outside : {XVector3(1151, 0, -50), XVector3(1000, 0, -61), XVector3(0, 0, 0)})
        EXPECT_EQ(m_layout.GetMapScopeDataByPos(kBirth, ASide, outside), nullptr);
}

TEST_F(LayoutTest, GroupZeroTakesTheNearestScopeUnlessItIsRightOnThePoint) {
    m_scopes = {Scope(kTarget, ASide, {0, 0, 2, 2}, 1), Scope(kTarget, ASide, {100, 0, 2, 2}, 2),
                Scope(kTarget, BSide, {0, 0, 2, 2})};
    const auto find = [&](int32_t group, float x, int32_t degree = 1) {
        return m_layout.GetMapScopeDataByGroup(kTarget, ASide, group, degree, {x, 0, 0});
    };
    // The scope of group 1 is nearer, but a group other than 0 has to match exactly.
    EXPECT_EQ(find(2, 1), &m_scopes[1]);
    EXPECT_EQ(find(3, 1), nullptr);
    EXPECT_EQ(find(1, 1, 2), nullptr);
    // 50 is equally far from both scopes and the earlier one wins; 51 is nearer to the second. At
    // 0 the first scope is at distance zero and is passed over.
    EXPECT_EQ(find(0, 50), &m_scopes[0]);
    EXPECT_EQ(find(0, 51), &m_scopes[1]);
    EXPECT_EQ(find(0, 0), &m_scopes[1]);
    // On side B this scope of group 0 was ignored. On side A it matches the asked group exactly
    // and is taken, although m_scopes[1] is only 1 away from 99.
    m_scopes[2].m_battleSide = ASide;
    EXPECT_EQ(find(0, 99), &m_scopes[2]);
}

TEST_F(LayoutTest, APositionIsMovedIntoTheNearestUsableBirthScope) {
    m_scopes = {Scope(kBirth, ASide, {0, 0, 200, 100}), Scope(kBirth, ASide, {1000, 0, 200, 100})};
    // A birth scope with neither m_bInitCreate nor m_bOpen set is not used, so the point at 800
    // goes to the farther scope until this one is opened.
    m_scopes[1].m_bInitCreate = false;
    // Each axis is clamped on its own: the scope spans -100 to 100 and -50 to 50, so 800 becomes
    // 100 and -300 becomes -50. The height stays 7.
    EXPECT_EQ(m_layout.LimitPositionInBirthScope(ASide, {800, 7, -300}), XVector3(100, 7, -50));
    m_scopes[1].m_bOpen = true;
    EXPECT_EQ(m_layout.LimitPositionInBirthScope(ASide, {800, 7, 30}), XVector3(900, 7, 30));
    EXPECT_EQ(m_layout.LimitPositionInBirthScope(ASide, {500, 7, 30}), XVector3(100, 7, 30)) << "a tie";
    // Side B has no birth scope, so the position comes back unchanged.
    EXPECT_EQ(m_layout.LimitPositionInBirthScope(BSide, {800, 7, 30}), XVector3(800, 7, 30));
}

TEST_F(LayoutTest, TheEditorSavesBothScriptsAndTheLayout) {
    // The types decide what is written: the monster and the hero get script lines, the chief gets
    // none, yet all three are kept in the saved layout.
    Testing::LoadConfig(R"(CfgBattleOldUnitList { Id: 1 Level: 1 UnitType: UtChief }
                           CfgBattleOldUnitList { Id: 2 Level: 1 UnitType: UtHero }
                           CfgBattleOldUnitList { Id: 2001 Level: 3 UnitType: UtMonster })");
    Engine::Device().dataFolder = m_persistent / "Zorlo/Assets";
    ABPath::instance().SetDataPath(m_persistent / "downloads");
    m_maps.OpenMap(m_packaged.Write("maps/Moor.bytes", AsText(FileOfVersion(2.8f))));
    MapUnitData unit;
    unit.m_unitId = 1;
    m_maps.AddMapUnitData(unit);
    unit.m_unitId = 2;
    unit.m_name = "lord";
    unit.m_initPos = {1, 2, 3};
    unit.m_hpPercent = 250;
    unit.m_modelPercent = 50;
    unit.m_bStartAI = false;
    m_maps.AddMapUnitData(unit);
    Array2D<PathNode> nodes(1, 2);
    nodes.At(0, 1).AddState(PathNodeState::PLACE | PathNodeState::BRIDGE);
    m_layout.AddSceneGridsData(&nodes);
    m_maps.Save(true);

    const std::string head = "//荒原 构建脚本 由地图编辑器生成，请勿修改!!!\ninit: \n";
    // Percentages become factors here: 250 gives 2.5 and 50 gives 0.5.
    EXPECT_EQ(m_persistent.Read("ScriptWorkspace/stages/sceneprepare_moor.script"),
              head +
                  "next(\"CreateUnits\") \n\nCreateUnits: \n"
                  "unitPos = CreateVector(1,2,3) \n"
                  "unit1 = CreateHero2(unitPos,2,2,1,false,0) \n"
                  "unit1.SetUnitName(\"lord\") \n"
                  "unit1.MulAttr(unit1,11111,2,2.5) \n"
                  "unit1.MulAttr(unit1,11111,1,2.5) \n"
                  "unit1.MulAttr(unit1,11,1,0.5) \n"
                  "unit1.SetAttr(unit1,4,1,1100) \n"
                  "unit1.LookTo(0,0) \n"
                  "unit1.SetCanStartAI(false) \n");
    // The unit count of 4 becomes a loop in which createunit0 calls itself until unit0_cnt reaches
    // 4. CreateMapMonster gets its percentages 50, 80 and 120 undivided.
    EXPECT_EQ(m_persistent.Read("ScriptWorkspace/stages/SceneCtrl_Moor.script"),
              head +
                  "reg_event(0,\"EVENT_BATTLE_START_FIGHT\",\"CreateUnits\",__battlefield,0) \n"
                  "wait(0) \n\nCreateUnits: \n"
                  "\nunit0_cnt = 0\nopen_tag(\"createunit0\")\n"
                  "createunit0:\nif(unit0_cnt < 4)\n{\nunit0_cnt = add(unit0_cnt,1)\n"
                  "CreateMapMonster(10,20,30,2001,1,3,200,false,false,8,\"wolves\",50,700,80,90,false,120) \n"
                  "SetObjBaseState(unit0,1) \nwait(100) \n"
                  "call(\"createunit0\")\n}\n");
    const std::string saved = m_persistent.Read("downloads/Moor.bytes");
    Read(AsBytes(saved));
    EXPECT_THAT(m_layout.m_lisUnit, SizeIs(3));
    EXPECT_EQ(m_layout.m_gridData->At(0, 1).state, 9) << "empty and a bridge; the high bit is not stored";

    // ReadMap accepts this name; the refusal comes in Save, where the name would become part of a
    // path.
    m_maps.ReadMap("../moor", AsBytes(saved), false);
    EXPECT_THROW(m_maps.Save(true), std::invalid_argument);
}

}  // namespace
}  // namespace Zorlo
