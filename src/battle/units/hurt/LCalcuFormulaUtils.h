/// The battle's formulas. Peers hash what comes of them, so the order of the operations, the precision of
/// each step and the order of the draws must stay. An army by pointer may be null or lack its hero: that is
/// logged and gives 0. An army by reference throws NullError when it has no hero.
#pragma once

#include <optional>

#include "battle/units/attributes/HeroAttr.h"

namespace Zorlo {

class LArmyObject;
class LFightObject;
class LFightSkill;
class LHolder;
class LSkillHurtHpInfo;
struct EquipAttr;
struct HeroInfo;
namespace Config {
enum ECArmyType : int;
}

namespace LCalcuFormulaUtils {

// Heroes: LCalcuFormulaUtilsHeroes.cpp.

/// What the hero wears, and what it gave up for each grade that it has reached.
EquipAttr CalcuHeroGradeEquipAttr(LHolder& holder, const HeroInfo& heroInfo);
/// Nothing, and logged, if the hero or its soldiers have no row. The soldiers' four values need `bBattle`.
std::optional<HeroAttr> CalcuHeroAttr(LHolder& holder, const HeroInfo& heroInfo, bool bBattle);

// Armies.

/// The damage that it takes to wipe the army out.
Fix64 CalcuArmyLeadership(LHolder& holder, const LArmyObject* armyObj);
/// The factor by which an army weakens as it loses soldiers.
Fix64 CalcuAtteCoe(LHolder& holder, const LArmyObject* armyObj);
Fix64 CalcuArmyPhyDamage(LHolder& holder, const LArmyObject* armyObj);
Fix64 CalcuArmyMagDamage(LHolder& holder, const LArmyObject* armyObj);
Fix64 CalcuArmyDefense(LHolder& holder, const LArmyObject* armyObj);
Fix64 CalcuArmyResistance(LHolder& holder, const LArmyObject* armyObj);

// Rates and factors: 1 is certain, or the whole damage.

Fix64 CalcuArmyPhyCritRate(LHolder& holder, const LArmyObject& armyObj);
Fix64 CalcuArmyMagCritRate(LHolder& holder, const LArmyObject& armyObj);
Fix64 CalcuArmyDodgeRate(LHolder& holder, const LFightObject& atkObject, const LFightObject& defObj);
Fix64 CalcuArmyPhyDmgReduction(LHolder& holder, const LArmyObject& atkObj, const LArmyObject& defObj);
Fix64 CalcuArmyMagDmgReduction(LHolder& holder, const LArmyObject* atkObj, const LArmyObject* defObj);
/// Archers beat cavalry, cavalry infantry, infantry archers, and all three the engines.
float GetArmyRestraintCoe(Config::ECArmyType atk, Config::ECArmyType def);

// A hit's damage, not yet in soldiers. All but true damage draw twice, and mark a crit in the record.

Fix64 CalcuNormalAttackDamage(LHolder& holder, LSkillHurtHpInfo& hurtHpInfo, const LArmyObject* atkObj,
                              const LArmyObject* defObj);
Fix64 CalcuPhySkillDamage(LHolder& holder, LSkillHurtHpInfo& hurtHpInfo, const LArmyObject* atkObj,
                          const LArmyObject& defObj, const LFightSkill& skill);
Fix64 CalcuMagSkillDamage(LHolder& holder, LSkillHurtHpInfo& hurtHpInfo, const LArmyObject* atkObj,
                          const LArmyObject* defObj, const LFightSkill& skill);
Fix64 CalcuHealSkillValue(LHolder& holder, LSkillHurtHpInfo& hurtHpInfo, const LArmyObject* atkObj,
                          const LArmyObject* beHitObj, const LFightSkill& skill);
Fix64 CalcuRealDmgSkillValue(LHolder& holder, LSkillHurtHpInfo& hurtHpInfo, const LArmyObject* atkObj,
                             const LArmyObject* beHitObj, const LFightSkill& skill);

// In soldiers.

/// The skill's value as a percentage of the army's first strength; 0 without a skill.
Fix64 CalcuSkillPercentDmgValue(LHolder& holder, const LArmyObject& hurtObj, const LFightSkill* fightSkill);
/// 0, without a log, for a missing army or hero.
int32_t CalcuCureSkillDmgSoldierNum(LHolder& holder, const LArmyObject* atkObj, int32_t cureDamage);

}  // namespace LCalcuFormulaUtils

}  // namespace Zorlo
