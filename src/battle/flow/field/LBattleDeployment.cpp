/*
 * Turns a start record into two armies on the battlefield. DeployBothSides creates the armies, and
 * InitBattle sorts them into groups, loads the path grid, places the chiefs and starts the map's
 * preparation script. The rest waits for that script: its end starts a task that brings in side
 * A's heroes, then side B's a frame later. The two group lists join these halves, since
 * SetArmyGroup fills them and CreateArmys reads them frames afterwards. They are emptied whenever
 * a battle begins, ends or is destroyed.
 */
#include "battle/flow/field/LBattleDeployment.h"

#include "assets/ABPath.h"
#include "battle/flow/agency/LServerAgency.h"
#include "battle/flow/events/FieldEvents.h"
#include "battle/flow/holders/LHolder.h"
#include "battle/flow/holders/LogicCoreWidget.h"
#include "battle/flow/layout/MapDataMgr.h"
#include "battle/flow/parts/ILoadingMgr.h"
#include "battle/flow/records/CPushBeginWar.h"
#include "battle/flow/records/StageInfo.h"
#include "battle/units/armies/LArmyGroup.h"
#include "battle/units/armies/LArmyObject.h"
#include "battle/units/objects/LChiefObject.h"
#include "battle/units/objects/LSpecSoldierObject.h"
#include "config/CfgBattleSysParamsExtend.h"
#include "config/proto/Stages.pb.h"
#include "framework/core/containers/StableSort.h"
#include "framework/core/log/XLog.h"
#include "framework/core/log/XLogInAbstract.h"
#include "framework/core/tasks/XTaskMgr.h"
#include "pathfinding/PathFindMgr.h"

