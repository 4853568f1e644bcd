/// The built-ins with which skill, buff and bullet scripts work on skills: a unit's skills and their queue,
/// the times and phases of a cast, the areas that a skill reaches, and the hits that it lands. Unless a
/// built-in says otherwise, the call's owner is the unit whose skills it reads, and an owner that is no
/// fight object ends the call as an error.
#pragma once

#include "script/builtins/BuiltinBinding.h"
#include "script/builtins/ScriptUnits.h"

namespace Zorlo {
class LBuff;
class LFightObject;
class LFightScope;
class LFightSkill;
template <class T>
class XTable;
enum class LBattleSide : int32_t;
enum class LDirectionType : int32_t;
enum class LFightSkillPhase : int32_t;
enum class LSkillIndex : int32_t;
enum class LSpeedType : int32_t;
}  // namespace Zorlo

namespace Zorlo::LScriptHldSkill {

/// Where the table of built-ins finds this library's.
inline constexpr BuiltinLibrary kLibrary = BuiltinLibrary::Skill;

using UnitRef = std::shared_ptr<LFightObject>;
using UnitsRef = std::shared_ptr<XTable<LFightObject>>;
using BuffRef = std::shared_ptr<LBuff>;
using ScopeRef = std::shared_ptr<LFightScope>;

/// What the built-ins say of an owner that is no fight object, and of one that is no hero where they need
/// one. The interpreter turns the message into the call's error.
inline constexpr OwnerComplaint kNoFightOwner = "The owner of a skill's built-in is no fight object.";
inline constexpr OwnerComplaint kNoHeroOwner = "The owner of a hero's built-in is no hero.";

/// The owning fight object's skill of that id. When it has none, the call's error is `complaint` followed by
/// the id, and the answer is null.
std::shared_ptr<LFightSkill> OwnerSkill(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                                        LScriptExecResult& rc, int32_t skillId, std::string_view complaint);

// A unit's skills: LScriptHldSkillStates.cpp. An id that the unit lacks stands for its first skill.

/// By the position in the unit's list, which is not always the slot; 0 past its end.
ZORLO_BUILTIN_OWN(64, GetSkillIdByIndex, Int, sameFuncName, (LSkillIndex skillIndex));
ZORLO_BUILTIN_CHECKED(65, GetSkillIndexById, LSkillIndex, sameFuncName, 1, (int32_t skillId));
/// These two and those below that name a hero need one as the owner. This one moves the queue on.
ZORLO_BUILTIN(69, GetSkillIdByQueue, Int, none, ());
ZORLO_BUILTIN(71, GetCurQueueSkillId, Int, none, ());
/// Id 0 is locked, and is reported, though the call goes on.
ZORLO_BUILTIN_CHECKED(70, CheckSkillIsLockById, Bool, none, 1, (int32_t skillId));
ZORLO_BUILTIN_OWN(72, GetBuffIdByBuff, Int, none, (const BuffRef& buff));
/// Casts every unlocked passive skill of the hero on itself.
ZORLO_BUILTIN(73, ApplyAllPassiveSkill, Bool, none, ());
/// Without a hero or a skill it only logs, and leaves no state, which ends the tag.
ZORLO_BUILTIN_CHECKED(74, GetSkillLevelBySkillId, Int, none, 1, (int32_t skillId));
ZORLO_BUILTIN(95, IsSkillAvail, Bool, sameFuncName, (int32_t skillId));
/// The factor by which the unit's casts are slower than configured.
ZORLO_BUILTIN(75, GetAtkSpeed, Double, none, ());
/// The army types that the skill's row may pick, whoever asks.
ZORLO_BUILTIN_OWN(76, GetSkillArmyType, Table, none, (int32_t skillId));

// A cast's times and phases: LScriptHldSkillPhases.cpp. Times are milliseconds.

ZORLO_BUILTIN_CHECKED(90, GetSkillCdTime, Int, none, 1, (int32_t skillId));
/// The three phases as configured.
ZORLO_BUILTIN_CHECKED(93, GetSkillTime, Int, none, 1, (int32_t skillId));
/// How long the phase's timer waits.
ZORLO_BUILTIN_CHECKED(92, GetSkillPhaseTime, Int, none, 2, (int32_t skillId, LFightSkillPhase phase));
/// The most targets that the skill picks.
ZORLO_BUILTIN_CHECKED(94, GetSkillHurtNumber, Int, none, 1, (int32_t skillId));
/// The skill id, the cast's key and the phase that is over.
ZORLO_BUILTIN_CHECKED(91, SkillPhaseEnd, Void, none, 3,
                      (int32_t skillId, int32_t skillItemKey, LFightSkillPhase phase));
/// The skill id, the cast's key and a time-out: runs the cast's phases, and waits until they are over or,
/// for a time-out above 0, until it runs out. A cast that is not found is logged, and nothing waits.
ZORLO_BUILTIN(96, StartSkillPhase, IEnumerator, taskWait,
              (int32_t skillId, int32_t skillItemKey, int32_t timeoutMS));

// Areas, in centimetres: LScriptHldSkillScopes.cpp.

/// The area of the skill's target row, where the owner faces. XVector3::undefined places it on the owner,
/// which lets the row's ScopePosZ move a band ahead of it. Works for a dead owner too.
ZORLO_BUILTIN_OWN(66, GetSkillAttackScope, LFightScope, deathAvailable,
                  (int32_t skillId, const XVector3& startPos = XVector3::undefined));
/// How far the skill reaches from the owner: a band, or the whole field for a skill that is released.
ZORLO_BUILTIN_OWN(67, GetSkillCasterScope, LFightScope, none, (int32_t skillId));
/// The same by the skill's slot, after the shape of its target row: a band, the whole field or a circle.
ZORLO_BUILTIN(68, GetSkillCasterScopeByIndex, LFightScope, none, (LSkillIndex skillIndex));
/// Part nPart, from 1, of a rectangle cut into nCount along its height. Any other shape gives an area that
/// holds nobody.
ZORLO_BUILTIN_OWN(97, GetPartOfScope, LFightScope, none,
                  (const ScopeRef& scope, int32_t nPart, int32_t nCount));

// Hits and knocks: LScriptHldSkillHurts.cpp.

/// The targets, the skill id, the damage type and the percentage, each of the last two -1 as configured.
/// A skill that interrupts itself and finds nobody to hurt ends the whole script instead.
ZORLO_BUILTIN_OWN(104, SkillHurtHp, Void, none,
                  (const UnitsRef& targetSelector, int32_t skillId, int32_t damageType = -1,
                   int32_t percent = -1));
/// The target, the skill id, the soldiers, the damage type and whether it is splash from another hit.
ZORLO_BUILTIN(105, SkillHurtHpConstantValue, Void, none,
              (const UnitRef& targetObj, int32_t skillId, int32_t number, int32_t type = 0,
               bool bCleave = false));
/// The same from the unit that gave the buff, without the hit's effect and not as splash.
ZORLO_BUILTIN_OWN(111, BuffHurtHpConstantValue, Void, none,
                  (const BuffRef& buff, const UnitRef& targetObj, int32_t skillId, int32_t number,
                   int32_t type = 0));
/// The targets, the skill id and the damage type, 0 as configured: each loses a share of the soldiers it
/// began with.
ZORLO_BUILTIN(112, SkillHurtHpPercent, Void, none,
              (const UnitsRef& targetSelector, int32_t skillId, int32_t type = 0));
/// Throws the targets away; the answer is what became of each.
ZORLO_BUILTIN(106, SkillHurtOff, Void, none,
              (const UnitsRef& targetSelector, LDirectionType dirType, LSpeedType movePattern, int32_t speed,
               int32_t maxTime));

// Heroes: LScriptHldSkillStates.cpp.

/// The side, the hero's unit id and a chance in percent. The first such hero that lives draws once from the
/// battle, whatever comes of it.
ZORLO_BUILTIN(116, HeroUseBigSkillIfCan, Void, none,
              (LBattleSide battleSide, int32_t heroId, int32_t random));

}  // namespace Zorlo::LScriptHldSkill
