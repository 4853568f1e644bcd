/// The skills that a unit knows, the order in which it uses them, and whether it may.
#include <fmt/format.h>

#include <algorithm>

#include "battle/flow/holders/LHolder.h"
#include "battle/units/objects/LFightObject.h"
#include "battle/units/objects/LStateCan.h"
#include "battle/units/skills/LAIPursue.h"
#include "battle/units/skills/LFightSkill.h"
#include "battle/units/skills/LSkillIndex.h"
#include "config/PBData.h"
#include "config/proto/Skills.pb.h"
#include "config/proto/Units.pb.h"
#include "framework/core/log/XLogInAbstract.h"

namespace Zorlo {

using enum LSkillIndex;

namespace {

constexpr int32_t kFirstSkillLevel = 1;

// Gives the first skill with this id, or the end of the list.
auto FindById(const LFightObject::SkillList& skills, int32_t skillId) {
    return std::ranges::find(skills, skillId, &LFightSkill::GetSkillId);
}

}  // namespace

// Appends a locked or unlocked skill for each filled slot of the row, with the slot number as its
// skill index. Empty and unknown slots are skipped, so index and list position can differ: slots
// 101, 0, 103 put skill 103 at position 1 with index 2.
void LFightObject::InitSkill(const Config::CfgUnit& cfgUnit) {
    for (int32_t slot = 0; slot < cfgUnit.hskill_size(); ++slot) {
        const int32_t skillId = cfgUnit.hskill(slot);
        if (skillId == 0)
            continue;
        const auto& row = Config::PBData::SkillDic().TryGetValue(skillId);
        if (!row) {
            m_holder.Logger().LogError(
                fmt::format("InitSKill failed !  SkillId is not exist! Skill ID:{}", skillId));
            continue;
        }

        const auto index = static_cast<LSkillIndex>(slot);
        // Sitting in the general slot is not enough: a passive skill there is set up with the same
        // last argument as the skills of other slots.
        const bool isGeneralAttack = index == INDEX_TYPE_GENERAL && row->isactive() == Config::ActTypeActive;
        auto skill = m_holder.Make<LFightSkill>(m_holder);
        // A skill that fails its own setup is left out of the list, which also moves later ones
        // forward.
        if (skill->InitSkillAttr(this, *row, kFirstSkillLevel, index, !isGeneralAttack))
            m_newSkillList.push_back(std::move(skill));
    }
}

// The queue holds skill indices and not skill ids. GetCurQueueSkillId turns the current entry into
// an id.
void LFightObject::InitSkillQueues(const Config::CfgUnit& cfgUnit) {
    m_skillQueue = SkillQueue({cfgUnit.hskillfirst().begin(), cfgUnit.hskillfirst().end()},
                              {cfgUnit.hskillorder().begin(), cfgUnit.hskillorder().end()});
}

// Updates every skill with this id, and an id that the unit does not know changes nothing.
void LFightObject::UpdateSkill(int32_t skillId, int32_t skillLevel, bool isLock) {
    for (const auto& skill : m_newSkillList) {
        if (skill->GetSkillId() == skillId)
            skill->UpdateSkillInfo(skillLevel, isLock);
    }
}

// Copies the pointers and not the skills, so both units share them, and an UpdateSkill on one
// shows in the other.
void LFightObject::CopySkillList(const SkillList& newSkillList) { m_newSkillList = newSkillList; }

// An unknown id gives the first skill, and null comes back only from an empty list. A result is
// therefore no proof that the unit knows the id.
std::shared_ptr<LFightSkill> LFightObject::GetFightSkillById(int32_t skillId) const {
    if (m_newSkillList.empty()) {
        m_holder.Logger().LogError("Skill List is null !!!");
        return nullptr;
    }
    const auto found = FindById(m_newSkillList, skillId);
    return found != m_newSkillList.end() ? *found : m_newSkillList.front();
}

// Searches by the skill's own index and gives null when there is none, without falling back to the
// first skill.
std::shared_ptr<LFightSkill> LFightObject::GetFightSkillByIndex(LSkillIndex skillIndex) const {
    const auto found = std::ranges::find(m_newSkillList, skillIndex, &LFightSkill::GetSkillIndex);
    return found != m_newSkillList.end() ? *found : nullptr;
}

// Uses the index as a position in the list, unlike GetFightSkillByIndex. A position past the end
// gives 0.
int32_t LFightObject::GetSkillIdByIndex(LSkillIndex skillIndex) const {
    const auto position = static_cast<int32_t>(skillIndex);
    if (position >= std::ssize(m_newSkillList))
        return 0;
    return m_newSkillList.at(static_cast<size_t>(position))->GetSkillId();
}

// An unknown id is reported as the general attack.
LSkillIndex LFightObject::GetSkillIndexById(int32_t skillId) const {
    const auto found = FindById(m_newSkillList, skillId);
    return found != m_newSkillList.end() ? (*found)->GetSkillIndex() : INDEX_TYPE_GENERAL;
}

// Id 0 and an empty list count as locked. An unknown id is judged by the first skill, which
// GetFightSkillById puts in its place.
bool LFightObject::CheckSkillIsLockById(int32_t skillId) const {
    const auto skill = skillId != 0 ? GetFightSkillById(skillId) : nullptr;
    return !skill || skill->IsLock();
}

bool LFightObject::CheckSkillIsLockByIndex(LSkillIndex index) const {
    const auto skill = GetFightSkillByIndex(index);
    return !skill || skill->IsLock();
}

// A unit without a pursuit counts as having its big skill locked.
bool LFightObject::CheckBigSkillLock() const { return !aiPursue() || aiPursue()->CheckBigSkillLock(); }

int32_t LFightObject::GetCurQueueSkillId() const {
    // The pursuit of a unit without skills keeps asking while its AI is stopped, which is no error.
    if (m_newSkillList.empty())
        return 0;
    const int32_t skillId = GetSkillIdByIndex(static_cast<LSkillIndex>(m_skillQueue.Current()));
    // The list is not empty here, so the lookup cannot give null. A locked skill gives its turn to
    // the first skill.
    return GetFightSkillById(skillId)->IsLock() ? m_newSkillList.front()->GetSkillId() : skillId;
}

// Reads the current entry before moving on. The queue advances even when a locked skill was
// replaced by the first one.
int32_t LFightObject::GetSkillIdByQueue() {
    const int32_t skillId = GetCurQueueSkillId();
    m_skillQueue.Advance();
    return skillId;
}

bool LFightObject::IsSkillAvail(int32_t newSkillId) const {
    return newSkillId != 0 && IsSkillAvail(GetFightSkillById(newSkillId).get());
}

bool LFightObject::IsSkillAvail(const LFightSkill* newFightSkill) const {
    if (!newFightSkill || newFightSkill->IsLock())
        return false;
    // A chief skips the checks on the running big skill and on its states, so just the lock can
    // hold it back.
    if (m_objectType == LObjectType::TYPE_CHIEF)
        return true;
    if (m_currSkill && m_currSkill->GetSkillIndex() == INDEX_TYPE_BIG) {
        m_holder.Logger().LogWarning("不能打断当前大招");
        return false;
    }
    // Passive skills need no permission from the states.
    if (!newFightSkill->IsActiveSkill())
        return true;

    const bool isGeneralAttack = newFightSkill->GetSkillIndex() == INDEX_TYPE_GENERAL;
    return StateCan(isGeneralAttack ? LStateCan::STATECAN_NORMAL_ATTACK : LStateCan::STATECAN_SKILL_ATTACK);
}

// Gives the id to use in place of the asked one, or 0 for none. Locks are not looked at here,
// unlike in IsSkillAvail.
int32_t LFightObject::CheckSkillAvail(int32_t skillId) const {
    const auto skill = skillId != 0 ? GetFightSkillById(skillId) : nullptr;
    if (!skill)
        return 0;

    switch (skill->GetCfgSkill()->damagetype()) {
        case Config::DamageMag:
        case Config::DamageCure:
            if (StateCan(LStateCan::STATECAN_SKILL_ATTACK))
                return skillId;
            // A unit that may not cast but may still strike falls back from a magic or healing
            // skill to its first skill.
            return StateCan(LStateCan::STATECAN_NORMAL_ATTACK) ? m_newSkillList.front()->GetSkillId() : 0;
        case Config::DamageNormalAtk:
        case Config::DamagePhy: return StateCan(LStateCan::STATECAN_NORMAL_ATTACK) ? skillId : 0;
        default: return skillId;
    }
}

}  // namespace Zorlo
