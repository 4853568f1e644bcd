/*
 * Sets up a battle on a generated one-cell map and drives it by hand, first through deployment and
 * then by single logic frames. The constructor fills a layout and a record and makes the holder; a
 * test may change these two until Deploy reads them. Deploy writes the layout to disk, loads it
 * back as the map, creates both army lists from the record and steps the holder until the sides
 * stand. The server flag in ABPath reaches beyond the battle, so Deploy sets it back to true after
 * those steps.
 */
#include "support/BattleFixture.h"

#include <fmt/format.h>

#include <filesystem>

#include "assets/ABMgr_Server.h"
#include "assets/ABPath.h"
#include "battle/flow/GInterface.h"
#include "battle/flow/agency/LServerAgency.h"
#include "battle/flow/layout/MapDataMgr.h"
#include "battle/flow/records/PlayerData.h"
#include "battle/flow/records/StageInfo.h"
#include "battle/flow/statistics/LKDAMgr.h"
#include "engine/base/Files.h"
#include "engine/base/ProcessWide.h"
#include "math/XDefine.h"
#include "net/XProto.h"
#include "pathfinding/PathNodeState.h"

namespace Zorlo::Testing {

namespace {

// The stage row in BattleTables.cpp and the names of the two scene scripts carry this name too, so
// they change together.
constexpr std::string_view kMapName = "arena";
constexpr float kLayoutVersion = 2.8f;
/// Enough for a prepare script that ends by itself, and for the steps of the deployment after it.
constexpr int kDeploymentSteps = 10;

// The rect holds a centre and a size: a centerZ of -1500 covers z from -1800 to -1200, and x from
// -1000 to 1000.
MapScopeData BirthScope(LBattleSide side, int32_t centerZ) {
    MapScopeData scope;
    scope.m_type = MapScopeData::TYPE_BIRTH;
    scope.m_battleSide = side;
    scope.m_rect = {0, centerZ, 2000, 600};
    return scope;
}

MapLayout Arena(int32_t timeLimitSeconds) {
    MapLayout layout;
    layout.m_version = kLayoutVersion;
    layout.m_lisCondition.resize(2);
    layout.m_lisCondition[0].m_type = LFightConditionType::TIME_COUNTDOWN;
    layout.m_lisCondition[0].m_value = timeLimitSeconds;
    layout.m_lisCondition[1].m_type = LFightConditionType::KILL_ALL_ENEMY_EX;
    layout.m_lisScope = {BirthScope(LBattleSide::ASide, -1500), BirthScope(LBattleSide::BSide, 1500)};

    SceneGrid grid(1, 1);
    grid.At(0, 0).state = static_cast<int32_t>(PathNodeState::INIT_FREE);
    layout.m_gridData = std::make_shared<SceneGrid>(std::move(grid));
    layout.m_gridOrigin = {-800'000, 0, -800'000};
    return layout;
}

// Held once per process, so a maker stays set for later battles until SetBattleAssets replaces it.
// Null brings back the server build's manager.
struct BattleAssets {
    BattleAssetsMaker make = nullptr;
};

/// As the server build, which keeps the result record and needs no bundles.
RootHolder& MakeHolder(const std::shared_ptr<CPushBeginWar>& record) {
    XProto::InitOldProtos();
    ABPath::instance().SetInServer(true);
    const BattleAssetsMaker make = ProcessWide<BattleAssets>().make;
    ABMgr::Install(make ? make() : std::make_unique<ABMgr_Server>());
    return *LInterface::CreateHolder(record);
}

}  // namespace

void SetBattleAssets(BattleAssetsMaker make) { ProcessWide<BattleAssets>().make = make; }

// The members follow their order in the header: the record comes before the root that is made from
// it, and the tables load after the holder exists but before this body runs.
BattleTest::BattleTest(View view)
    : ScriptTools(m_log),
      m_layout(Arena(kTimeLimitSeconds)),
      m_record(StartRecord(view == View::Shown ? BattleMode::ClientReplay : BattleMode::AttackLand)),
      m_root(MakeHolder(m_record)),
      m_holder(m_root.LogicHolder()) {
    m_record->ACheifId = GInterface::kFirstChiefId;
    m_record->BCheifId = GInterface::kSecondChiefId;
    m_record->RandSeed = 1;
    m_record->StageId = 1;
    LineUp({kInfantry}, {kInfantry});

    // The tag init takes the parameters and passes on to run, so the three scripts differ only in
    // their parameters and body: empty for the scenes, a wait of 500 ms for the skill.
    const auto lasting = [](const Body& body, const std::vector<std::string>& params = {}) {
        return Tags({{"init", {Call("next", {Text("run")})}, params}, {"run", body}});
    };
    AddScript("sceneprepare_arena", lasting({}));
    AddScript("scenectrl_arena", lasting({}));
    AddScript("skill", lasting({Call("wait", {500})}, {"target", "skillId", "level", "cast"}));
}

BattleTest::~BattleTest() {
    std::vector<std::weak_ptr<ScriptReferent>> deployed;
    for (LBattleDeployment::ArmyList* armies : {&m_armiesA, &m_armiesB}) {
        // Taking the lists out of the members gives up the fixture's own shares once the loop
        // ends; otherwise each object would count as outliving its battle. An army without a hero
        // adds an empty weak pointer, which counts as expired.
        for (const std::shared_ptr<LArmyObject>& army : std::exchange(*armies, {}))
            deployed.insert(deployed.end(), {army, army->HeroObj()});
    }
    m_root.DoEnd();
    for (const std::weak_ptr<ScriptReferent>& object : deployed)
        EXPECT_TRUE(object.expired()) << TextOf(object.lock().get()) << " has outlived its battle.";
}

// The skill loop counts from 1000 to 1004, so it relies on the five skill ids being consecutive. A
// Lock of 1 means unlocked.
std::shared_ptr<HeroInfo> BattleTest::NewHero(int32_t unitId, int32_t soldiers) {
    auto hero = std::make_shared<HeroInfo>();
    hero->Id = unitId;
    hero->Level = 1;
    hero->Soldier.Id = kSoldier;
    hero->Soldier.SoldierNum = soldiers;
    for (int32_t skillId = kNormalAttack; skillId <= kBigSkill; ++skillId)
        hero->SkillInfos.push_back({.Id = skillId, .Level = 1, .Lock = 1});
    return hero;
}

void BattleTest::LineUp(const UnitIds& sideA, const UnitIds& sideB) {
    const auto heroesOf = [](const UnitIds& unitIds) {
        CPushBeginWar::HeroList heroes;
        for (const int32_t unitId : unitIds)
            heroes.push_back(NewHero(unitId));
        return heroes;
    };
    m_record->AHeroList = heroesOf(sideA);
    m_record->BHeroList = heroesOf(sideB);
}

void BattleTest::WriteLayout() const {
    const std::string folder = ABPath::instance().hotfixPath();
    std::filesystem::create_directories(folder);
    Files::Replace(fmt::format("{}/{}.bytes", folder, kMapName), m_layout.ToBytes());
}

/// What StartBattle does before it deploys. It cannot be used here, since it runs the battle to its end.
void BattleTest::BeginStage() {
    m_root.DoEnd();
    m_root.DoBegin();
    m_root.SetSyncMode(m_record->SyncMode);
    m_root.SetLocation(PlayerState::PrepareBattle);
    m_holder.RolePlayer().m_userId = m_record->AUserId;
    m_holder.StageInfo().m_stageId = m_record->StageId;
    m_holder.Core().KdaMgr().InitHeroKDA(m_record);
    // Has to come before LoadMap, which looks for the map by the same name. Writing here lets
    // changes to m_layout count up to the moment of deployment.
    WriteLayout();
    m_holder.MapDataMgr().LoadMap(kMapName);
    m_holder.ServerAgency().SetMapBattleInfo(*m_record);
}

bool BattleTest::Deploy() {
    BeginStage();
    m_armiesA = Field().CreateArmyList(m_record->AUserId, m_record->AHeroList, LBattleSide::ASide);
    m_armiesB = Field().CreateArmyList(m_record->BUserId, m_record->BHeroList, LBattleSide::BSide);
    if (!Field().InitBattle(m_record, m_armiesA, m_armiesB))
        return false;
    // In the server build a shown battle would report ready by itself, and leave for want of a replay.
    ABPath::instance().SetInServer(!m_holder.NeedUIDisplay());
    // These steps go straight to the holder and not through RunLogicFrame, so that the battle
    // still stands before frame 1 afterwards.
    for (int step = 0; step < kDeploymentSteps; ++step)
        m_holder.OnRunLocal(XDefine::UNIT_MS_PER_FRAME);
    ABPath::instance().SetInServer(true);
    m_root.SetLocation(PlayerState::InBattle);
    return true;
}

void BattleTest::StartFight() {
    if (!Deploy())
        throw std::runtime_error("The deployment was refused.");
    for (int frame = 0; frame < LHolder::EMBATTLE_FRAME; ++frame)
        m_root.RunLogicFrame();
}

void BattleTest::StartFight(const UnitIds& sideA, const UnitIds& sideB) {
    LineUp(sideA, sideB);
    StartFight();
}

// The location is checked before each frame, so the frame that decides the battle still runs whole
// and the rest of the count is dropped.
Trace BattleTest::RunFrames(int count) {
    for (int frame = 0; frame < count && m_root.location() <= PlayerState::Battling; ++frame)
        m_root.RunLogicFrame();
    return TakeOutput();
}

int32_t BattleTest::Play(LScriptObject& owner, const std::vector<TagSource>& tags, LRVSpan args) {
    const std::string name = fmt::format("test{}", ++m_scriptsPlayed);
    AddScript(name, Tags(tags));
    return owner.StartScript(LScriptType::SCRIPT_TYPE_NONE, TimeAxis::StrictAxis, name, nullptr, args).key;
}

void BattleTest::Listen(LScriptObject& trigger, std::string_view event, Delegate<void(const LRV&)> handler) {
    // Play raises the counter only afterwards, so a first Listen pairs the builtin listener0 with
    // the script test1, and no two listeners share a builtin. The script registers its tag heard
    // for the event, and heard passes the value to the builtin.
    const std::string builtin = fmt::format("listener{}", m_scriptsPlayed);
    Define(
        builtin, [handler](const BuiltinCall& call) { handler(call.args[0]); }, LFuncAttr::deathAvailable);
    Play(
        trigger,
        {{"init", {Call("reg_event", {0, Text(event), Text("heard"), "self"}), Call("next", {Text("stay")})}},
         {"stay", {Call("wait", {0})}},
         {"heard", {Call(builtin, {"value"})}, {"value"}}});
}

LHeroObject& BattleTest::HeroOf(const LArmyObject& army) {
    if (!army.HeroObj())
        throw NullError("The army has no hero.");
    return *army.HeroObj();
}

}  // namespace Zorlo::Testing
