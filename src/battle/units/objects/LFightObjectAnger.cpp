/// Anger, which skills and kills earn and the big skill spends.
#include <fmt/format.h>

#include "battle/flow/holders/LHolder.h"
#include "battle/flow/parts/ITriggerMgr.h"
#include "battle/units/armies/LArmyObject.h"
#include "battle/units/attributes/LObjectAttr.h"
#include "battle/units/objects/LFightObject.h"
#include "battle/units/skills/LFightSkill.h"
#include "battle/units/skills/LSkillIndex.h"
#include "config/CfgBattleSysParamsExtend.h"
#include "framework/core/events/GameEventArgs.h"
#include "framework/core/log/XLogInAbstract.h"
#include "script/events/LEventMgr.h"
#include "script/values/LRVRun.h"

namespace Zorlo {

Fix64 LFightObject::MaxAnger() { return Config::CfgBattleSysParamsExtend::MaxAngerValue().valueint(); }

Fix64 LFightObject::GetHeroCurAnger() const { return GetCurrAttr(LObjectAttr::ATTR_ANGER); }

// Keeps anger within zero and MaxAnger: with a maximum of 1000, a value of 1200 is stored as 1000
// and -50 as 0. AddAnger and SubAnger rely on this and pass their sums unchecked.
void LFightObject::SetAnger(Fix64 value, bool immediately) {
    const Fix64 anger = std::min(std::max(value, Fix64::Zero), MaxAnger());
    UpdateAttr(LObjectAttr::ATTR_ANGER, LObjectAttr::SUB_ATTR_CURR_VALUE, anger);
    if (m_armyObject)
        m_armyObject->UpdateHud(immediately);
    // Has to follow the store, because the check for a ready big skill reads the anger back from
    // the attribute.
    AnnounceBigSkill();
}

// At full anger nothing happens, so the HUD is not refreshed and the big skill is not announced
// again. With a maximum of 1000, adding 200 to 900 ends at 1000.
void LFightObject::AddAnger(Fix64 add, bool immediately) {
    const Fix64 anger = GetHeroCurAnger();
    if (anger < MaxAnger())
        SetAnger(anger + add, immediately);
}

void LFightObject::SubAnger(Fix64 sub, bool immediately) { SetAnger(GetHeroCurAnger() - sub, immediately); }

// False only for a skill the unit doesn't have. Nothing is deducted here: a big skill's anger goes
// in SpendBigSkill, while other skills earn some.
bool LFightObject::DoSkillCost(int32_t skillId) {
    const auto skill = GetFightSkillById(skillId);
    if (!skill) {
        m_holder.Logger().LogError(fmt::format("DoSkillCost but skill ID not exist,skillId:{}", skillId));
        return false;
    }
    if (skill->GetSkillIndex() != LSkillIndex::INDEX_TYPE_BIG)
        AddAnger(Config::CfgBattleSysParamsExtend::ActAngerGet().valueint(), true);
    return true;
}

// Needs full anger and a living pursuit target, so a unit without a pursuit can't pass.
bool LFightObject::CheckCanUseBigSkill() const {
    if (IsDestroyed() || CheckBigSkillLock() || GetHeroCurAnger() < MaxAnger())
        return false;
    const std::shared_ptr<LFightObject> target = GetPursueTarget();
    return target && !target->IsDeath();
}

void LFightObject::AnnounceBigSkill() {
    constexpr float kFullAngerRate = 1;

    if (!m_holder.NeedUIDisplay() || !CheckCanUseBigSkill())
        return;
    // The local copy keeps the army alive while listeners run, even if one of them makes the unit
    // drop it.
    if (const std::shared_ptr<LArmyObject> army = m_armyObject) {
        const auto args =
            std::make_shared<GameEventArgs>(ColdEventId::BattleUpdateArmyUiInfo, kFullAngerRate);
        army->SendEvent(args->eventId(), args);
    }
    TellGuide(LEventIdEnum::EVENT_GUIDE_MAX_ANGER, GetSkillIdByIndex(LSkillIndex::INDEX_TYPE_BIG));
}

// Silent unless the UI is shown and a guide is running; a holder without a trigger manager is
// allowed.
void LFightObject::TellGuide(LEventIdEnum eventId, int32_t skillId) {
    const ITriggerMgr* const guide = m_holder.TriggerMgr();
    if (m_holder.NeedUIDisplay() && guide && guide->IsGuideRunning())
        m_holder.EventMgr().OnEvent_AndClearArgsAtOnce(eventId, nullptr,
                                                       LRVRun{m_cfgUnitId, skillId, GetBattleSide()});
}

}  // namespace Zorlo
