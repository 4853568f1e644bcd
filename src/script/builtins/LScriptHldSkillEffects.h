/// The skill built-ins that put things on the field for a skill to show or to hit with: bullets, timed
/// effects, the signals that only the view sees, mirrors of heroes, and two vector helpers. Where a bullet
/// starts and where an effect stands are part of a battle's result, so each float step of their offsets is
/// fixed.
#pragma once

#include "script/builtins/BuiltinBinding.h"
#include "script/builtins/ScriptWorker.h"

namespace Zorlo {
class LBulletObject;
class LEffectObject;
class LFightObject;
class LFightScope;
template <class T>
class XTable;
namespace Config {
enum ECAttachId : int;
}
}  // namespace Zorlo

namespace Zorlo::LScriptHldSkill {

BuiltinBindings EffectBindings();

/// The unit's offset `d` of an attach point, in centimetres in its own frame, turned about the vertical by a
/// yaw in degrees: in metres to 3 decimals, turned in single precision, and back to whole centimetres.
XVector3 TurnByYaw(const XVector3& offset, float yawDegrees);

// Bullets. Both makers leave the bullet unlaunched, and hand every argument after the listed ones to its
// script.

ScriptHandler Handle_GetBulletOwner, Handle_CreateBullet, Handle_SetBulletTarget, Handle_CreateBulletParabola,
    Handle_RemoveBullet, Handle_LaunchBullet;

/// For a bullet's own scripts.
ScriptWorker<> Handle_GetBulletOwner_Real;
/// The bullet id, the skill, the attach point, the target and the point aimed at, the start, the speed.
/// Without a start it leaves from the owner's attach point, turned with the owner's very yaw.
ScriptWorker<int32_t, int32_t, Config::ECAttachId, const std::shared_ptr<LFightObject>&, const LRV&,
             const LRV&, int32_t, LRVSpan>
    Handle_CreateBullet_Real;
/// Unlike CreateBullet, the start comes before the point aimed at; then the height of the arc, the speed.
ScriptWorker<int32_t, int32_t, Config::ECAttachId, const std::shared_ptr<LFightObject>&, const LRV&,
             const LRV&, int32_t, int32_t, LRVSpan>
    Handle_CreateBulletParabola_Real;
/// On the owner, which has to be a bullet. A point that is left out counts as the origin.
ScriptWorker<const std::shared_ptr<LFightObject>&, const LRV&> Handle_SetBulletTarget_Real;
/// A missing bullet is only logged.
ScriptWorker<const std::shared_ptr<LBulletObject>&> Handle_RemoveBullet_Real;
/// The delay counts from the bullet's creation. A missing bullet and a second launch are only logged.
ScriptWorker<const std::shared_ptr<LBulletObject>&, int32_t> Handle_LaunchBullet_Real;

// Timed effects. Each answers the last effect that it made.

ScriptHandler Handle_PlayEffectOnObj, Handle_PlayEffectOnPos, Handle_PlayEffectOnScope, Handle_RemoveEffect;

/// The units, the attach point, the effect id, its time. An effect on each living unit, following it; the
/// offset turns with the unit's yaw snapped to one of eight directions. A failure is logged and ends the
/// walk.
ScriptWorker<const std::shared_ptr<XTable<LFightObject>>&, Config::ECAttachId, int32_t, int32_t>
    Handle_PlayEffectOnObj_Real;
/// The point, the effect id, its time, and for the view alone the skill and the yaw in degrees.
ScriptWorker<const XVector3&, int32_t, int32_t, int32_t, int32_t> Handle_PlayEffectOnPos_Real;
/// At the area's origin.
ScriptWorker<const std::shared_ptr<LFightScope>&, int32_t, int32_t> Handle_PlayEffectOnScope_Real;
/// An effect that has gone already is reported, and the tag goes on.
ScriptWorker<const std::shared_ptr<LEffectObject>&> Handle_RemoveEffect_Real;

// Signals to the view. A battle without a view ignores them; a view that lacks the unit is an error.

ScriptHandler Handle_IsActiveTowerAtkLine, Handle_IsActiveModelPart, Handle_PlayMotion, Handle_FlashToUiPos;

/// 1 draws the tower's attack line to the target, 0 takes it away, and any other flag does nothing.
ScriptWorker<int32_t, const std::shared_ptr<LFightObject>&, const std::shared_ptr<LFightObject>&>
    Handle_IsActiveTowerAtkLine_Real;
/// Flag 1 shows the part of the unit's model, any other hides it.
ScriptWorker<int32_t, const ScriptText&, const std::shared_ptr<LFightObject>&> Handle_IsActiveModelPart_Real;
/// The owner's animation state by name, its speed, and the seconds of the blend into it.
ScriptWorker<const ScriptText&, float, float> Handle_PlayMotion_Real;
/// Does nothing with a position, and refuses the undefined one.
ScriptWorker<const XVector3&> Handle_FlashToUiPos_Real;

// Mirrors.

ScriptHandler Handle_CreateHeroMirror;

/// A copy of the hero with an army of its own, as many soldiers as the hero has now, for that long.
ScriptWorker<const std::shared_ptr<LFightObject>&, int32_t> Handle_CreateHeroMirror_Real;

// Vectors, in whole centimetres.

ScriptHandler Handle_VectorPlus, Handle_CreateVector;

/// Each sum wraps at 32 bits.
ScriptWorker<const XVector3&, int32_t, int32_t, int32_t> Handle_VectorPlus_Real;
ScriptWorker<int32_t, int32_t, int32_t> Handle_CreateVector_Real;

}  // namespace Zorlo::LScriptHldSkill
