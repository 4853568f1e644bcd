#include "script/builtins/LScriptHldSkillEffects.h"

#include "math/XFQuaternion.h"

namespace Zorlo::LScriptHldSkill {

BuiltinBindings EffectBindings() {
    return {ZORLO_BIND(GetBulletOwner),       ZORLO_BIND(CreateBullet),    ZORLO_BIND(SetBulletTarget),
            ZORLO_BIND(CreateBulletParabola), ZORLO_BIND(RemoveBullet),    ZORLO_BIND(LaunchBullet),
            ZORLO_BIND(PlayEffectOnObj),      ZORLO_BIND(PlayEffectOnPos), ZORLO_BIND(PlayEffectOnScope),
            ZORLO_BIND(FlashToUiPos),         ZORLO_BIND(RemoveEffect),    ZORLO_BIND(IsActiveTowerAtkLine),
            ZORLO_BIND(IsActiveModelPart),    ZORLO_BIND(PlayMotion),      ZORLO_BIND(CreateHeroMirror),
            ZORLO_BIND(VectorPlus),           ZORLO_BIND(CreateVector)};
}

XVector3 TurnByYaw(const XVector3& offset, float yawDegrees) {
    const Float3 turned = XFQuaternion::Euler(0, yawDegrees, 0) * offset.ToEngineVector3();
    return XVector3::CreateXVector3(turned);
}

}  // namespace Zorlo::LScriptHldSkill
