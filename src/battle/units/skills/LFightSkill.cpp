/*
 * Keeps one skill of a unit: its table row, its attributes and its running casts, which sit in a
 * map by key. InitSkillAttr has to succeed first, since the times need the row and the attributes
 * need their table. RebuildCurrSkillItem then makes a cast, SetItemScriptKey ties it to its
 * script, SetPhaseEnd moves it on, and RemoveItem or RemoveSkillItem takes it out. m_currItemKey
 * is looked up in the map at each use, so a key whose cast is gone reads as no cast.
 */
#include "battle/units/skills/LFightSkill.h"

#include <fmt/format.h>

#include "battle/flow/holders/LHolder.h"
#include "battle/flow/keys/GlobalKeyGen.h"
#include "battle/units/objects/LFightObject.h"
#include "battle/units/skills/LFightSkillItem.h"
#include "config/PBData.h"
#include "config/proto/Skills.pb.h"
#include "framework/core/log/XLogInAbstract.h"
#include "math/XDefine.h"

namespace Zorlo {

using enum LFightSkillPhase;

namespace {

// A phase of a frame or less waits 0 and does not go negative.
int32_t LessOneFrame(int32_t timeMS) { return std::max(timeMS - XDefine::UNIT_MS_PER_FRAME, 0); }

/// A cast usually ends before the next begins; one that is still in its middle or after phase stays.
constexpr size_t kUsualItems = 2;

// An id below ATTR_MIN wraps round to a huge number here. That is why HasAttr can refuse ids at
// both ends with one comparison against the table's size.
size_t PlaceOf(int32_t attrId) { return static_cast<size_t>(attrId - LFightSkillAttr::ATTR_MIN); }

}  // namespace

bool LFightSkill::InitSkillAttr(LFightObject* owner, const Config::CfgSkill& cfgSkill, int32_t skillLevel,
                                LSkillIndex index, bool bLock) {
    m_skillId = cfgSkill.id();
    // Only the id of the row passed in is used for the lookup. The skill keeps the table's own
    // row.
    const auto& row = Config::PBData::SkillDic().TryGetValue(m_skillId);
    if (!owner || !row) {
        m_holder.Logger().LogError(fmt::format("LFightSkill:Init failed,skillId:{},skillLv:{},owner:{}",
                                               m_skillId, skillLevel, TextOf(owner)));
        return false;
    }

    m_owner = Shared(owner);
    m_skillIndex = index;
    m_cfgSkill = row;
    m_skillType = row->skilltype();
    m_isActive = row->isactive() == Config::ActTypeActive;
    UpdateSkillInfo(skillLevel, bLock);
    // Without a target row Init answers an empty table. The optional is then set but holds
    // nothing, so each id is refused as invalid, and this method still answers true.
    m_skillAttr = LFightSkillAttr().Init(*row, skillLevel);
    LFightSkillAttr::InitDefaultReculate(*m_skillAttr);
    // Its first cast would make the map's storage in the middle of the fight.
    m_skillItemList.Reserve(kUsualItems);
    return true;
}

void LFightSkill::UpdateSkillInfo(int32_t level, bool isLock) {
    m_skillLevel = level;
    m_bLock = isLock;
}

void LFightSkill::CutLinks() {
    // This drops the casts without calling ForceStop on them, unlike RemoveSkillItem.
    m_skillItemList.Clear();
    m_owner.reset();
}

const Config::CfgSkill& LFightSkill::Row() const {
    if (!m_cfgSkill)
        throw NullError("The skill has no row.");
    return *m_cfgSkill;
}

// Logs only if the table was not made at all. GetAttr and UpdateSkillAttr use the answer to log
// one message and not two: either the table is missing or the id is bad.
bool LFightSkill::CheckAttrTable() const {
    if (!m_skillAttr)
        m_holder.Logger().LogError("GetAttr failed,attrList null == exist!!");
    return m_skillAttr.has_value();
}

bool LFightSkill::HasAttr(int32_t index) const { return m_skillAttr && PlaceOf(index) < m_skillAttr->size(); }

int32_t LFightSkill::GetAttr(int32_t index, int32_t subIndex) const {
    if (HasAttr(index))
        return (*m_skillAttr)[PlaceOf(index)].GetAttrVal(subIndex);
    if (CheckAttrTable())
        m_holder.Logger().LogError(
            fmt::format("GetAttr failed,index invalid:{},owner:{}", index, TextOf(m_owner.get())));
    return 0;
}

int32_t LFightSkill::GetCurAttr(int32_t index) const {
    if (HasAttr(index))
        return (*m_skillAttr)[PlaceOf(index)].GetCurrVal();
    m_holder.Logger().LogError(fmt::format("GetCurAttr failed,index invalid:{}", index));
    return 0;
}

void LFightSkill::UpdateSkillAttr(int32_t index, int32_t subIndex, int32_t newValue) {
    if (HasAttr(index))
        (*m_skillAttr)[PlaceOf(index)].SetAttrVal(subIndex, newValue);
    else if (CheckAttrTable())
        m_holder.Logger().LogError(fmt::format("UpdateAttr failed,index invalid:{}", index));
}

// The full times of the row, with no frame taken off, so this is more than the sum of the phase
// timers. Phases of 300, 200 and 400 give 900 here, while the three timers together wait three
// frames less.
int32_t LFightSkill::GetSkillTime() const {
    const Config::CfgSkill& row = Row();
    return row.beforeattackms() + row.midattackms() + row.afterattckms();
}

int32_t LFightSkill::GetSkillPhaseTime(LFightSkillPhase phaseId) const {
    const Config::CfgSkill& row = Row();
    switch (phaseId) {
        case SKILL_PHASE_PRE: return LessOneFrame(row.beforeattackms());
        case SKILL_PHASE_MID: return LessOneFrame(row.midattackms());
        // If a frame were 50 ms, a recovery of 400 would wait 350 after a wind-up of 100, but 300
        // after a wind-up of 0.
        case SKILL_PHASE_AFTER:
            // A wind-up too short to give up its frame leaves that to the recovery.
            if (row.beforeattackms() < XDefine::UNIT_MS_PER_FRAME)
                return LessOneFrame(LessOneFrame(row.afterattckms()));
            return LessOneFrame(row.afterattckms());
        default:
            m_holder.Logger().LogError("LFightSkill.GetSkillPhaseTime error,time < 0 ");
            return kNoPhaseTime;
    }
}

std::string_view LFightSkill::GetSkillPhaseTimeVarName(LFightSkillPhase phaseId) {
    switch (phaseId) {
        case SKILL_PHASE_PRE: return "__skill_pre_time";
        case SKILL_PHASE_MID: return "__skill_mid_time";
        case SKILL_PHASE_AFTER: return "__skill_aft_time";
        default: return {};
    }
}

int32_t LFightSkill::RebuildCurrSkillItem(LFightObject* targetObj) {
    // Without force, casts in their middle or after phase stay in the map and run on beside the
    // new one.
    for (const int32_t itemKey : m_skillItemList.Keys())
        RemoveSkillItem(itemKey, false);

    const int32_t itemKey =
        m_holder.keyGen().GenObjectKey(LKeyGenType::GEN_KEY_TYPE_SKILL_ITEM, TimeAxis::StrictAxis);
    m_skillItemList.Add(itemKey, m_holder.Make<LFightSkillItem>(m_holder, m_skillId, m_skillLevel, itemKey,
                                                                m_owner.get(), targetObj));
    // Casts that were spared are no longer current, but their own keys still find them.
    m_currItemKey = itemKey;
    return itemKey;
}

std::shared_ptr<LFightSkillItem> LFightSkill::GetSkillItem(int32_t itemKey) const {
    const std::shared_ptr<LFightSkillItem>* item = m_skillItemList.Find(itemKey);
    return item ? *item : nullptr;
}

int32_t LFightSkill::GetItemScriptKey(int32_t itemKey) const {
    const auto item = GetSkillItem(itemKey);
    return item ? item->GetScriptKey() : 0;
}

LFightSkillPhase LFightSkill::GetItemPhase(int32_t itemKey) const {
    const auto item = GetSkillItem(itemKey);
    return item ? item->GetPhase() : SKILL_PHASE_PRE;
}

void LFightSkill::SetItemScriptKey(int32_t itemKey, int32_t scriptKey) {
    if (const auto item = GetSkillItem(itemKey)) {
        item->SetScriptKey(scriptKey);
        item->PlayEffect();
    }
}

bool LFightSkill::SetPhaseEnd(int32_t skillItemKey, LFightSkillPhase phaseId) {
    // A shared pointer of its own keeps the cast valid for the IsEnd check below, even if ending
    // the phase takes it out of the map.
    const auto item = GetSkillItem(skillItemKey);
    if (!item) {
        m_holder.Logger().LogError(fmt::format(
            "UpdatePhase but currItemKey not exist!!! skillId{},skillItemKey:{}", m_skillId, skillItemKey));
        return false;
    }

    const bool movedOn = item->SetPhaseEnd(phaseId);
    // An ended cast stops being the current one but stays in the map until it is removed.
    if (skillItemKey == m_currItemKey && item->IsEnd())
        m_currItemKey = 0;
    return movedOn;
}

bool LFightSkill::RemoveSkillItem(int32_t itemKey, bool force) {
    const auto item = GetSkillItem(itemKey);
    if (!item)
        return false;
    if (!force && (item->GetPhase() == SKILL_PHASE_MID || item->GetPhase() == SKILL_PHASE_AFTER))
        return false;

    // The cast is stopped while the map still holds it. m_currItemKey is left as it is, and a
    // lookup with it then finds nothing.
    item->ForceStop();
    m_skillItemList.Remove(itemKey);
    return true;
}

bool LFightSkill::StopCurrItem(bool force) {
    // With no current cast there is nothing to stop, and the answer is true. It is false only when
    // the cast is spared, as one in its middle phase is without force.
    return !GetCurrSkillItem() || RemoveSkillItem(m_currItemKey, force);
}

void LFightSkill::RemoveItem(int32_t itemKey) {
    const auto item = GetSkillItem(itemKey);
    if (!item)
        return;

    // Anyone who still holds the cast sees that it is finished. A lookup by key no longer finds
    // it, and GetItemPhase answers SKILL_PHASE_PRE.
    item->SetPhase(SKILL_PHASE_FINISHED);
    m_skillItemList.Remove(itemKey);
    if (itemKey == m_currItemKey)
        m_currItemKey = 0;
}

}  // namespace Zorlo
