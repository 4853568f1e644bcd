/*
 * Reads a value by writing it as text and parsing that.
 */
#include "math/Int128Converter.h"

#include "math/NumberText.h"

namespace Zorlo {
namespace {

/// Empty for a value whose text could not be a number.
std::string TextOf(const std::any& value) {
    if (const auto* text = std::any_cast<std::string>(&value))
        return *text;
    // A character stands for its digit: '7' gives 7, not its code 55.
    if (const auto* character = std::any_cast<char>(&value))
        return {*character};
    if (const auto* number = std::any_cast<float>(&value))
        return NumberText::General(*number);
    if (const auto* number = std::any_cast<double>(&value))
        return NumberText::General(*number);
    // TryFromAny would accept both of these as numbers, so they are turned away before it.
    if (value.type() == typeid(bool) || value.type() == typeid(Int128::ByteForm))
        return {};
    const auto whole = Int128::TryFromAny(value);
    return whole ? whole->ToString() : std::string();
}

}  // namespace

Int128 Int128Converter::ConvertFrom(const std::any& value) {
    // Hexadecimal text that is too long still throws from TryParse.
    return Int128::TryParse(TextOf(value)).value_or(Int128::Zero);
}

}  // namespace Zorlo
