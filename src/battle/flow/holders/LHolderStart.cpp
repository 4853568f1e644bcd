// How the logic holder accepts a start record.
#include "battle/flow/GInterface.h"
#include "battle/flow/holders/LHolder.h"
#include "battle/flow/parts/HolderParts.h"
#include "battle/flow/records/CPushBeginWar.h"
#include "battle/flow/records/PlayerData.h"
#include "battle/flow/records/StageInfo.h"
#include "config/PBData.h"
#include "framework/core/log/XLogInAbstract.h"

namespace Zorlo {

namespace {

constexpr int32_t kFirstStageId = 1;

}  // namespace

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
    if (!ChooseStage(cPush->StageId))
        return false;

    if (cPush->ACheifId == 0)
        cPush->ACheifId = GInterface::kFirstChiefId;
    if (cPush->BCheifId == 0)
        cPush->BCheifId = GInterface::kSecondChiefId;
    m_aSideAiSkillType = m_bSideAiSkillType = EAiSkillType::World;
    return HolderParts::Current().launchBattle(*this, cPush);
}

bool LHolder::ChooseStage(int32_t requestedId) {
    const int32_t stageId = std::max(requestedId, kFirstStageId);
    StageInfo().m_stageId = stageId;
    if (Config::PBData::BattleStageDic().ContainsKey(stageId))
        return true;
    Logger().LogError("场景配置不存在CopyConfiy表内:  " + std::to_string(stageId));
    return false;
}

}  // namespace Zorlo
