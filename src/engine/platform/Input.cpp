/*
 * Answers questions about one process-wide frame of input by searching what it holds.
 */
#include "engine/platform/Input.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/base/ProcessWide.h"

namespace Zorlo::Engine {

InputFrame& Input() { return ProcessWide<InputFrame>(); }

float InputFrame::Axis(std::string_view name) const {
    if (name == kMouseX)
        return pointerDelta.x;
    if (name == kMouseY)
        return pointerDelta.y;
    // The match is exact and case-sensitive, so "mouse x" ends up here too.
    throw std::invalid_argument("No input axis is called \"" + std::string(name) + "\"");
}

bool InputFrame::GetKeyDown(KeyCode key) const { return std::ranges::find(keysDown, key) != keysDown.end(); }

}  // namespace Zorlo::Engine
