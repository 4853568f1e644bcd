/// One named movement, such as a walk or a blow.
#pragma once

#include "engine/resources/Asset.h"

namespace Zorlo::Engine {

struct AnimationClip final : Asset {};

}  // namespace Zorlo::Engine
