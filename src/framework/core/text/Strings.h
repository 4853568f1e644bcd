/// Everyday operations on UTF-8 text that the standard library lacks. A returned view points into the
/// argument.
#pragma once

#include <charconv>
#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/LetterCase.h"

namespace Zorlo::Strings {

/// Without the Unicode white space at its ends.
std::string_view Trim(std::string_view text);
std::string_view Trim(std::string_view text, char unwanted);
std::string_view TrimEnd(std::string_view text, char unwanted);

/// Left to right, and never within what was put in. An empty `from` changes nothing.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

/// Empty pieces included, so there is always at least one.
std::vector<std::string_view> Split(std::string_view text, char separator);

/// Decimal digits with an optional sign and white space around them. Empty for anything else, and for a
/// number that does not fit.
template <std::integral Int>
std::optional<Int> ParseInteger(std::string_view text) {
    text = Trim(text);
    if (text.starts_with('+') && !text.starts_with("+-"))
        text.remove_prefix(1);
    Int value{};
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

}  // namespace Zorlo::Strings
