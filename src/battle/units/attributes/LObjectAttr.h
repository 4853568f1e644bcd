/// One of a unit's 58 attributes, with its four values. All of them go into the battle's digest.
#pragma once

#include <array>
#include <span>
#include <string>

#include "battle/flow/IBattleSerialization.h"
#include "battle/units/attributes/AttrList.h"
#include "config/Rows.h"
#include "math/Fix64.h"

namespace Zorlo {

class LHolder;
struct HeroInfo;

class LObjectAttr final : public IBattleSerialization {
public:
    static constexpr int32_t SUB_ATTR_CONFIG_VALUE = 0;  ///< As in the row; only ids 22 to 37 have one.
    static constexpr int32_t SUB_ATTR_INIT_VALUE = 1;    ///< With level, star and equipment.
    static constexpr int32_t SUB_ATTR_CURR_VALUE = 2;    ///< What the formulas read.
    static constexpr int32_t SUB_ATTR_MAX_VALUE = 3;     ///< The current value may exceed it.
    static constexpr int32_t SUB_ATTR_MIN = SUB_ATTR_CONFIG_VALUE;
    static constexpr int32_t SUB_ATTR_MAX = SUB_ATTR_MAX_VALUE;

    static constexpr int32_t ATTR_ARMY = 1;  ///< An ECArmyType.
    static constexpr int32_t ATTR_UNIT_TYPE = 2;
    static constexpr int32_t ATTR_ATK_SPEED = 3;
    static constexpr int32_t ATTR_SEARCH_RANGE = 4;
    static constexpr int32_t ATTR_MOVE_SPEED = 5;
    static constexpr int32_t ATTR_TURN_ANGLE = 6;
    static constexpr int32_t ATTR_RADIUS = 7;      ///< For areas and bullets.
    static constexpr int32_t ATTR_DEPLOYMENT = 8;  ///< An LDeployType.
    static constexpr int32_t ATTR_ATK_DEPLOYMENT = 9;
    static constexpr int32_t ATTR_LIVE_TIME = 10;
    static constexpr int32_t ATTR_MODEL_SCALE = 11;  ///< Percent.
    static constexpr int32_t ATTR_SHADOW = 12;
    static constexpr int32_t ATTR_MASS = 13;
    static constexpr int32_t ATTR_COLLISION = 14;      ///< The radius within which bodies push each other.
    static constexpr int32_t ATTR_SKILL_GENERAL = 15;  ///< The id of its general attack.
    static constexpr int32_t ATTR_INIT_MOVE_SPEED = 16;
    static constexpr int32_t ATTR_BEHURT_DEEP_POINT = 17;
    static constexpr int32_t ATTR_BEHURT_DEEP_PERCENT = 18;
    static constexpr int32_t ATTR_SHAP_TYPE = 19;
    static constexpr int32_t ATTR_ATK_SPEED_ADD = 20;
    static constexpr int32_t ATTR_ANGER = 21;
    static constexpr int32_t ATTR_HERO_LEADERSHIP = 22;
    static constexpr int32_t ATTR_HERO_STRENGTH = 23;
    static constexpr int32_t ATTR_HERO_MAGIC = 24;
    static constexpr int32_t ATTR_HERO_STAMINA = 25;
    static constexpr int32_t ATTR_HERO_AGILE = 26;
    static constexpr int32_t ATTR_HERO_SIEGE = 27;
    static constexpr int32_t ATTR_HERO_LEADERSHIP_UP = 28;
    static constexpr int32_t ATTR_HERO_STRENGTH_UP = 29;
    static constexpr int32_t ATTR_HERO_MAGIC_UP = 30;
    static constexpr int32_t ATTR_HERO_STAMINA_UP = 31;
    static constexpr int32_t ATTR_HERO_AGILE_UP = 32;  ///< Starts as the agility, not as its growth.
    static constexpr int32_t ATTR_HERO_SIEGE_UP = 33;
    static constexpr int32_t ATTR_HERO_INJURT_COE = 34;
    static constexpr int32_t ATTR_HERO_ANGER_REPLY = 35;
    static constexpr int32_t ATTR_HERO_PHY_CRIT = 36;
    static constexpr int32_t ATTR_HERO_MAGIC_CRIT = 37;
    static constexpr int32_t ATTR_HERO_ACCURACY = 38;
    static constexpr int32_t ATTR_HERO_DODGE = 39;
    static constexpr int32_t ATTR_HERO_IGNORE_PHY = 40;
    static constexpr int32_t ATTR_HERO_IGNORE_MAG = 41;
    static constexpr int32_t ATTR_HERO_DRAIN_LIFE = 42;
    static constexpr int32_t ATTR_HERO_CURE_VALUE = 43;
    static constexpr int32_t ATTR_HERO_CURE_ADD = 44;  ///< ADD: percent on what it deals.
    static constexpr int32_t ATTR_HERO_PHY_DMG_ADD = 45;
    static constexpr int32_t ATTR_HERO_MAG_DMG_ADD = 46;
    static constexpr int32_t ATTR_SOLDIER_GRADE = 47;
    static constexpr int32_t ATTR_SOLDIER_DAMAGE = 48;
    static constexpr int32_t ATTR_SOLDIER_DEFENSE = 49;
    static constexpr int32_t ATTR_SOLDIER_RESISTANCE = 50;
    static constexpr int32_t ATTR_SOLDIER_SIEGE = 51;
    static constexpr int32_t ATTR_SOLDIER_SPEED = 52;
    static constexpr int32_t ATTR_SOLDIER_HP = 53;
    static constexpr int32_t ATTR_SKILL_TIME_INTERVAL = 54;  ///< Current over initial is its pace.

