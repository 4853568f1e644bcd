/// A graphic that draws nothing and still takes the pointer over its rectangle: an invisible button's face.
#pragma once

#include "engine/ui/Graphic.h"

namespace Zorlo {

struct EmptyRaycast final : Engine::Graphic {};

}  // namespace Zorlo
