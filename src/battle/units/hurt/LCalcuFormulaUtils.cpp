/*
 * Works out what armies deal, withstand and heal from their heroes' attributes, their sizes and
 * the battle's parameters. A skill's hit starts from SkillBase, which passes both the hero's power
 * and the skill's own through ArmyDamage; a normal attack starts from the hero's part alone.
 * Armour, restraint and soldier counts then scale the base where the formula has them, with the
 * crit and the spread from DrawLuck. Those draws come from the generator of the holder's core, so
 * a formula that draws also moves that generator on for whoever draws next. The public functions
 * check armies given by pointer before they read an attribute, since Attr throws when the hero is
 * missing.
 */
#include "battle/units/hurt/LCalcuFormulaUtils.h"

#include <algorithm>

#include "battle/flow/holders/LHolder.h"
#include "battle/flow/holders/LogicCoreWidget.h"
#include "battle/units/armies/LArmyObject.h"
#include "battle/units/attributes/LObjectAttr.h"
#include "battle/units/hurt/LSkillHurtHpInfo.h"
#include "battle/units/objects/LHeroObject.h"
#include "battle/units/skills/LFightSkill.h"
#include "config/CfgBattleSysParamsExtend.h"
#include "config/Decimals.h"
#include "config/proto/Skills.pb.h"
#include "framework/core/log/XLogInAbstract.h"

