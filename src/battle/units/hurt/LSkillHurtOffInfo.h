/// How one target is knocked away.
#pragma once

#include "battle/units/hurt/LSkillHurtInfo.h"
#include "battle/units/movement/LDirectionType.h"
#include "battle/units/movement/LSpeedType.h"
#include "battle/units/objects/LDeployType.h"
#include "math/XVector3.h"

namespace Zorlo {

class LHolder;

class LSkillHurtOffInfo final : public LSkillHurtInfo {
public:
    LDirectionType dirType = LDirectionType::FORWARD;
    LSpeedType speedType = LSpeedType::UNIFORM;
    int32_t speed = 0;  ///< Centimetres a second.
    int32_t maxTimeMS = 0;

    XVector3 GetTargetPos() const { return m_targetPos; }
    /// Takes the nearest place to `value` where such a unit can be.
    void SetTargetPos(LHolder& holder, LDeployType deployType, XVector3 value);

private:
    XVector3 m_targetPos;
};

}  // namespace Zorlo
