// How the logic holder accepts a start record, and launches its battle.
#include "battle/flow/GInterface.h"
#include "battle/flow/agency/LServerAgency.h"
#include "battle/flow/field/LBattleServerMgr.h"
#include "battle/flow/holders/LHolder.h"
#include "battle/flow/holders/LogicCoreWidget.h"
#include "battle/flow/holders/RootHolder.h"
#include "battle/flow/layout/MapDataMgr.h"
#include "battle/flow/parts/BattleHooks.h"
#include "battle/flow/records/CPushBeginWar.h"
#include "battle/flow/records/PlayerData.h"
#include "battle/flow/records/StageInfo.h"
#include "battle/flow/statistics/LKDAMgr.h"
#include "config/PBData.h"
#include "config/proto/Stages.pb.h"
#include "framework/core/log/XLogInAbstract.h"

namespace Zorlo {

namespace {

/// What the player is told of a battle that could not start.
constexpr std::string_view kStartFailure = "战斗异常";

}  // namespace

// Checks run from cheap to costly, and each refusal returns through FailToStart. A null record
// throws instead, before any state is touched.
bool LHolder::StartMapBattle(const std::shared_ptr<CPushBeginWar>& cPush) {
    if (!cPush)
        throw NullError("A battle needs a start record.");
    // HasFailedToStart looks only at whether ErrorInfo holds a value, so a reason left by an
    // earlier start would make this one count as failed.
    Core().BattleResult().ErrorInfo.reset();
    if (cPush->AHeroList.empty() || cPush->BHeroList.empty()) {
        const std::string reason =
            fmt::format("AHeroList or BHeroList HeroCount is 0! A:{} B:{} index:{}", cPush->AHeroList.size(),
                        cPush->BHeroList.size(), cPush->Index);
        Logger().LogError(reason);
        return FailToStart(reason);
    }

    // Side A of the record becomes the local player, at level 1 whatever the player's own level.
    // On the displayed holder PubWidget keeps the real level and gives it back at the end.
    RolePlayer().m_userLevel = 1;
    RolePlayer().m_userId = cPush->AUserId;
    if (!LoadStage(cPush))
        return false;

    // An id of 0 stands for no chief. The default is written into the caller's record, so whatever
    // reads the record later sees it too.
    if (cPush->ACheifId == 0)
        cPush->ACheifId = GInterface::kFirstChiefId;
    if (cPush->BCheifId == 0)
        cPush->BCheifId = GInterface::kSecondChiefId;
    // The holder may have run a battle before; the branches below change side A at most, so both
    // sides must start from World.
    m_aSideAiSkillType = m_bSideAiSkillType = EAiSkillType::World;

    // Tested first: a record with both AttackLand and ClientReplay runs without the display path.
    if (HasFlags(cPush->SyncMode, BattleMode::AttackLand))
        return RunLogicOnlyBattle(cPush);
    if (!HasFlags(cPush->SyncMode, BattleMode::ClientReplay)) {
        Logger().LogError("BattleSyncMode is not Set !");
        return FailToStart("BattleSyncMode is not Set !");
    }
    StartDisplayedBattle(cPush);
    // Without a scene to wait for, the battle has been deployed by now.
    return !HasFailedToStart();
}

// The stage id is stored before the lookup and stays set when the stage is unknown. FailToStart
// always answers false, so when LoadMap gives false the `||` records "LoadMap Error" and the whole
// expression is still false.
bool LHolder::LoadStage(const std::shared_ptr<CPushBeginWar>& cPush) {
    const int32_t stageId = cPush->EffectiveStageId();
    StageInfo().m_stageId = stageId;
    const auto stage = Config::PBData::BattleStageDic().TryGetValue(stageId);
    if (!stage) {
        const std::string reason = "场景配置不存在CopyConfiy表内:  " + std::to_string(stageId);
        Logger().LogError(reason);
        return FailToStart(reason);
    }
    Core().KdaMgr().InitHeroKDA(cPush);
    return MapDataMgr().LoadMap(stage->relatedmap()) || FailToStart("LoadMap Error");
}

// The results of StartPlayReport and DeployBothSides are not read here; a failure in either shows
// through ErrorInfo. QuickEnd is reached only when no reason was recorded, and its answer becomes
// the result of the start.
bool LHolder::RunLogicOnlyBattle(const std::shared_ptr<CPushBeginWar>& cPush) {
    if (HasFlags(cPush->SyncMode, BattleMode::ServerBattle)) {
        m_aSideAiSkillType = EAiSkillType::ReceiveMsg;
        ServerAgency().StartPlayReport(cPush);
    } else if (!ServerAgency().SetMapBattleInfo(*cPush)) {
        return FailToStart("SetMapBattleInfo Error");
    } else {
        DeployBothSides(cPush);
    }
    return !HasFailedToStart() && Root().QuickEnd();
}

void LHolder::StartDisplayedBattle(const std::shared_ptr<CPushBeginWar>& cPush) {
    BattleHooks::Current().CloseCushion();
    // ClientBattle wins if both flags are set, and with neither side A keeps World. The type is
    // settled before StartPlayReport, since the armies may be deployed inside that call.
    if (HasFlags(cPush->SyncMode, BattleMode::ClientBattle))
        m_aSideAiSkillType = EAiSkillType::SectionManual;
    else if (HasFlags(cPush->SyncMode, BattleMode::BattleReplay))
        m_aSideAiSkillType = EAiSkillType::ReceiveMsg;
    ServerAgency().StartPlayReport(cPush);
}

// A false answer goes to FailToStart through the `||`, an exception through the handler, so
// ErrorInfo is set either way. Only the exception is logged here. Anything not derived from
// std::exception passes on to the caller.
bool LHolder::DeployBothSides(const std::shared_ptr<CPushBeginWar>& cPush, SceneType leaveTo) {
    try {
        return m_battleServerMgr->DeployBothSides(cPush) || FailToStart("InitBattle Error", leaveTo);
    } catch (const std::exception& error) {
        Logger().LogError(error.what());
        return FailToStart(fmt::format("InitBattle Error: {}", error.what()), leaveTo);
    }
}

// A displayed battle that did not start would wait for ever for armies that never come. The end comes first,
// so that the warning goes over the scene that the battle leaves for. Whoever refused the record has logged
// why.
bool LHolder::FailToStart(std::string reason, SceneType leaveTo) {
    Core().BattleResult().ErrorInfo = reason;
    if (!NeedUIDisplay())
        return false;
    Root().ExitBattleScene(BattleExitReason::None, leaveTo);
    BattleHooks::Current().ShowWarning(kStartFailure);
    return false;
}

// Any recorded reason counts, even an empty one. This is how the start functions that return
// nothing report a failure.
bool LHolder::HasFailedToStart() const { return Core().BattleResult().ErrorInfo.has_value(); }

}  // namespace Zorlo
