#include "engine/platform/Input.h"

#include "engine/base/ProcessWide.h"

namespace Zorlo::Engine {

InputFrame& Input() { return ProcessWide<InputFrame>(); }

}  // namespace Zorlo::Engine
