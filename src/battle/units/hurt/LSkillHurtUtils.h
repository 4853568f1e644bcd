/// What a skill does to its targets: it takes or heals soldiers, or knocks the target away. A hit draws for
/// the dodge, the crit and the spread, in that order. Scripts run inside it, and may kill either side.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/core/pools/ScriptPool.h"

namespace Zorlo {

class LArmyObject;
class LFightObject;
class LFightSkill;
class LHolder;
class LSkillHurtBatchInfo;
class LSkillHurtHpInfo;
class LSkillHurtOffInfo;
namespace Config {
class CfgSoldierAffect;
}
enum class FlyTextEffect : int32_t;
enum class FlyTextType : int32_t;
enum class LDirectionType : int32_t;
enum class LSpeedType : int32_t;

namespace LSkillHurtUtils {

/// Taken by value, since the scripts that a hit runs may change the list that it came from. A hit's list is
/// made in the holder's pool (see Hittable in the built-ins).
using Targets =
    std::vector<std::shared_ptr<LFightObject>, ScriptPool::Allocator<std::shared_ptr<LFightObject>>>;

/// As a damage type, the skill's own; as a percentage, the whole hit. Any negative number does the same.
inline constexpr int32_t kAsConfigured = -1;

// Hits: LSkillHurtUtils.cpp.

/// Only a hero hurts, itself or through a bullet, and only hero objects are hurt. Any other unit ends the
/// call there with null, and the hits made so far stay.
std::shared_ptr<LSkillHurtBatchInfo> SkillHurtHp(LHolder& holder, LFightObject& srcObj, Targets targetObjList,
                                                 int32_t skillID, int32_t damageType, int32_t percent);
/// One whole hit: CalcuDodge, CalcuDamage, OnSkillHurtHp.
std::shared_ptr<LSkillHurtHpInfo> DoSingleHurtHpEX(LHolder& holder, LFightObject& srcObj,
                                                   LFightObject& targetObj, int32_t skillId,
                                                   int32_t skilllevel, int32_t damageType,
                                                   const LFightSkill& fightSkill, int32_t percent);
/// A hit that is not dodged gives the target the skill's buffs, before its damage is worked out.
void CalcuDodge(LHolder& holder, LSkillHurtHpInfo& hurtHpInfo, LFightObject& atkObj, LFightObject& hurtObj,
                const LFightSkill& fightSkill);
void TryApplySkillBuffOnHurt(LHolder& holder, LSkillHurtHpInfo& hurtHpInfo, LFightObject& srcObj,
                             LFightObject& targetObj, const LFightSkill& fightSkill);
/// Fills in the record's type and its number of soldiers.
void CalcuDamage(LHolder& holder, const LArmyObject* atkObj, const LArmyObject* hurtedObj,
                 LSkillHurtHpInfo& hurtHpInfo, const LFightSkill& fightSkill, int32_t damageType,
                 int32_t percent);
void OnTargetKilled(LHolder& holder, LFightObject& srcObj, LFightObject& targetObj);

/// Whether a bullet that is now fired will kill. Without an attacker no shield is asked.
bool WillDeathBySkillHurtHp(LFightObject* srcObj, LFightObject& hurtedObj, int32_t skillID, int32_t skillLv,
                            int32_t index);
/// The rough value that WillDeathBySkillHurtHp goes by.
void _CalcuHurtHp(const LFightObject* fromObj, const LFightObject& targetObj, LSkillHurtHpInfo& hurtHpInfo,
                  int32_t index);

/// Lands a filled record: shields, script events, immunities, the army's loss and what follows from it. Does
/// nothing unless both units live and the target has an army. In LandingHit.cpp.
void OnSkillHurtHp(LHolder& holder, LFightObject* atkHeroObj, LFightObject* hurtHeroObj,
                   LSkillHurtHpInfo& hurtHpInfo, int32_t skillId, bool playBehitEffect);

// Knocking away: LSkillHurtUtilsKnocks.cpp. Speeds are centimetres a second, times milliseconds.

std::shared_ptr<LSkillHurtBatchInfo> SkillHurtOff(LHolder& holder, LFightObject* srcObj,
                                                  Targets targetObjList, LDirectionType dirType,
                                                  LSpeedType speedType, int32_t speed, int32_t maxTime);
/// FORWARD, UPWARD or UPDOWN; another direction is logged. FORWARD without a source throws NullError.
std::shared_ptr<LSkillHurtOffInfo> DoSingleHurtOff(LHolder& holder, LFightObject* srcObj,
                                                   LFightObject& targetObj, LDirectionType dirType,
                                                   LSpeedType speedType, int32_t speed, int32_t maxTime);
/// Whether the target flies.
bool OnSkillHurtOff(LFightObject& hurtedObj, const LFightObject* fromObj,
                    const LSkillHurtOffInfo& hurtOffInfo);
/// The knock that comes with a hit, by the skill row's HurtOffEffect.
void KnockByHit(LFightObject& target, const LFightObject& attacker, const Config::CfgSoldierAffect& affect);

// Texts that rise from a unit of the displayed battle: LSkillHurtUtilsTexts.cpp.

void PopHurtNum(LHolder& holder, LFightObject& fightObj, int32_t realHpHurtVal, FlyTextType flyType,
                bool isSelf);
/// For a buff that the unit is immune to.
void PopAffectText(LHolder& holder, LFightObject& fightObj);
void PopBuffAffectText(LHolder& holder, LFightObject& fightObject, int32_t buffId, int32_t iconId,
                       FlyTextEffect effectType);

}  // namespace LSkillHurtUtils

}  // namespace Zorlo