    static constexpr int32_t ATTR_HURT_PHY_DMG_ADD = 55;  ///< HURT: percent on what it receives.
    static constexpr int32_t ATTR_HURT_MAG_DMG_ADD = 56;
    static constexpr int32_t ATTR_HURT_CURE_ADD = 57;
    static constexpr int32_t ATTR_CRIT_DAMAGE_UP = 58;
    static constexpr int32_t ATTR_MIN = ATTR_ARMY;
    static constexpr int32_t ATTR_MAX = ATTR_CRIT_DAMAGE_UP;

    explicit LObjectAttr(LHolder& holder) : m_holder(holder) {}

    /// Fills the list with new attributes. Without a hero record, or with one that names a missing row, the
    /// hero's and the soldiers' statistics are 0. Follow it with InitDefaultReculate.
    static void InitByCfg(LHolder& holder, const Config::CfgUnit& cfgUnit, int32_t unitLv, AttrList& rcList,
                          const HeroInfo* heroInfo);
    /// InitDefault for the whole list. Throws NullError if it has not been filled.
    static void InitDefaultReculate(const AttrList& attrList);
    static void InitDefaultReculateEx(const AttrList& attrList) { InitDefaultReculate(attrList); }
    /// Sets the initial and the current value.
    static void InitAttrByLv(LObjectAttr& attr, Fix64 value);
    static void InitAttrCfgVal(LObjectAttr& attr, Fix64 value);
    /// Equipment counts through the hero's statistics, so this adds nothing.
    static void AddAttrByEquipId(std::span<const int32_t> /*equipId*/) {}
    /// In the player's language.
    static std::string GetAttrName(int32_t attrType);

    /// A bad index is logged, and reads as 0.
    Fix64 GetAttrVal(int32_t subIndex) const {
        return CheckIndex(subIndex) ? m_subAttr[static_cast<size_t>(subIndex)] : Fix64();
    }
    void SetAttrVal(int32_t subIndex, Fix64 value) {
        if (CheckIndex(subIndex))
            m_subAttr[static_cast<size_t>(subIndex)] = value;
    }
    Fix64 GetCurrVal() const { return m_subAttr[SUB_ATTR_CURR_VALUE]; }
    void UpdateCurrVal(int32_t value) { m_subAttr[SUB_ATTR_CURR_VALUE] = Fix64(value); }
    /// Back to the initial value, and to a maximum of 999.
    void InitDefault();
    void Destroy() {}

    /// The four values without their fractions.
    void Serialize(ByteArray& bytes) const override;
    void Deserialize(ByteArrayReadOnly& bytes) override;

private:
    bool CheckIndex(int32_t subIndex) const {
        if (subIndex >= SUB_ATTR_MIN && subIndex <= SUB_ATTR_MAX) [[likely]]
            return true;
        LogBadIndex(subIndex);
        return false;
    }
    void LogBadIndex(int32_t subIndex) const;

    LHolder& m_holder;
    std::array<Fix64, SUB_ATTR_MAX + 1> m_subAttr{};
};

static_assert(std::tuple_size_v<AttrList> == LObjectAttr::ATTR_MAX + 1);

}  // namespace Zorlo
