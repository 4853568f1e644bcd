/// How the core reaches the words of the interface, whose table lives in a higher layer.
#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Delegate.h"

namespace Zorlo::XUtils {

/// Gives the interface text with an id. The application sets it; until then whatever needs a word throws
/// NullError.
Delegate<std::string(int32_t)>& UITextSource();

/// The interface keeps one such text for each type of unit.
std::string GetRestraintText(int32_t unitType);

}  // namespace Zorlo::XUtils
