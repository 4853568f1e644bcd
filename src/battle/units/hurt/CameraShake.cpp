/*
 * Tests that the battle is displayed and that the skill's row wants its shake at this point, then
 * sends the shake's mode, width and time through the holder as one event.
 */
#include "battle/units/hurt/CameraShake.h"

#include "battle/flow/holders/LHolder.h"
#include "config/proto/Skills.pb.h"
#include "math/XDefine.h"

namespace Zorlo {

void ShakeCameraForSkill(LHolder& holder, const Config::CfgSkill& cfgSkill, Config::ECShakePoint point) {
    const Config::CfgShakeCameraParam& shake = cfgSkill.shakecamera();
    if (!holder.NeedUIDisplay() || shake.shakepoint() != point)
        return;
    const auto args = std::make_shared<GameEventArgs>(ColdEventId::ShakeCamera, shake.shakemode());
    args->SetParam1(XDefine::BATTLE_SHAKE_WIDTH);
    args->SetParam2(shake.time());
    holder.SendEvent(args);
}

}  // namespace Zorlo
