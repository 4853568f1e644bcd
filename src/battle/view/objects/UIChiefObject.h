/// The view of a side's chief: a hero view whose unit type shows no bar, plays no animation and does not
/// sink; its hit on the local player's side flashes the screen.
#pragma once

#include "battle/view/objects/UIHeroObject.h"

namespace Zorlo {

class UIChiefObject : public UIHeroObject {
public:
    using UIHeroObject::UIHeroObject;

    /// The hero's hit effect, and for the local player's own chief the screen's flash.
    void PlayBehurtEffect(const std::string& hurtEffectName) override;
};

}  // namespace Zorlo
