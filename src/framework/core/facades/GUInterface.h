/// The presentation's facade.
#pragma once

#include <string>
#include <string_view>

namespace Zorlo::GUInterface {

/// The asset path that a short name stands for, whatever its case. Any other name comes back unchanged.
std::string GetCacheTemplate(std::string_view key);

}  // namespace Zorlo::GUInterface
