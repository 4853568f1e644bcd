/*
 * Ties a soldier to its hero and the hero's army, once the tables prove to have a row for its unit
 * and level. The battle is optional, so the methods that log or read the clock reach it through
 * Holder().
 */
#include "battle/units/objects/LSoldierObject.h"

#include "battle/flow/holders/LHolder.h"
#include "battle/units/objects/LHeroObject.h"
#include "config/PBData.h"
#include "config/proto/BattleEnums.pb.h"
#include "framework/core/log/XLogInAbstract.h"

namespace Zorlo {

LSoldierObject::LSoldierObject() : m_unitType(Config::UtMonster) {}

LHolder& LSoldierObject::Holder() const {
    if (!m_holder)
        throw NullError("The soldier belongs to no battle.");
    return *m_holder;
}

bool LSoldierObject::Init(int32_t unitId, XVector3 /*position*/, LBattleSide /*battleSide*/, int32_t level,
                          LHeroObject* owner, int32_t /*clothID*/) {
    if (!Config::PBData::BattleOldUnitDic().ContainsKey(Config::PBData::GenKey(unitId, level))) {
        Holder().Logger().LogError(fmt::format("CreateSoldier failed. Can null == find unitId:{}", unitId));
        return false;
    }
    m_owner = Shared(owner);
    // Assigned without an owner too, so a second Init leaves no old army behind.
    m_armyObject = owner ? owner->GetArmyObject() : nullptr;
    return true;
}

// Counts from the moment of the call, so a later call gives a later end.
int32_t LSoldierObject::CalcuDeathEndTime() const {
    return Holder().GetBattleTimeMS() + LFightObject::kBodyTimeMS;
}

void LSoldierObject::Destroy() {
    m_owner.reset();
    m_armyObject.reset();
}

}  // namespace Zorlo
