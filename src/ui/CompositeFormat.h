/// Composite formatting of the language texts: "{n}" becomes the text of argument n, "{n,width}" pads it to
/// that many UTF-16 units (on the left, or on the right for a negative width), "{n:format}" formats a
/// number (D, X, F, N and P with an optional precision), and "{{" and "}}" stand for single braces.
#pragma once

#include <any>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Zorlo::UI {

/// A text that is no composite format, or that names an argument that it was not given.
struct FormatError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

using TextArgs = std::span<const std::any>;

/// The widest padding that an item may ask for, in UTF-16 units.
inline constexpr int32_t kMaxAlignment = 1'000'000;

/// Items whose index is at least the number of arguments but below `emptyBelow` show as empty texts, so
/// that a caller need not make up arguments.
std::string CompositeFormat(std::string_view format, TextArgs args, int64_t emptyBelow = 0);

/// How an argument shows without a format: texts as they are, numbers in their shortest exact form,
/// booleans as "True" and "False". Throws CastError for any other type.
std::string ArgumentText(const std::any& argument);

/// Doubles every brace, so that formatting gives the text back unchanged.
std::string EscapeBraces(std::string_view text);

}  // namespace Zorlo::UI
