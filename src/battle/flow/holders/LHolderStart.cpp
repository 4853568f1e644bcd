// How the logic holder accepts a start record, and launches its battle.
#include "battle/flow/GInterface.h"
#include "battle/flow/agency/LServerAgency.h"
#include "battle/flow/field/LBattleServerMgr.h"
#include "battle/flow/holders/LHolder.h"
#include "battle/flow/holders/LogicCoreWidget.h"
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

bool LHolder::StartMapBattle(const std::shared_ptr<CPushBeginWar>& cPush) {
    if (!cPush)
        throw NullError("A battle needs a start record.");
    if (cPush->AHeroList.empty() || cPush->BHeroList.empty()) {
        Logger().LogError(fmt::format("AHeroList or BHeroList HeroCount is 0! A:{} B:{} index:{}",
                                      cPush->AHeroList.size(), cPush->BHeroList.size(), cPush->Index));
        return false;
    }

    RolePlayer().m_userLevel = 1;
    RolePlayer().m_userId = cPush->AUserId;
    if (!LoadStage(cPush))
        return false;

    if (cPush->ACheifId == 0)
        cPush->ACheifId = GInterface::kFirstChiefId;
    if (cPush->BCheifId == 0)
        cPush->BCheifId = GInterface::kSecondChiefId;
    m_aSideAiSkillType = m_bSideAiSkillType = EAiSkillType::World;

    if (HasFlags(cPush->SyncMode, BattleMode::AttackLand))
        return RunLogicOnlyBattle(cPush);
    if (!HasFlags(cPush->SyncMode, BattleMode::ClientReplay)) {
        Logger().LogError("BattleSyncMode is not Set !");
        return false;
    }
    StartDisplayedBattle(cPush);
    return true;
}

bool LHolder::LoadStage(const std::shared_ptr<CPushBeginWar>& cPush) {
    const int32_t stageId = cPush->EffectiveStageId();
    StageInfo().m_stageId = stageId;
    const auto stage = Config::PBData::BattleStageDic().TryGetValue(stageId);
    if (!stage) {
        Logger().LogError("场景配置不存在CopyConfiy表内:  " + std::to_string(stageId));
        return false;
    }
    Core().KdaMgr().InitHeroKDA(cPush);
    return MapDataMgr().LoadMap(stage->relatedmap()) || FailToStart("LoadMap Error");
}

bool LHolder::RunLogicOnlyBattle(const std::shared_ptr<CPushBeginWar>& cPush) {
    if (HasFlags(cPush->SyncMode, BattleMode::ServerBattle)) {
        m_aSideAiSkillType = EAiSkillType::ReceiveMsg;
        ServerAgency().StartPlayReport(cPush);
    } else if (!ServerAgency().SetMapBattleInfo(*cPush)) {
        return FailToStart("SetMapBattleInfo Error");
    } else if (!m_battleServerMgr->DeployBothSides(cPush)) {
        return FailToStart("InitBattle Error");
    }
    return Root().QuickEnd();
}

void LHolder::StartDisplayedBattle(const std::shared_ptr<CPushBeginWar>& cPush) {
    BattleHooks::Current().CloseCushion();
    if (HasFlags(cPush->SyncMode, BattleMode::ClientBattle))
        m_aSideAiSkillType = EAiSkillType::SectionManual;
    else if (HasFlags(cPush->SyncMode, BattleMode::BattleReplay))
        m_aSideAiSkillType = EAiSkillType::ReceiveMsg;
    ServerAgency().StartPlayReport(cPush);
}

bool LHolder::FailToStart(std::string reason) {
    Core().BattleResult().ErrorInfo = std::move(reason);
    return false;
}

}  // namespace Zorlo
