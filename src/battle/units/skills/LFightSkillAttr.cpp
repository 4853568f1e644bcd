/*
 * Builds a skill's attribute table and gives access to the sub values in each entry. Init fills
 * one entry for each id from the skill's row, its target row or the level, and InitDefaultReculate
 * then has the entries recalculate. LFightSkill finds an entry by its place, so the order of the
 * table is part of the contract.
 */
#include "battle/units/skills/LFightSkillAttr.h"

#include <fmt/format.h>

#include <algorithm>

#include "config/PBData.h"
#include "config/proto/Skills.pb.h"
#include "framework/core/log/XLog.h"

namespace Zorlo {

namespace {

using Attr = LFightSkillAttr;

// Both ends count as valid. The getter and the setter rely on this check before they index
// m_subAttr.
bool IsSubIndex(int32_t subIndex) { return subIndex >= Attr::SUB_ATTR_MIN && subIndex <= Attr::SUB_ATTR_MAX; }

int32_t ConfiguredValue(int32_t id, const Config::CfgSkill& skill, const Config::CfgSkillTarget& target,
                        int32_t level) {
    switch (id) {
        case Attr::SKILL_ATTR_SKILLID: return skill.id();
        case Attr::SKILL_ATTR_SKILLTYPE: return skill.skilltype();
        // Easily confused with SKILL_ATTR_SKILLTYPE above: this one holds the row's atktype.
        case Attr::SKILL_ATTR_SKILL_TYPE: return skill.atktype();
        case Attr::SKILL_ATTR_BULLETID: return skill.bulletid();
        case Attr::SKILL_ATTR_SKILLLEVEL: return level;
        case Attr::SKILL_ATTR_SCOPEPOSZ: return target.scopeposz();
        case Attr::SKILL_ATTR_SORTTYPE: return target.sorttype();
        case Attr::SKILL_ATTR_TARGETSIDE: return target.targetside();
        case Attr::SKILL_ATTR_SKILLTARGETID: return skill.skilltargetid();
        case Attr::SKILL_ATTR_HITEFFECT: return skill.hiteffect();
        case Attr::SKILL_ATTR_SKILLHURTTIME: return skill.skillhurttime();
        case Attr::SKILL_ATTR_BEFOREATTK: return skill.beforeattackms();
        case Attr::SKILL_ATTR_AFTERATTCK: return skill.afterattckms();
        case Attr::SKILL_ATTR_CAST_DISTANCE: return skill.attackdistance();
        case Attr::SKILL_ATTR_SKILLEFFECT: return skill.skilleffect();
        case Attr::SKILL_ATTR_SKILLEFFECTMS: return skill.skilleffectms();
        // The middle phase alone, not the whole cast.
        case Attr::SKILL_ATTR_SKILLDURATION: return skill.midattackms();
        // The wind-up is taken off the cooldown, and the result stops at 0. A cooldown of 5000
        // with a wind-up of 300 gives 4700, and one of 200 gives 0.
        case Attr::SKILL_ATTR_COLDDOWN: return std::max(skill.colddowmms() - skill.beforeattackms(), 0);
        case Attr::SKILL_ATTR_INCIDENCETYPE: return target.incidencetype();
        case Attr::SKILL_ATTR_LENGTH: return target.length();
        case Attr::SKILL_ATTR_WIDE: return target.wide();
        case Attr::SKILL_ATTR_POINT: return target.point();
        case Attr::SKILL_ATTR_RADIUS: return target.radius();
        case Attr::SKILL_ATTR_COLLISION: return skill.collision();
        case Attr::SKILL_ATTR_BULLETSPEED: return skill.bulletspeed();
        case Attr::SKILL_ATTR_HURTNUMBER: return target.maxnum();
        case Attr::SKILL_ATTR_ATK_EFFECT: return skill.startposeffect();
        // An id without a source still gets an entry, so the ids after it keep their places.
        default: return 0;
    }
}

}  // namespace

LFightSkillAttr::Table LFightSkillAttr::Init(const Config::CfgSkill& cfgSkill, int32_t level) {
    m_skillLevel = level;
    const auto& target = Config::PBData::SkillTargetDic().TryGetValue(cfgSkill.skilltargetid());
    if (!target) {
        XLog::LogError(fmt::format("Skill Init Error ! SkillTargetID is not exist. skillID:{} TargetId:{}",
                                   cfgSkill.id(), cfgSkill.skilltargetid()));
        return {};
    }

    Table table;
    table.reserve(ATTR_MAX);
    // Ids go in ascending order without gaps, which makes an entry's place its id less ATTR_MIN.
    // Skipping an id would shift the later ones.
    for (int32_t id = ATTR_MIN; id <= ATTR_MAX; ++id)
        InitAttrVal(table.emplace_back(), ConfiguredValue(id, cfgSkill, *target, level));
    return table;
}

void LFightSkillAttr::InitDefaultReculate(Table& attrList) {
    for (LFightSkillAttr& attr : attrList)
        attr.ReCalcuate();
}

int32_t LFightSkillAttr::GetAttrVal(int32_t subIndex) const {
    // A bad sub index reads as 0 and is not logged, whereas SetAttrVal logs it and changes
    // nothing.
    return IsSubIndex(subIndex) ? m_subAttr[static_cast<size_t>(subIndex)] : 0;
}

void LFightSkillAttr::SetAttrVal(int32_t index, int32_t value) {
    if (IsSubIndex(index))
        m_subAttr[static_cast<size_t>(index)] = value;
    else
        XLog::LogError(fmt::format("InitAttrVal failed,index:{}", index));
}

}  // namespace Zorlo