namespace Zorlo {

namespace {

using ArmyPtr = std::shared_ptr<LArmyObject>;

// The chiefs face each other across the origin on the z axis, 200 apart, with side A at the
// negative end.
constexpr XVector3 kChiefPosA{0, 0, -100};
constexpr XVector3 kChiefPosB{0, 0, 100};
constexpr XAngle kHeadingA = XAngle::CreateXAngleFromEngineDegree(1);
constexpr XAngle kHeadingB = XAngle::CreateXAngleFromEngineDegree(180);

// The greater weight comes first. Equal weights compare as equal both ways, so the stable sort
// leaves those armies in the record's order: weights 10, 30, 30 become 30, 30, 10 with the two 30s
// unswapped.
bool StandsBefore(const ArmyPtr& a, const ArmyPtr& b) { return a->PosWeight() > b->PosWeight(); }

// The smaller attack weight comes first, and position decides a tie. As (attack, position), the
// armies (1, 5), (2, 9), (1, 8) come out as (1, 8), (1, 5), (2, 9).
bool AppearsBefore(const ArmyPtr& a, const ArmyPtr& b) {
    if (a->GetAttackWeight() != b->GetAttackWeight())
        return a->GetAttackWeight() < b->GetAttackWeight();
    return StandsBefore(a, b);
}

/// Its data is a vector of shared ILArmyObject, and its first parameter the side.
EventPtr MakeArmiesEvent(const LBattleDeployment::ArmyList& armies, LBattleSide battleSide) {
    // A copy, so sorting the caller's list afterwards does not change the order that the view
    // gets.
    const std::vector<std::shared_ptr<ILArmyObject>> shadows(armies.begin(), armies.end());
    auto event = std::make_shared<GameEventArgs>(ColdEventId::BattleLoadArmysRes, shadows);
    event->SetParam1(battleSide);
    return event;
}

}  // namespace

void LBattleDeployment::DoBegin() {
    LBattlefield::DoBegin();
    ForgetGroups();
}

void LBattleDeployment::DoEnd() {
    ForgetGroups();
    LBattlefield::DoEnd();
}

void LBattleDeployment::Destroy() {
    ForgetGroups();
    LBattlefield::Destroy();
}

// SetArmyGroup appends to these lists, so groups left from an earlier battle would be deployed
// again with the new ones.
void LBattleDeployment::ForgetGroups() {
    m_listArmyGroupASide.clear();
    m_listArmyGroupBSide.clear();
}

bool LBattleDeployment::DeployBothSides(const std::shared_ptr<CPushBeginWar>& cPush) {
    if (!cPush)
        throw NullError("A deployment needs a start record.");
    const ArmyList aSideArmy = CreateArmyList(cPush->AUserId, cPush->AHeroList, LBattleSide::ASide);
    const ArmyList bSideArmy = CreateArmyList(cPush->BUserId, cPush->BHeroList, LBattleSide::BSide);
    return InitBattle(cPush, aSideArmy, bSideArmy);
}

LBattleDeployment::ArmyList LBattleDeployment::CreateArmyList(
    int32_t userId, const std::vector<std::shared_ptr<HeroInfo>>& heroInfo, LBattleSide battleSide) {
    ArmyList armies;
    for (const std::shared_ptr<HeroInfo>& hero : heroInfo) {
        // The hero info is shared with the start record, so this writes the owner's id into the
        // record itself.
        if (hero)
            hero->UserId = userId;
        armies.push_back(CreateArmyObject(userId, hero, battleSide));
    }
    return armies;
}

// False means that the stage is unknown or a chief could not be made. True means only that the
// preparation is under way: the armies are not on the field yet, and a script that fails to start
// is logged without changing the result.
bool LBattleDeployment::InitBattle(const std::shared_ptr<CPushBeginWar>& cPush, const ArmyList& aSideArmy,
                                   const ArmyList& bSideArmy) {
    if (!cPush)
        throw NullError("A deployment needs a start record.");
    SetArmyData(&aSideArmy, &bSideArmy);
    const int32_t stageId = m_holder.StageInfo().m_stageId;
    const auto stage = Config::PBData::BattleStageDic().TryGetValue(stageId);
    if (!stage) {
        m_holder.Logger().LogError(fmt::format("Can't find CopyConfig with stageId:{}", stageId));
        return false;
    }

    BuildPathMgrGrid();
    // Only reports unknown units. The deployment goes on regardless.
    CheckLayoutUnits();
    m_holder.ServerAgency().InitFirstBattleBindData();
    // Sent before the first chief is created, so the view hears of the battle before it hears of
    // any object in it.
    if (m_holder.NeedUIDisplay()) {
        const auto args = BattleEventArgs_InitBattleView::New(m_holder);
        args->m_battleSide = m_holder.StageInfo().GetRoleSide();
        args->m_cPush = cPush;
        m_holder.SendEvent(args);
    }

    // If side A's chief fails, side B's is not tried and the script is not started.
    if (!DeployChief(LBattleSide::ASide, cPush->AUserId, cPush->ACheifId, cPush->APlayerSkillList) ||
        !DeployChief(LBattleSide::BSide, cPush->BUserId, cPush->BCheifId, cPush->BPlayerSkillList))
        return false;
    StartPrepareScript(stage->relatedmap());
    return true;
}

void LBattleDeployment::SetArmyData(const ArmyList* aSideArmy, const ArmyList* bSideArmy) {
    if (!aSideArmy || !bSideArmy)
        return m_holder.Logger().LogError("ASideArmy or BSideArmy is null !!");
    SetArmyGroup(aSideArmy, LBattleSide::ASide);
    SetArmyGroup(bSideArmy, LBattleSide::BSide);
}

void LBattleDeployment::SetArmyGroup(const ArmyList* listArmys, LBattleSide battleSide) {
    // An empty side is logged and gets no group, while the other side is still set up.
    // GetFrontCenter then throws for the empty one.
    if (!listArmys || listArmys->empty())
        return m_holder.Logger().LogError("SetArmyGroup Error: Army is null !!!");
    // Sorted as a copy, because the caller's list is const.
    ArmyList armies = *listArmys;
    StableSort(armies, StandsBefore);

    GroupList groups;
    for (const ArmyPtr& army : armies) {
        // Only neighbours in the sorted order share a group. Position types 1, 1, 2 give two
        // groups, but 1, 1, 2, 1 give three, as the last army is compared with the latest group
        // alone. A group takes its army type from its first army.
        if (groups.empty() || groups.back()->armyPosType() != army->armyPosType())
            groups.push_back(m_holder.Make<LArmyGroup>(m_holder, army->ArmyType()));
        groups.back()->AddArmy(*army);
        army->SetArmyGroup(groups.back());
    }

    GroupList& placed = battleSide == LBattleSide::ASide ? m_listArmyGroupASide : m_listArmyGroupBSide;
    const LArmyGroup* previous = nullptr;
    for (const std::shared_ptr<LArmyGroup>& group : groups) {
        // Each group is placed in relation to the one before it, and the first gets null. This is
        // a second pass so that every group has all its armies when it is placed.
        group->ResetPos(previous);
        previous = group.get();
    }
    placed.insert(placed.end(), groups.begin(), groups.end());
}

void LBattleDeployment::BuildPathMgrGrid() {
    const MapData& layout = m_holder.MapDataMgr().GetCurMapData();
    PathFindMgr& paths = m_holder.Core().PathFindMgr();
    paths.AddGridData(layout.m_gridData, layout.m_gridLength);
    paths.SetOrigin(layout.m_gridOrigin);
    // Comes last, when the new grid and its origin are both in place.
    paths.Reset();
}

void LBattleDeployment::CheckLayoutUnits() const {
    for (const MapUnitData& unit : m_holder.MapDataMgr().GetCurMapData().m_lisUnit) {
        // The key joins id and level, so a unit configured only for another level is reported as
        // missing.
        if (!Config::PBData::BattleOldUnitDic().ContainsKey(
                Config::PBData::GenKey(unit.m_unitId, unit.m_level)))
            m_holder.Logger().LogError(
                fmt::format("unit not exists in config,unitId:{} level:{}", unit.m_unitId, unit.m_level));
    }
}

bool LBattleDeployment::DeployChief(LBattleSide battleSide, int32_t userId, int32_t chiefId,
                                    std::span<const int32_t> skills) {
    // Only the id and the owner are filled in. Everything else about the chief keeps HeroInfo's
    // defaults.
    HeroInfo heroInfo;
    heroInfo.Id = chiefId;
    heroInfo.UserId = userId;
    const auto chief = CreateChief(m_holder, heroInfo, battleSide,
                                   battleSide == LBattleSide::ASide ? kChiefPosA : kChiefPosB);
    if (chief)
        chief->UpdateSkill(skills);
    return chief != nullptr;
}

// The script is named after the map: for a map called "m7" it is "sceneprepare_m7". Its completion
// callback is what goes on to bring in the armies.
void LBattleDeployment::StartPrepareScript(const std::string& mapName) {
    const ScriptStart start =
        StartScript(LScriptType::SCRIPT_TYPE_SCENE_PREPARE, TimeAxis::LazyAxis, "sceneprepare_" + mapName,
                    Bind<&LBattleDeployment::OnTowerComplete>(*this));
    if (!start.started)
        m_holder.Logger().LogError(
            "ScenePveFight:InstanceResource failed to start script SCRIPT_TYPE_SCENE_PREPARE:" + mapName);
}

// Runs the rest as a task, because InitArmys spreads its work over several frames.
void LBattleDeployment::OnTowerComplete() {
    const int32_t taskKey =
        m_holder.keyGen().GenObjectKey(LKeyGenType::GEN_KEY_TYPE_LOCAL, TimeAxis::StrictAxis);
    m_holder.TaskMgr().StartTask(taskKey, InitArmys());
}

Task LBattleDeployment::InitArmys() {
    const RootHolder& root = m_holder.Root();
    // Such a battle ends the task before any hero is made or any progress reported.
    if (root.IsRecBattleReport()) {
        XLog::LogError("退出战斗 m_holder.Root.IsRecBattleReport()");
        co_return;
    }

    CreateArmys(LBattleSide::ASide);
    ReportProgress(50);
    // Leaves a frame between the sides, so their creation does not fall into one long frame and
    // the progress of 50 can be shown. Side A's heroes are thus there a frame before side B's.
    co_yield Wait::NextFrame();

    CreateArmys(LBattleSide::BSide);
    ReportProgress(100);
    co_yield Wait::NextFrame();

    // A displayed battle reports when its camera has finished its opening move.
    const bool isUnseen = HasFlags(root.syncMode(), BattleMode::AttackLand) || ABPath::instance().inServer();
    // An unseen battle has no camera to wait for, so it reports ready itself, once both sides are
    // deployed.
    if (isUnseen)
        m_holder.ServerAgency().NotifyPlayerReady(m_holder.StageInfo().GetRoleMaster().get());
}

void LBattleDeployment::ReportProgress(int32_t percent) const {
    // There may be no loading manager, in which case the progress goes nowhere.
    if (ILoadingMgr* loading = m_holder.LoadingMgr())
        loading->SetProgress(ResId::Armys, percent);
}

// Brings one side's armies onto the field between two view events. Both carry the same event
// object: the first tells the view which armies are coming, the second that their heroes have been
// created.
void LBattleDeployment::CreateArmys(LBattleSide battleSide) {
    ArmyList armies;
    for (const std::shared_ptr<LArmyGroup>& group : GetArmyGroups(battleSide))
        armies.insert(armies.end(), group->armys().begin(), group->armys().end());

    const EventPtr event = m_holder.NeedUIDisplay() ? MakeArmiesEvent(armies, battleSide) : nullptr;
    if (event)
        m_holder.SendEvent(ColdEventId::BattleLoadArmysRes, event);

    // Sorted only after the event has copied the list, so the view keeps the order of the groups
    // while the heroes are made in order of attack weight.
    StableSort(armies, AppearsBefore);
    int32_t index = 0;
    // The index advances even when an army gets no hero. If the second of three fails, the third
    // still takes layer 2 and layer 1 stays unused.
    for (const ArmyPtr& army : armies)
        DeployArmy(*army, battleSide, index++);

    if (event)
        m_holder.SendEvent(ColdEventId::BattleInitArmysInfo, event);
}

void LBattleDeployment::DeployArmy(LArmyObject& army, LBattleSide battleSide, int32_t index) {
    CreateHeroByArmyObject(army);
    // An army without a hero is not added to the battlefield.
    if (!army.HeroObj())
        return;
    army.SetHeroLayer(HeroLayerAt(battleSide, index));
    AddArmyObj(&army);

    const XAngle heading = battleSide == LBattleSide::ASide ? kHeadingA : kHeadingB;
    army.HeroObj()->LookTo(heading);
    for (const std::shared_ptr<LSpecSoldierObject>& soldier : army.GetSoldierList())
        soldier->LookTo(heading);
}

int32_t LBattleDeployment::HeroLayerAt(LBattleSide battleSide, int32_t index) const {
    using namespace Config::CfgBattleSysParamsExtend;
    const auto& layers =
        (battleSide == LBattleSide::ASide ? BtleASideHeroLayers() : BtleBSideHeroLayers()).valuesint();
    // With five layers, indexes 0 to 4 have their own. The sixth army is logged and shares the
    // last layer, and an empty list gives 0.
    if (index < layers.size())
        return layers[index];
    m_holder.Logger().LogError(
        fmt::format("{} has more armies than its {} hero layers.", EnumName(battleSide), layers.size()));
    return layers.empty() ? 0 : layers[layers.size() - 1];
}

const LBattleDeployment::GroupList& LBattleDeployment::GetArmyGroups(LBattleSide battleSide) const {
    // Any value other than ASide selects side B's groups.
    return battleSide == LBattleSide::ASide ? m_listArmyGroupASide : m_listArmyGroupBSide;
}

XVector3 LBattleDeployment::GetFrontCenter(LBattleSide battleSide) const {
    // The first group is the foremost, because SetArmyGroup sorts by position weight before it
    // forms the groups.
    return GetArmyGroups(battleSide).at(0)->center();
}

int32_t LBattleDeployment::GetGroupsCount(LBattleSide battleSide) const {
    return static_cast<int32_t>(GetArmyGroups(battleSide).size());
}

}  // namespace Zorlo
