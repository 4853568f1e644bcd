/// A buff that absorbs, reduces or blocks the hits that pass its filters, and may grant immunities meanwhile.
/// The carrier's CalShieldSubAttr puts it to work.
#pragma once

#include "battle/units/buffs/LBuff.h"

namespace Zorlo {

enum class LSkillAttackType : int32_t;
enum class LSkillIndex : int32_t;
namespace Config {
enum ECAngleType : int;
enum ECCalcPhaseType : int;
enum ECCalcReduceType : int;
enum ECDamageType : int;
enum ECShieldType : int;
enum ECUnitType : int;
}  // namespace Config

class LBuffShield final : public LBuff {
public:
    explicit LBuffShield(LHolder& holder);

    /// Raises the shield, with `val` and `valLvUp` for each level, until the buff ends. Raised again, it
    /// holds the new value and stands in the carrier's list once more. False, with a line in the log, when
    /// the shield has no row; false, doing nothing, for a buff that its group refused.
    bool SetData(int32_t skillLevel, float val, float valLvUp);
    /// Absorbs as much as it can, and answers the rest.
    int32_t SubVal(int32_t subVal);
    void PlayEndEffect();

    int32_t GetId() const override { return m_shieldId; }
    int32_t GetShieldId() const { return m_shieldId; }
    /// What it can still absorb, or the percentage that it takes off.
    int32_t GetVal() const { return m_val; }
    /// The lowest acts first.
    int32_t GetOrder() const { return m_order; }
    Config::ECShieldType GetShieldType() const { return m_shieldType; }
    Config::ECAngleType GetAngleType() const { return m_angleType; }
    Config::ECCalcPhaseType GetCalcPhaseType() const { return m_calcPhaseType; }
    Config::ECCalcReduceType GetCalcReduceType() const { return m_calcReduceType; }

    // The filters. An empty list lets nothing pass; a shield that is not up throws NullError.

    bool isContainUnitType(Config::ECUnitType unitType) const;
    bool isContainSkillHurtType(Config::ECDamageType hurtType) const;
    bool isContainAttackType(LSkillAttackType attackType) const;
    bool isContainSkillIndex(LSkillIndex skillIndex) const;

    void Serialize(ByteArray& bytes) const override;
    void Deserialize(ByteArrayReadOnly& bytes) override;

private:
    LBuffState Advance(int32_t deltaTimeMS) override;
    void Undo(LFightObject& carrier) override;
    const Config::CfgBattleShield& ShieldRow() const;

    int32_t m_shieldId = 0;
    int32_t m_val = 0;
    int32_t m_order = 0;
    Config::RowPtr<Config::CfgBattleShield> m_cfgShield;
    Config::ECShieldType m_shieldType{};
    Config::ECAngleType m_angleType;
    Config::ECCalcPhaseType m_calcPhaseType;
    Config::ECCalcReduceType m_calcReduceType;
    std::vector<int32_t> m_immunityIds;
    /// How often SetData has put the shield into the carrier's list.
    int32_t m_raisedCount = 0;
};

}  // namespace Zorlo
