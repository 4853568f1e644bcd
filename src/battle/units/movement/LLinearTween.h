/// A tween at constant speed, as when a unit turns.
#pragma once

#include "battle/units/movement/LBaseTween.h"

namespace Zorlo {

class LLinearTween final : public LBaseTween {
public:
    using LBaseTween::LBaseTween;

    int32_t CalcuateNewValue() override;
};

}  // namespace Zorlo
