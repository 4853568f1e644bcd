/// The skill built-ins that put things on the field for a skill to show or to hit with: bullets, timed
/// effects, the signals that only the view sees, mirrors of heroes, and two vector helpers. Where a bullet
/// starts and where an effect stands are part of a battle's result, so each float step of their offsets is
/// fixed.
#pragma once

#include "script/builtins/BuiltinBinding.h"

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

/// The unit's offset `d` of an attach point, in centimetres in its own frame, turned about the vertical by a
/// yaw in degrees: in metres to 3 decimals, turned in single precision, and back to whole centimetres.
XVector3 TurnByYaw(const XVector3& offset, float yawDegrees);

// Bullets. Both makers leave the bullet unlaunched, and hand every argument after the listed ones to its
// script.

/// For a bullet's own scripts.
ZORLO_BUILTIN(98, GetBulletOwner, LFightObject, none, ());
/// The bullet id, the skill, the attach point, the target and the point aimed at, the start, the speed.
/// Without a start it leaves from the owner's attach point, turned with the owner's very yaw.
ZORLO_BUILTIN(99, CreateBullet, LBulletObject, none,
              (int32_t bulletId, int32_t skillId, Config::ECAttachId attachId,
               const std::shared_ptr<LFightObject>& targetObj, const LRV& targetPos, const LRV& startPos,
               int32_t speed, LRVSpan baseVal));
/// Unlike CreateBullet, the start comes before the point aimed at; then the height of the arc, the speed.
ZORLO_BUILTIN(101, CreateBulletParabola, LBulletObject, none,
              (int32_t bulletId, int32_t skillId, Config::ECAttachId attachIndex,
               const std::shared_ptr<LFightObject>& targetObj, const LRV& startPos, const LRV& targetPos,
               int32_t height, int32_t speed, LRVSpan baseVal));
/// On the owner, which has to be a bullet. A point that is left out counts as the origin.
ZORLO_BUILTIN_OWN(100, SetBulletTarget, LBulletObject, none,
                  (const std::shared_ptr<LFightObject>& targetObj, const LRV& targetPos));
/// A missing bullet is only logged.
ZORLO_BUILTIN_OWN(102, RemoveBullet, Void, none, (const std::shared_ptr<LBulletObject>& bulletObj));
/// The delay counts from the bullet's creation. A missing bullet and a second launch are only logged.
ZORLO_BUILTIN_OWN(103, LaunchBullet, Void, none,
                  (const std::shared_ptr<LBulletObject>& bulletObj, int32_t delayTime = 0));

// Timed effects. Each answers the last effect that it made.

/// The units, the attach point, the effect id, its time. An effect on each living unit, following it; the
/// offset turns with the unit's yaw snapped to one of eight directions. A failure is logged and ends the
/// walk.
ZORLO_BUILTIN(107, PlayEffectOnObj, Object, none,
              (const std::shared_ptr<XTable<LFightObject>>& targetSelector, Config::ECAttachId attachIndex,
               int32_t effectId, int32_t timeoutMS));
/// The point, the effect id, its time, and for the view alone the skill and the yaw in degrees.
ZORLO_BUILTIN_OWN(108, PlayEffectOnPos, Object, none,
                  (const XVector3& effectPos, int32_t effectId, int32_t timeoutMS = 0, int32_t skillID = 0,
                   int32_t degree = 0));
/// At the area's origin.
ZORLO_BUILTIN_OWN(109, PlayEffectOnScope, Object, none,
                  (const std::shared_ptr<LFightScope>& scope, int32_t effectId, int32_t timeoutMS));
/// An effect that has gone already is reported, and the tag goes on.
ZORLO_BUILTIN_OWN(113, RemoveEffect, Void, none, (const std::shared_ptr<LEffectObject>& effect));

// Signals to the view. A battle without a view ignores them; a view that lacks the unit is an error.

/// 1 draws the tower's attack line to the target, 0 takes it away, and any other flag does nothing.
ZORLO_BUILTIN(114, IsActiveTowerAtkLine, Void, none,
              (int32_t flag, const std::shared_ptr<LFightObject>& srcObj,
               const std::shared_ptr<LFightObject>& targetObj));
/// Flag 1 shows the part of the unit's model, any other hides it.
ZORLO_BUILTIN_OWN(115, IsActiveModelPart, Void, none,
                  (int32_t flag, const ScriptText& partName, const std::shared_ptr<LFightObject>& srcObj));
/// The owner's animation state by name, its speed, and the seconds of the blend into it.
ZORLO_BUILTIN(117, PlayMotion, Void, none, (const ScriptText& statename, float speed, float fade));
/// Does nothing with a position, and refuses the undefined one.
ZORLO_BUILTIN_OWN(110, FlashToUiPos, Void, none, (const XVector3& pos));

// Mirrors.

/// A copy of the hero with an army of its own, as many soldiers as the hero has now, for that long.
ZORLO_BUILTIN(118, CreateHeroMirror, LFightObject, none,
              (const std::shared_ptr<LFightObject>& srcObj, int32_t survivalTimeMS));

// Vectors, in whole centimetres.

/// Each sum wraps at 32 bits.
ZORLO_BUILTIN(172, VectorPlus, XVector3, none, (const XVector3& pos, int32_t x, int32_t y, int32_t z));
ZORLO_BUILTIN(173, CreateVector, XVector3, none, (int32_t x, int32_t y, int32_t z));

}  // namespace Zorlo::LScriptHldSkill
