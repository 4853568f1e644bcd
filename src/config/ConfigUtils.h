/// The members of XUtils that read the config tables.
#pragma once

#include <cstdint>
#include <string>

namespace Zorlo::XUtils {

/// The cool-down of the skill's first level in seconds, with a decimal unless that would be 0. Throws
/// std::out_of_range without such a row.
std::string GetAtkSpeedText(int32_t skillGeneral);

/// The price in diamonds of skipping `time` seconds. Throws std::out_of_range when there are no prices.
int32_t TimeToDiamond(int64_t time);

}  // namespace Zorlo::XUtils
