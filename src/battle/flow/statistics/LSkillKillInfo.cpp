/*
 * Judges a kill by the unit types of killer and victim, and returns an event with default fields
 * if it deserves a tip.
 */
#include "battle/flow/statistics/LSkillKillInfo.h"

#include "battle/units/objects/LMonsterObject.h"
#include "config/proto/BattleEnums.pb.h"

namespace Zorlo {

namespace {

bool IsOwnedMonster(LFightObject& unit) {
    const LMonsterObject* monster = As<LMonsterObject>(&unit);
    return unit.GetUnitType() == Config::UtMonster && monster && monster->GetOwner();
}

}  // namespace

std::shared_ptr<KillInfoEventArgs> LSkillKillInfo::CalcKillData() const {
    if (!srcObj || !targetObj)
        return nullptr;
    // Comes before the verdict because a tower's kill never earns a tip, yet its aiming line must
    // still be closed.
    if (srcObj->GetUnitType() == Config::UtTower)
        srcObj->CloseTowerAtkLine();
    const bool isHeroic = srcObj->GetUnitType() == Config::UtHero || IsOwnedMonster(*srcObj);
    return isHeroic && targetObj->GetUnitType() == Config::UtHero ? std::make_shared<KillInfoEventArgs>()
                                                                  : nullptr;
}

}  // namespace Zorlo
