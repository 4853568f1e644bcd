/// Marks the scene object that hears. The device mixes every source for it alone, so there is one at a time:
/// the sound manager's object carries it.
#pragma once

#include "engine/scene/Component.h"

namespace Zorlo::Engine {

class AudioListener final : public Component {};

}  // namespace Zorlo::Engine
