/*
 * Creates heroes for scripts. Both calls end in CreateHeroComm, which settles the hero's id and
 * level, finds the player of the side, and then makes the hero data, the army and the unit in that
 * order. The first call supplies the position and level itself, and the second takes them from the
 * script.
 */
#include "script/builtins/LScriptHldScene.h"

#include "battle/flow/HardCode.h"
#include "battle/flow/LBattleUtils.h"
#include "battle/flow/field/LBattlePlayer.h"
#include "battle/flow/field/LBattleServerMgr.h"
#include "battle/flow/holders/LHolder.h"
#include "battle/flow/records/StageInfo.h"
#include "battle/units/objects/LHeroObject.h"
#include "script/ILScript.h"

namespace Zorlo::LScriptHldScene {

namespace {

/// A script's hero starts at the first level unless it says otherwise.
constexpr int32_t kFirstLevel = 1;
/// No unit of the layout stands behind the hero.
constexpr int32_t kNoMapUnit = 0;

}  // namespace

std::shared_ptr<LHeroObject> CreateHeroComm(LHolder& holder, LBattleSide battleSide, int32_t heroId,
                                            int32_t level, const XVector3& pos, int32_t mapunitKey) {
    LBattleServerMgr& field = holder.BattleServerMgr();
    int32_t trueId = 0;
    int32_t trueLevel = 0;
    int32_t unusedStar = 0;
    // Fills trueId and trueLevel. The steps below use these two, not the heroId and level that
    // were passed in.
    field.ResetMapUnitData(mapunitKey, heroId, level, 0, trueId, trueLevel, unusedStar);

    const std::shared_ptr<LBattlePlayer> master = holder.StageInfo().GetMasterBySide(battleSide);
    // Tested before the first create call, so a side without a player gets no hero data, army or
    // unit.
    if (!master)
        throw NullError("The side of a new hero has no player.");
    master->CreateHeroData(trueId, trueLevel, 0);
    // The army is made with the same id and level as the hero data, and must exist before
    // CreateHero, which takes it by reference.
    const auto army = field.CreateArmyObject(
        master->m_userID, LBattleUtils::CreateHeroInfo(trueId, trueLevel, 0, 0, 0), battleSide);
    return field.CreateHero(master->m_userID, pos, battleSide, *army);
}

void Handle_CreateHero_Real(ILScript& script, LScriptObject*, ILScriptLco*, LScriptExecResult& rc,
                            int32_t heroId, LBattleSide battleSide) {
    LHolder& holder = script.holder();
    // The position depends on the stage and the side, so the script does not choose it.
    const XVector3 birthPos =
        holder.HardCode().TakePreferBirthPoint(holder.StageInfo().m_stageId, battleSide);
    rc.Finish(CreateHeroComm(holder, battleSide, heroId, kFirstLevel, birthPos, kNoMapUnit));
}

void Handle_CreateHero2_Real(ILScript& script, LScriptObject*, ILScriptLco*, LScriptExecResult& rc,
                             const XVector3& pos, int32_t heroId, LBattleSide battleSide, int32_t level,
                             bool /*bBindView*/, int32_t mapUnitKey) {
    rc.Finish(CreateHeroComm(script.holder(), battleSide, heroId, level, pos, mapUnitKey));
}

}  // namespace Zorlo::LScriptHldScene
