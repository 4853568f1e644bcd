// A unit's attributes.
#include "battle/units/attributes/LObjectAttr.h"
#include "battle/units/movement/LTotalMoveCtrl.h"
#include "battle/units/objects/LFightObject.h"
#include "battle/units/objects/SendViewEvent.h"
#include "battle/units/targets/LFightArea.h"
#include "framework/core/log/XLogInAbstract.h"

namespace Zorlo {

namespace {

// Both bounds are inclusive. Callers check this before casting to size_t, where a negative index
// would turn into a huge one.
constexpr bool IsAttrId(int32_t index) {
    return index >= LObjectAttr::ATTR_MIN && index <= LObjectAttr::ATTR_MAX;
}

// Kept out of line so that the formatting code doesn't weigh on GetAttr, which is called often and
// rarely fails.
[[gnu::cold, gnu::noinline]] void LogBadRead(const LFightObject& unit, int32_t index) {
    unit.holder().Logger().LogError(fmt::format("GetAttr failed,index invalid:{}, objectType:{}, unitId:{}",
                                                index, EnumName(unit.GetObjectType()), unit.GetUnitId()));
}

}  // namespace

// A bad index and an empty slot both read as zero, but only the bad index is logged. Callers can't
// tell either from a real zero.
Fix64 LFightObject::GetAttr(int32_t index, int32_t subIndex) const {
    if (!IsAttrId(index)) {
        LogBadRead(*this, index);
        return Fix64::Zero;
    }
    const std::shared_ptr<LObjectAttr>& attr = m_attrList[static_cast<size_t>(index)];
    return attr ? attr->GetAttrVal(subIndex) : Fix64::Zero;
}

Fix64 LFightObject::GetCurrAttr(int32_t index) const {
    return GetAttr(index, LObjectAttr::SUB_ATTR_CURR_VALUE);
}

Fix64 LFightObject::GetInitAttr(int32_t index) const {
    return GetAttr(index, LObjectAttr::SUB_ATTR_INIT_VALUE);
}

Fix64 LFightObject::GetMaxAttr(int32_t index) const {
    return GetAttr(index, LObjectAttr::SUB_ATTR_MAX_VALUE);
}

void LFightObject::UpdateAttr(int32_t index, int32_t subIndex, Fix64 newVal) {
    if (!IsAttrId(index)) {
        m_holder.Logger().LogError(fmt::format("UpdateAttr failed,index invalid:{}", index));
        return;
    }
    // Only a bullet without a shooter has none.
    LObjectAttr* attr = m_attrList[static_cast<size_t>(index)].get();
    if (!attr) {
        m_holder.Logger().LogError("GetAttr failed,attrList null == exist!!");
        return;
    }

    // Keeps the current value from exceeding a lowered maximum: with 80 of 100, a new maximum of
    // 50 sets the current value to 50 first. Raising the maximum leaves the current value alone.
    if (subIndex == LObjectAttr::SUB_ATTR_MAX_VALUE && attr->GetCurrVal() > newVal)
        attr->SetAttrVal(LObjectAttr::SUB_ATTR_CURR_VALUE, newVal);
    attr->SetAttrVal(subIndex, newVal);
    // Only a change of the current value on a unit still in play has to reach the fight area and
    // the movement control.
    if (subIndex != LObjectAttr::SUB_ATTR_CURR_VALUE || m_isRemoved)
        return;
    // The new range is already stored at this point, so the area is rebuilt from a unit that holds
    // it.
    if (index == LObjectAttr::ATTR_SEARCH_RANGE)
        m_fightArea->Rebuild(*this);
    else if (index == LObjectAttr::ATTR_MOVE_SPEED)
        m_totalMoveCtrl->UpdateMoveSpeed(newVal.ToInt());
}

// Reads the old value before the update, so the view hears of a model scale only when it differs.
// Calling UpdateAttr directly changes the scale without telling the view.
void LFightObject::UpdateCurrAttr(int32_t index, Fix64 newVal) {
    const Fix64 oldVal = GetCurrAttr(index);
    UpdateAttr(index, LObjectAttr::SUB_ATTR_CURR_VALUE, newVal);
    if (index == LObjectAttr::ATTR_MODEL_SCALE && newVal != oldVal)
        SendPlainViewEvent(*this, ColdEventId::FightObj_UpdateModelScale, newVal.ToInt());
}

void LFightObject::UpdateInitAttr(int32_t index, int32_t newVal) {
    UpdateAttr(index, LObjectAttr::SUB_ATTR_INIT_VALUE, newVal);
}

// The current skill interval as a share of the initial one: 800 against 1000 gives 0.8.
// StartSkillScript shortens or stretches a big skill's show time by it.
float LFightObject::GetAtkIntervalPercent() const {
    const int32_t configured = GetInitAttr(LObjectAttr::ATTR_SKILL_TIME_INTERVAL).ToInt();
    return GetCurrAttr(LObjectAttr::ATTR_SKILL_TIME_INTERVAL).ToFloat() / static_cast<float>(configured);
}

LDeployType LFightObject::GetDeployType() const {
    return static_cast<LDeployType>(GetInitAttr(LObjectAttr::ATTR_DEPLOYMENT).ToInt());
}

// NONE matches every unit. The type comes from the initial value, so changes to the current one
// don't affect it.
bool LFightObject::CheckDeployType(LDeployType type) const {
    return type == LDeployType::NONE || type == GetDeployType();
}

}  // namespace Zorlo
