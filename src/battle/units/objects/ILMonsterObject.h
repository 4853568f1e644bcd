/// What the views and the hot-update layer may read of a monster, a tower or a camp.
#pragma once

#include "battle/units/objects/ILFightObject.h"

namespace Zorlo {

class ILMonsterObject : public virtual ILFightObject {};

}  // namespace Zorlo
