/// The built-ins with which skill, buff and bullet scripts work on skills: a unit's skills and their queue,
/// the times and phases of a cast, the areas that a skill reaches, and the hits that it lands. Unless a
/// built-in says otherwise, the call's owner is the unit whose skills it reads, and an owner that is no
/// fight object ends the call as an error.
#pragma once

#include "script/builtins/BuiltinBinding.h"
#include "script/builtins/ScriptUnits.h"
#include "script/builtins/ScriptWorker.h"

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

BuiltinBindings Bindings();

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

ScriptHandler Handle_GetSkillIdByIndex, Handle_GetSkillIndexById, Handle_GetSkillIdByQueue,
    Handle_GetCurQueueSkillId, Handle_CheckSkillIsLockById, Handle_GetBuffIdByBuff,
    Handle_ApplyAllPassiveSkill, Handle_GetSkillLevelBySkillId, Handle_IsSkillAvail, Handle_GetAtkSpeed,
    Handle_GetSkillArmyType;

/// By the position in the unit's list, which is not always the slot; 0 past its end.
ScriptWorker<LSkillIndex> Handle_GetSkillIdByIndex_Real;
ScriptWorker<int32_t> Handle_GetSkillIndexById_Real;
/// These two and those below that name a hero need one as the owner. This one moves the queue on.
ScriptWorker<> Handle_GetSkillIdByQueue_Real;
ScriptWorker<> Handle_GetCurQueueSkillId_Real;
/// Id 0 is locked, and is reported, though the call goes on.
ScriptWorker<int32_t> Handle_CheckSkillIsLockById_Real;
ScriptWorker<const BuffRef&> Handle_GetBuffIdByBuff_Real;
/// Casts every unlocked passive skill of the hero on itself.
ScriptWorker<> Handle_ApplyAllPassiveSkill_Real;
/// Without a hero or a skill it only logs, and leaves no state, which ends the tag.
ScriptWorker<int32_t> Handle_GetSkillLevelBySkillId_Real;
ScriptWorker<int32_t> Handle_IsSkillAvail_Real;
/// The factor by which the unit's casts are slower than configured.
ScriptWorker<> Handle_GetAtkSpeed_Real;
/// The army types that the skill's row may pick, whoever asks.
ScriptWorker<int32_t> Handle_GetSkillArmyType_Real;

// A cast's times and phases: LScriptHldSkillPhases.cpp. Times are milliseconds.

ScriptHandler Handle_GetSkillCdTime, Handle_GetSkillTime, Handle_GetSkillPhaseTime, Handle_GetSkillHurtNumber,
    Handle_SkillPhaseEnd, Handle_StartSkillPhase;

ScriptWorker<int32_t> Handle_GetSkillCdTime_Real;
/// The three phases as configured.
ScriptWorker<int32_t> Handle_GetSkillTime_Real;
/// How long the phase's timer waits.
ScriptWorker<int32_t, LFightSkillPhase> Handle_GetSkillPhaseTime_Real;
/// The most targets that the skill picks.
ScriptWorker<int32_t> Handle_GetSkillHurtNumber_Real;
/// The skill id, the cast's key and the phase that is over.
ScriptWorker<int32_t, int32_t, LFightSkillPhase> Handle_SkillPhaseEnd_Real;
/// The skill id, the cast's key and a time-out: runs the cast's phases, and waits until they are over or,
/// for a time-out above 0, until it runs out. A cast that is not found is logged, and nothing waits.
ScriptWorker<int32_t, int32_t, int32_t> Handle_StartSkillPhase_Real;

// Areas, in centimetres: LScriptHldSkillScopes.cpp.

ScriptHandler Handle_GetSkillAttackScope, Handle_GetSkillCasterScope, Handle_GetSkillCasterScopeByIndex,
    Handle_GetPartOfScope;

/// The area of the skill's target row, where the owner faces. XVector3::undefined places it on the owner,
/// which lets the row's ScopePosZ move a band ahead of it. Works for a dead owner too.
ScriptWorker<int32_t, const XVector3&> Handle_GetSkillAttackScope_Real;
/// How far the skill reaches from the owner: a band, or the whole field for a skill that is released.
ScriptWorker<int32_t> Handle_GetSkillCasterScope_Real;
/// The same by the skill's slot, after the shape of its target row: a band, the whole field or a circle.
ScriptWorker<LSkillIndex> Handle_GetSkillCasterScopeByIndex_Real;
/// Part nPart, from 1, of a rectangle cut into nCount along its height. Any other shape gives an area that
/// holds nobody.
ScriptWorker<const ScopeRef&, int32_t, int32_t> Handle_GetPartOfScope_Real;

// Hits and knocks: LScriptHldSkillHurts.cpp.

ScriptHandler Handle_SkillHurtHp, Handle_SkillHurtHpConstantValue, Handle_BuffHurtHpConstantValue,
    Handle_SkillHurtHpPercent, Handle_SkillHurtOff;

/// The targets, the skill id, the damage type and the percentage, each of the last two -1 as configured.
/// A skill that interrupts itself and finds nobody to hurt ends the whole script instead.
ScriptWorker<const UnitsRef&, int32_t, int32_t, int32_t> Handle_SkillHurtHp_Real;
/// The target, the skill id, the soldiers, the damage type and whether it is splash from another hit.
ScriptWorker<const UnitRef&, int32_t, int32_t, int32_t, bool> Handle_SkillHurtHpConstantValue_Real;
/// The same from the unit that gave the buff, without the hit's effect and not as splash.
ScriptWorker<const BuffRef&, const UnitRef&, int32_t, int32_t, int32_t> Handle_BuffHurtHpConstantValue_Real;
/// The targets, the skill id and the damage type, 0 as configured: each loses a share of the soldiers it
/// began with.
ScriptWorker<const UnitsRef&, int32_t, int32_t> Handle_SkillHurtHpPercent_Real;
/// Throws the targets away; the answer is what became of each.
ScriptWorker<const UnitsRef&, LDirectionType, LSpeedType, int32_t, int32_t> Handle_SkillHurtOff_Real;

// Heroes: LScriptHldSkillStates.cpp.

ScriptHandler Handle_HeroUseBigSkillIfCan;

/// The side, the hero's unit id and a chance in percent. The first such hero that lives draws once from the
/// battle, whatever comes of it.
ScriptWorker<LBattleSide, int32_t, int32_t> Handle_HeroUseBigSkillIfCan_Real;

}  // namespace Zorlo::LScriptHldSkill
