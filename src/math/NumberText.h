/// Floating-point numbers as text, whatever the locale. Zero never carries a sign, and what is not a
/// finite number reads "NaN", "Infinity" or "-Infinity".
#pragma once

#include <cstdint>
#include <string>

namespace Zorlo::NumberText {

/// At most 7 significant digits and no trailing zeros: "1.5", "0.0001", "1E-05", "1.677722E+07".
std::string General(float value);

/// The same with at most 15 significant digits.
std::string General(double value);

/// Exactly `decimals` digits after the point.
std::string Fixed(float value, int32_t decimals);

}  // namespace Zorlo::NumberText
