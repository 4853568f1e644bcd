#include "script/builtins/LScriptHldScene.h"

#include "battle/flow/LBattleUtils.h"
#include "battle/flow/field/LBattlePlayer.h"
#include "battle/flow/field/LBattleServerMgr.h"
#include "battle/flow/holders/LHolder.h"
#include "battle/flow/records/StageInfo.h"

namespace Zorlo::LScriptHldScene {

std::shared_ptr<LHeroObject> CreateHeroComm(LHolder& holder, LBattleSide battleSide, int32_t heroId,
                                            int32_t level, const XVector3& pos, int32_t mapunitKey) {
    LBattleServerMgr& field = holder.BattleServerMgr();
    int32_t trueId = 0;
    int32_t trueLevel = 0;
    int32_t unusedStar = 0;
    field.ResetMapUnitData(mapunitKey, heroId, level, 0, trueId, trueLevel, unusedStar);

    const std::shared_ptr<LBattlePlayer> master = holder.StageInfo().GetMasterBySide(battleSide);
    if (!master)
        throw NullError("The side of a new hero has no player.");
    master->CreateHeroData(trueId, trueLevel, 0);
    const auto army = field.CreateArmyObject(
        master->m_userID, LBattleUtils::CreateHeroInfo(trueId, trueLevel, 0, 0, 0), battleSide);
    return field.CreateHero(master->m_userID, pos, battleSide, *army);
}

}  // namespace Zorlo::LScriptHldScene
