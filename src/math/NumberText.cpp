/*
 * Both number types go through one formatter, which spells out the non-finite values itself and
 * drops the minus sign from a result that reads as zero.
 */
#include "math/NumberText.h"

#include <fmt/core.h>

#include <cmath>

namespace Zorlo::NumberText {
namespace {

constexpr int32_t kFloatDigits = 7;
constexpr int32_t kDoubleDigits = 15;

std::string Format(fmt::format_string<double&, int32_t&> format, double value, int32_t precision) {
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";

    std::string text = fmt::format(format, value, precision);
    // Judged on the text, not the value, because rounding can produce the zero: -0.04 to one
    // decimal prints as "-0.0" and becomes "0.0".
    const bool readsAsZero = text.find_first_not_of("-0.") == std::string::npos;
    if (readsAsZero && text.starts_with('-'))
        text.erase(0, 1);
    return text;
}

}  // namespace

std::string General(float value) { return Format("{:.{}G}", static_cast<double>(value), kFloatDigits); }

std::string General(double value) { return Format("{:.{}G}", value, kDoubleDigits); }

std::string Fixed(float value, int32_t decimals) {
    return Format("{:.{}f}", static_cast<double>(value), decimals);
}

}  // namespace Zorlo::NumberText
