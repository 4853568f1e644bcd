/// One hit or heal on one target, counted in soldiers. Scripts get it with the hurt events and may change it
/// before it lands. Make one with LHolder::Make.
#pragma once

#include "battle/units/hurt/LSkillHurtInfo.h"
#include "config/Rows.h"
#include "config/Table.h"

namespace Zorlo {

class LFightObject;
class LHolder;
namespace Config {
enum ECCalcPhaseType : int;
enum ECDamageType : int;
}  // namespace Config

class LSkillHurtHpInfo final : public LSkillHurtInfo {
public:
    explicit LSkillHurtHpInfo(LHolder& holder) : m_holder(holder) {}

    /// Takes the damage type from the skill's row. A missing row is logged.
    void Init(int32_t skillId, int32_t level, LFightObject* atkObj, LFightObject* hurtObj);
    void CutLinks() override;

    /// Null if Init found none.
    const Config::RowPtr<Config::CfgSkill>& GetCfgSkill() const { return m_cfgSkill; }
    const std::shared_ptr<LFightObject>& GetAtkObj() const { return m_atkObj; }
    const std::shared_ptr<LFightObject>& GetHurtObj() const { return m_hurtObj; }

    /// Scripts can make it a number that the enumeration lacks.
    Config::ECDamageType DamageType() const { return m_damageType; }
    /// A negative type changes nothing.
    void SetDamageType(int32_t type);
    /// Any number, as a script may set it. A type that the enumeration lacks takes and heals nothing.
    void ForceDamageType(int32_t type) { m_damageType = static_cast<Config::ECDamageType>(type); }

    /// The value before the shields for PhaseTypePrepare, else the one that will land.
    int32_t GetHpHurtVal(Config::ECCalcPhaseType hurtType) const;
    int32_t GetBeforeSheildHpVal() const { return m_beforeSheildHurtHp; }
    /// Sets the value that will land, and for PhaseTypePrepare the one before the shields too.
    void SetHpHurtVal(int32_t val, Config::ECCalcPhaseType hurtType);

    /// A factor: 1 is the whole hit.
    float DamagePercent() const { return m_damagePercent; }
    /// 100 is the whole hit. A negative number changes nothing.
    void SetDamagePercent(int32_t percent);
    /// Scales both values by DamagePercent.
    void CalcuDamagePercent();

    /// Splash from a hit on another target.
    bool IsCleaveDmg() const { return m_isCleaveDmg; }
    void SetIsCleaveDmg(bool isCleaveDmg) { m_isCleaveDmg = isCleaveDmg; }
    bool IsCrit() const { return m_isCrit; }
    void SetIsCrit(bool isCrit) { m_isCrit = isCrit; }
    bool IsDodge() const { return m_isDodge; }
    void SetIsDodge(bool isDodge) { m_isDodge = isDodge; }
    // Only the hot-update layer sets these two.
    bool IsFinalAttack() const { return m_isFinalAttack; }
    void SetIsFinalAttack(bool isFinalAttack) { m_isFinalAttack = isFinalAttack; }
    bool IsAssists() const { return m_isAssists; }
    void SetIsAssists(bool isAssists) { m_isAssists = isAssists; }

private:
    LHolder& m_holder;
    Config::RowPtr<Config::CfgSkill> m_cfgSkill;
    std::shared_ptr<LFightObject> m_atkObj;
    std::shared_ptr<LFightObject> m_hurtObj;
    int32_t m_hurtHp = 0;
    int32_t m_beforeSheildHurtHp = 0;
    Config::ECDamageType m_damageType{};
    float m_damagePercent = 1;
    bool m_isCleaveDmg = false;
    bool m_isCrit = false;
    bool m_isDodge = false;
    bool m_isFinalAttack = false;
    bool m_isAssists = false;
};

}  // namespace Zorlo