namespace Zorlo::LCalcuFormulaUtils {

namespace {

namespace Params = Config::CfgBattleSysParamsExtend;
using A = LObjectAttr;
using Config::ToFix64;

/// A little below a hundredth, and results depend on it.
constexpr float kPercent = XDefine::UNIT_ONE_PERCENT;

// Fixed and Single read the same kind of parameter in two precisions. Swapping one for the other
// in a formula changes its rounding, and so its result.
Fix64 Fixed(const Config::CfgBattleSysParams& param) { return ToFix64(param.valuefloat()); }
float Single(const Config::CfgBattleSysParams& param) { return Config::PBData::Value(param.valuefloat()); }

bool HasHero(const LArmyObject* army) { return army && army->HeroObj(); }

/// Logs once if any of them is missing or has no hero.
bool CheckArmies(LHolder& holder, const std::same_as<LArmyObject> auto*... armies) {
    if ((HasHero(armies) && ...))
        return true;
    holder.Logger().LogError("ArmyObject is Null !!!");
    return false;
}

// Throws where CheckArmies would log and give up, so a caller that has only a pointer must check
// it first.
Fix64 Attr(const LArmyObject& army, int32_t id) {
    if (!army.HeroObj())
        throw NullError("An army without a hero has no attributes.");
    return army.HeroObj()->GetCurrAttr(id);
}

// Takes the size at the start, not the present one, so losses don't show here. They enter through
// CalcuAtteCoe.
float RootOfSize(const LArmyObject& army) { return MathX::Sqrt(static_cast<float>(army.soldierInitNum())); }

/// What the army, as it stands, makes of a hero's or a skill's power.
Fix64 ArmyDamage(LHolder& holder, const LArmyObject& army, Fix64 power) {
    // The root makes damage grow more slowly than the army: four times the soldiers deal twice as
    // much. With power 50, soldier damage 20, a coefficient of 1 and 100 soldiers at the start,
    // this is 50 * 20 * 1 * 10 / 100 = 100.
    const Fix64 atFullSize = power * Attr(army, A::ATTR_SOLDIER_DAMAGE) * Fixed(Params::DamageTransCoe()) *
                             RootOfSize(army) / Fix64::Hundred;
    return atFullSize * CalcuAtteCoe(holder, &army);
}

// With a positive correction the rate climbs towards 1 as the points grow, but more and more
// slowly. A weight of 30 and a correction of 70 give 30 / 100 = 0.3. A total of zero gives no
// crits instead of a division by zero.
Fix64 CritRate(Fix64 points, Fix64 factor, Fix64 correction) {
    const Fix64 weight = points * factor;
    const Fix64 total = weight + correction;
    return total == 0 ? Fix64::Zero : weight / total;
}

/// Penetration beyond the armour adds nothing.
Fix64 Reduction(Fix64 armour, Fix64 penetration, Fix64 relief) {
    // What is left of the armour divides the damage: 50 left at a relief of 0.02 gives 1 / (1 +
    // 1), so about half gets through. With nothing left the formula gives 1 by itself, and the
    // test keeps a negative rest from raising the damage above that.
    const Fix64 left = armour - penetration;
    return left < 0 ? Fix64::One : Fix64::One / (left * relief + 1);
}

// Grows in a straight line with the level: a value of 100 that rises by 10 a level is 130 at level
// 3.
Fix64 SkillPower(const LFightSkill& skill) {
    const Config::CfgSkill& row = *skill.GetCfgSkill();
    return ToFix64(row.hurtvalue()) + ToFix64(row.skilllvup()) * skill.GetSkillLevel();
}

/// The skill's shares of the army's damage, and its own.
Fix64 SkillBase(LHolder& holder, const LArmyObject& attacker, const LFightSkill& skill, Fix64 armyDamage) {
    const Config::CfgSkill& row = *skill.GetCfgSkill();
    // Each share is multiplied, and so rounded, by itself before the sum; adding the two
    // coefficients first could give another result. With an army damage of 1000 and shares of 1.2
    // and 0.3, the first two terms come to 1500. The skill's own power goes through ArmyDamage
    // too, so it also depends on the army's size and losses.
    return ToFix64(row.skillcoe()) * armyDamage + ToFix64(row.skillcorcoe()) * armyDamage +
           ArmyDamage(holder, attacker, SkillPower(skill));
}

// Counts the soldiers that are left now, not those at the start, so the same skill changes in
// strength as the counted side shrinks. A row of another type gets 1, which leaves the product as
// it is.
float CountFactor(const LFightSkill& skill, const LArmyObject& attacker, const LArmyObject& target) {
    switch (skill.GetCfgSkill()->skillcalunittype()) {
        case Config::CalSelfNum: return static_cast<float>(attacker.soldierNum());
        case Config::CalEnemyNum: return static_cast<float>(target.soldierNum());
        default: return 1;
    }
}

float Restraint(const LArmyObject& attacker, const LArmyObject& defender) {
    return GetArmyRestraintCoe(attacker.ArmyType(), defender.ArmyType());
}

/// The factors that chance gives a hit.
struct Luck {
    float crit = 1;
    float spread = 1;
};

// Makes two draws whatever happens, first the crit's roll, then the spread. Skipping one, for
// instance when the rate is 0, or swapping them would shift the later draws from the same
// generator.
Luck DrawLuck(LHolder& holder, LSkillHurtHpInfo& hit, const LArmyObject& attacker, Fix64 critRate) {
    LRandom& random = holder.Core().Random();
    Luck luck;
    // A rate of 0.3 turns rolls up to 30 into crits. A rate of 0 can't succeed, since the lowest
    // roll is 1, and a rate of 1 can't fail.
    if (Fix64(random.Range(1, 100)) <= critRate * Fix64::Hundred) {
        const float bonus = Attr(attacker, A::ATTR_CRIT_DAMAGE_UP).ToFloat();
        // The parameter and the hero's bonus add up as percentages: 150 and 50 make the crit a
        // little less than twofold.
        luck.crit = (bonus + static_cast<float>(Params::CritMul().valueint())) * kPercent;
        hit.SetIsCrit(true);
    }
    luck.spread = random.Range(Single(Params::BtleDmgFloatMin()), Single(Params::BtleDmgFloatMax()));
    return luck;
}

// Keeps the result of a damaging or healing skill from dropping below zero and so turning into its
// opposite.
Fix64 NotNegative(Fix64 value) { return std::max(value, Fix64::Zero); }

}  // namespace

Fix64 CalcuArmyLeadership(LHolder& holder, const LArmyObject* armyObj) {
    if (!CheckArmies(holder, armyObj))
        return 0;
    // Uses the soldiers at the start, so the value doesn't fall as they die.
    return Fix64(armyObj->soldierInitNum()) * Attr(*armyObj, A::ATTR_HERO_LEADERSHIP) *
           Attr(*armyObj, A::ATTR_SOLDIER_HP) * Fixed(Params::ArmyTransCoe());
}

// Works out to the share of soldiers left plus a fixed part from the parameters. With a parameter
// of 0.5, 40 left of 100 give (40 + 50) / 100 = 0.9, and the full army gives 1.5. The fixed part
// remains even when no soldier is left.
Fix64 CalcuAtteCoe(LHolder& holder, const LArmyObject* armyObj) {
    if (!CheckArmies(holder, armyObj))
        return 0;
    int32_t fullSize = armyObj->soldierInitNum();
    // A size of 1 stands in so that the division below has a divisor; the formula then goes on
    // instead of giving 0.
    if (fullSize <= 0) {
        holder.Logger().LogError("SoldierInitNum is zero!!!");
        fullSize = 1;
    }
    const Fix64 present = Fix64(armyObj->soldierNum()) + Fixed(Params::ArmyAtteCoe()) * fullSize;
    // The division is done in float and its result turned back into Fix64; that rounding is part
    // of the value.
    return Fix64(present.ToFloat() / static_cast<float>(fullSize));
}

Fix64 CalcuArmyPhyDamage(LHolder& holder, const LArmyObject* armyObj) {
    if (!CheckArmies(holder, armyObj))
        return 0;
    // Strength is the power behind physical damage. CalcuArmyMagDamage differs from this only in
    // taking the hero's magic.
    return ArmyDamage(holder, *armyObj, Attr(*armyObj, A::ATTR_HERO_STRENGTH));
}

Fix64 CalcuArmyMagDamage(LHolder& holder, const LArmyObject* armyObj) {
    if (!CheckArmies(holder, armyObj))
        return 0;
    return ArmyDamage(holder, *armyObj, Attr(*armyObj, A::ATTR_HERO_MAGIC));
}

Fix64 CalcuArmyDefense(LHolder& holder, const LArmyObject* armyObj) {
    if (!CheckArmies(holder, armyObj))
        return 0;
    // The last factor makes an army easier to hurt as it loses soldiers, just as it makes its own
    // blows weaker.
    return Attr(*armyObj, A::ATTR_HERO_STAMINA) * Attr(*armyObj, A::ATTR_SOLDIER_DEFENSE) *
           Fixed(Params::DefTransCoe()) * CalcuAtteCoe(holder, armyObj);
}

Fix64 CalcuArmyResistance(LHolder& holder, const LArmyObject* armyObj) {
    if (!CheckArmies(holder, armyObj))
        return 0;
    // The hero's magic counts here as well as in CalcuArmyMagDamage, so a change to it moves both
    // attack and resistance.
    return Attr(*armyObj, A::ATTR_HERO_MAGIC) * Attr(*armyObj, A::ATTR_SOLDIER_RESISTANCE) *
           Fixed(Params::ResTransCoe()) * CalcuAtteCoe(holder, armyObj);
}

Fix64 CalcuArmyPhyCritRate(LHolder& /*holder*/, const LArmyObject& armyObj) {
    return CritRate(Attr(armyObj, A::ATTR_HERO_PHY_CRIT), Fixed(Params::PhyCritCoe()),
                    Fixed(Params::PhyCritCorCoe()));
}

Fix64 CalcuArmyMagCritRate(LHolder& /*holder*/, const LArmyObject& armyObj) {
    return CritRate(Attr(armyObj, A::ATTR_HERO_MAGIC_CRIT), Fixed(Params::MagCritCoe()),
                    Fixed(Params::MagCritCorCoe()));
}

Fix64 CalcuArmyDodgeRate(LHolder& /*holder*/, const LFightObject& atkObject, const LFightObject& defObj) {
    // A divisor of 0 in the parameters means that nobody dodges.
    const int32_t divisor = Params::BtleCalcuDodgeDeno().valueint();
    if (divisor == 0)
        return 0;
    // Dodge counts only as far as the attacker falls short of an accuracy of 100. A dodge of 20
    // against an accuracy of 90, with a divisor of 1000, gives 20 * 10 / 1000 = 0.2.
    const Fix64 inaccuracy = Fix64::Hundred - atkObject.GetCurrAttr(A::ATTR_HERO_ACCURACY);
    return defObj.GetCurrAttr(A::ATTR_HERO_DODGE) * inaccuracy / divisor;
}

Fix64 CalcuArmyPhyDmgReduction(LHolder& holder, const LArmyObject& atkObj, const LArmyObject& defObj) {
    // The defence already reflects the defender's losses; the attacker's penetration is then taken
    // off it in Reduction.
    const Fix64 defense = CalcuArmyDefense(holder, &defObj);
    return Reduction(defense, Attr(atkObj, A::ATTR_HERO_IGNORE_PHY), Fixed(Params::PhyReliefCoe()));
}

Fix64 CalcuArmyMagDmgReduction(LHolder& holder, const LArmyObject* atkObj, const LArmyObject* defObj) {
    if (!CheckArmies(holder, atkObj, defObj))
        return 0;
    const Fix64 resistance = CalcuArmyResistance(holder, defObj);
    return Reduction(resistance, Attr(*atkObj, A::ATTR_HERO_IGNORE_MAG), Fixed(Params::MagReliefCoe()));
}

float GetArmyRestraintCoe(Config::ECArmyType atk, Config::ECArmyType def) {
    const auto beats = [&](Config::ECArmyType hunter, Config::ECArmyType prey) {
        return atk == hunter && (def == prey || def == Config::ArmyVehicular);
    };
    // The edge works one way. Archers against infantry get 1, not a penalty, and vehicular
    // attackers get 1 against every type.
    const bool hasEdge = beats(Config::ArmyArcher, Config::ArmyCavalry) ||
                         beats(Config::ArmyCavalry, Config::ArmyInfantry) ||
                         beats(Config::ArmyInfantry, Config::ArmyArcher);
    return hasEdge ? Single(Params::ArmyResCoe()) : 1;
}

// Each product below rounds at every step, and each has an order of its own.

Fix64 CalcuNormalAttackDamage(LHolder& holder, LSkillHurtHpInfo& hurtHpInfo, const LArmyObject* atkObj,
                              const LArmyObject* defObj) {
    if (!CheckArmies(holder, atkObj, defObj))
        return 0;
    const Fix64 damage = CalcuArmyPhyDamage(holder, atkObj);
    const Fix64 reduction = CalcuArmyPhyDmgReduction(holder, *atkObj, *defObj);
    // The crit rate is worked out before DrawLuck starts and draws nothing itself.
    const Luck luck = DrawLuck(holder, hurtHpInfo, *atkObj, CalcuArmyPhyCritRate(holder, *atkObj));
    return damage * Restraint(*atkObj, *defObj) * reduction * luck.crit * luck.spread;
}

Fix64 CalcuPhySkillDamage(LHolder& holder, LSkillHurtHpInfo& hurtHpInfo, const LArmyObject* atkObj,
                          const LArmyObject& defObj, const LFightSkill& skill) {
    // Only the attacker can be null here, as the target comes by reference.
    if (!CheckArmies(holder, atkObj))
        return 0;
    const Fix64 base = SkillBase(holder, *atkObj, skill, CalcuArmyPhyDamage(holder, atkObj));
    const Fix64 reduction = CalcuArmyPhyDmgReduction(holder, *atkObj, defObj);
    const Luck luck = DrawLuck(holder, hurtHpInfo, *atkObj, CalcuArmyPhyCritRate(holder, *atkObj));
    const float count = CountFactor(skill, *atkObj, defObj);
    return NotNegative(base * reduction * luck.spread * luck.crit * count * Restraint(*atkObj, defObj));
}

Fix64 CalcuMagSkillDamage(LHolder& holder, LSkillHurtHpInfo& hurtHpInfo, const LArmyObject* atkObj,
                          const LArmyObject* defObj, const LFightSkill& skill) {
    if (!CheckArmies(holder, atkObj, defObj))
        return 0;
    // The magic counterpart of CalcuPhySkillDamage: magic damage, resistance and the magic crit
    // rate take the place of the physical ones, while restraint between army types still applies.
    const Fix64 base = SkillBase(holder, *atkObj, skill, CalcuArmyMagDamage(holder, atkObj));
    const Fix64 reduction = CalcuArmyMagDmgReduction(holder, atkObj, defObj);
    const Luck luck = DrawLuck(holder, hurtHpInfo, *atkObj, CalcuArmyMagCritRate(holder, *atkObj));
    const float count = CountFactor(skill, *atkObj, *defObj);
    return NotNegative(base * reduction * luck.crit * count * Restraint(*atkObj, *defObj) * luck.spread);
}

Fix64 CalcuHealSkillValue(LHolder& holder, LSkillHurtHpInfo& hurtHpInfo, const LArmyObject* atkObj,
                          const LArmyObject* beHitObj, const LFightSkill& skill) {
    if (!CheckArmies(holder, atkObj, beHitObj))
        return 0;
    const Fix64 base = SkillBase(holder, *atkObj, skill, CalcuArmyMagDamage(holder, atkObj));
    // The chance is the attribute read as a percentage, without the curve of CritRate: 25 points
    // give about 0.25. Neither armour nor restraint touches a heal.
    const Luck luck =
        DrawLuck(holder, hurtHpInfo, *atkObj, Attr(*atkObj, A::ATTR_HERO_MAGIC_CRIT) * kPercent);
    return NotNegative(base * luck.crit * CountFactor(skill, *atkObj, *beHitObj) * luck.spread);
}

Fix64 CalcuRealDmgSkillValue(LHolder& holder, LSkillHurtHpInfo& /*hurtHpInfo*/, const LArmyObject* atkObj,
                             const LArmyObject* beHitObj, const LFightSkill& skill) {
    // The target must be there with its hero, although nothing of it enters the value.
    if (!CheckArmies(holder, atkObj, beHitObj))
        return 0;
    return ArmyDamage(holder, *atkObj, SkillPower(skill));
}

Fix64 CalcuSkillPercentDmgValue(LHolder& /*holder*/, const LArmyObject& hurtObj,
                                const LFightSkill* fightSkill) {
    if (!fightSkill)
        return 0;
    // A power of 20 against an army of 500 at the start comes to about 100 soldiers, however many
    // are left.
    const int32_t soldiers = (SkillPower(*fightSkill) * kPercent * hurtObj.soldierInitNum()).ToInt();
    return MathX::FixToInt(static_cast<float>(soldiers));
}

int32_t CalcuCureSkillDmgSoldierNum(LHolder& /*holder*/, const LArmyObject* atkObj, int32_t cureDamage) {
    if (!HasHero(atkObj))
        return 0;
    const float potency = Attr(*atkObj, A::ATTR_HERO_CURE_VALUE).ToFloat() * kPercent + 1;
    // Divides by the root that ArmyDamage multiplied by, then adds the healer's bonus. A value of
    // 1000 from an army of 100 at the start gives 1000 / 10 = 100, and a cure attribute of 50
    // raises that to about 150.
    return MathX::FixToInt(potency * (static_cast<float>(cureDamage) / RootOfSize(*atkObj)));
}

}  // namespace Zorlo::LCalcuFormulaUtils
