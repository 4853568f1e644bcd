#include "script/builtins/LScriptHldSkillEffects.h"

#include "math/XFQuaternion.h"

namespace Zorlo::LScriptHldSkill {

BuiltinBindings EffectBindings() {
    return {ZORLO_BUILTIN(GetBulletOwner),    ZORLO_BUILTIN(CreateBullet),
            ZORLO_BUILTIN(SetBulletTarget),   ZORLO_BUILTIN(CreateBulletParabola),
            ZORLO_BUILTIN(RemoveBullet),      ZORLO_BUILTIN(LaunchBullet),
            ZORLO_BUILTIN(PlayEffectOnObj),   ZORLO_BUILTIN(PlayEffectOnPos),
            ZORLO_BUILTIN(PlayEffectOnScope), ZORLO_BUILTIN(FlashToUiPos),
            ZORLO_BUILTIN(RemoveEffect),      ZORLO_BUILTIN(IsActiveTowerAtkLine),
            ZORLO_BUILTIN(IsActiveModelPart), ZORLO_BUILTIN(PlayMotion),
            ZORLO_BUILTIN(CreateHeroMirror),  ZORLO_BUILTIN(VectorPlus),
            ZORLO_BUILTIN(CreateVector)};
}

XVector3 TurnByYaw(const XVector3& offset, float yawDegrees) {
    const Float3 turned = XFQuaternion::Euler(0, yawDegrees, 0) * offset.ToEngineVector3();
    return XVector3::CreateXVector3(turned);
}

}  // namespace Zorlo::LScriptHldSkill
