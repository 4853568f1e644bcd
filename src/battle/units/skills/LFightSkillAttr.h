/// One of the numbers that a skill copies from its rows, for scripts to read and change. The casts themselves
/// go by the rows.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "config/Rows.h"

namespace Zorlo {

class LFightSkillAttr {
public:
    /// Every attribute in the order of its id, or none at all.
    using Table = std::vector<LFightSkillAttr>;

    // The ids, which scripts pass as numbers.
    static constexpr int32_t SKILL_ATTR_SKILLID = 1;
    static constexpr int32_t SKILL_ATTR_SKILLTYPE = 2;
    static constexpr int32_t SKILL_ATTR_SKILL_TYPE = 3;
    static constexpr int32_t SKILL_ATTR_BULLETID = 4;
    static constexpr int32_t SKILL_ATTR_SKILLLEVEL = 5;
    static constexpr int32_t SKILL_ATTR_SCOPEPOSZ = 6;
    static constexpr int32_t SKILL_ATTR_SORTTYPE = 7;
    static constexpr int32_t SKILL_ATTR_TARGETSIDE = 8;
    static constexpr int32_t SKILL_ATTR_SKILLTARGETID = 9;
    static constexpr int32_t SKILL_ATTR_HITEFFECT = 10;
    static constexpr int32_t SKILL_ATTR_SKILLHURTTIME = 11;
    static constexpr int32_t SKILL_ATTR_BEFOREATTK = 12;
    static constexpr int32_t SKILL_ATTR_AFTERATTCK = 13;
    static constexpr int32_t SKILL_ATTR_CAST_DISTANCE = 14;
    static constexpr int32_t SKILL_ATTR_SKILLEFFECT = 15;
    static constexpr int32_t SKILL_ATTR_SKILLEFFECTMS = 16;
    static constexpr int32_t SKILL_ATTR_SKILLDURATION = 17;
    static constexpr int32_t SKILL_ATTR_COLDDOWN = 18;
    static constexpr int32_t SKILL_ATTR_INCIDENCETYPE = 19;
    static constexpr int32_t SKILL_ATTR_LENGTH = 20;
    static constexpr int32_t SKILL_ATTR_WIDE = 21;
    static constexpr int32_t SKILL_ATTR_POINT = 22;
    static constexpr int32_t SKILL_ATTR_RADIUS = 23;
    static constexpr int32_t SKILL_ATTR_BULLETICON = 24;
    static constexpr int32_t SKILL_ATTR_COLLISION = 25;
    static constexpr int32_t SKILL_ATTR_BULLETSPEED = 26;
    static constexpr int32_t SKILL_ATTR_DURATIONSKILL = 27;
    static constexpr int32_t SKILL_ATTR_COSTENERGY = 28;
    static constexpr int32_t SKILL_ATTR_SKILLCOST = 29;
    static constexpr int32_t SKILL_ATTR_COSTPLUS = 30;
    static constexpr int32_t SKILL_ATTR_HURTNUMBER = 31;
    static constexpr int32_t SKILL_ATTR_ATK_DEPLOYMENT = 32;
    static constexpr int32_t SKILL_ATTR_ATK_EFFECT = 33;
    static constexpr int32_t ATTR_MIN = SKILL_ATTR_SKILLID;
    static constexpr int32_t ATTR_MAX = SKILL_ATTR_ATK_EFFECT;

    // The values of each.
    static constexpr int32_t SUB_ATTR_CFG_VALUE = 0;
    static constexpr int32_t SUB_ATTR_CURR_VALUE = 1;
    static constexpr int32_t SUB_ATTR_CURR_TOTAL = 2;
    static constexpr int32_t SUB_ATTR_MIN = SUB_ATTR_CFG_VALUE;
    static constexpr int32_t SUB_ATTR_MAX = SUB_ATTR_CURR_TOTAL;

    /// A table with the configured values filled in. Empty, and logged, if the skill's target row is missing.
    Table Init(const Config::CfgSkill& cfgSkill, int32_t level);
    static void InitAttrVal(LFightSkillAttr& attr, int32_t val) { attr.SetAttrVal(SUB_ATTR_CFG_VALUE, val); }
    static void InitDefaultReculate(Table& attrList);
    /// Back to the configured value.
    void ReCalcuate() { UpdateCurrVal(GetAttrVal(SUB_ATTR_CFG_VALUE)); }

    /// 0 for a value that there is not.
    int32_t GetAttrVal(int32_t subIndex) const;
    /// A value that there is not is logged.
    void SetAttrVal(int32_t index, int32_t value);
    int32_t GetCurrVal() const { return m_subAttr[SUB_ATTR_CURR_VALUE]; }
    void UpdateCurrVal(int32_t value) { m_subAttr[SUB_ATTR_CURR_VALUE] = value; }
    /// Init sets it, but not for the attributes that it makes.
    int32_t GetSkillLevel() const { return m_skillLevel; }

private:
    std::array<int32_t, SUB_ATTR_MAX + 1> m_subAttr{};
    int32_t m_skillLevel = 1;
};

}  // namespace Zorlo
