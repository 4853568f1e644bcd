/*
 * Turns an offset with a quaternion built from the yaw alone, the other two angles being 0.
 */
#include "script/builtins/LScriptHldSkillEffects.h"

#include "math/XFQuaternion.h"

namespace Zorlo::LScriptHldSkill {

XVector3 TurnByYaw(const XVector3& offset, float yawDegrees) {
    const Float3 turned = XFQuaternion::Euler(0, yawDegrees, 0) * offset.ToEngineVector3();
    return XVector3::CreateXVector3(turned);
}

}  // namespace Zorlo::LScriptHldSkill
