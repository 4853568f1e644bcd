#include "ui/CompositeFormat.h"

#include <fmt/format.h>

#include <cstdint>
#include <optional>
#include <type_traits>

#include "engine/base/Errors.h"
#include "framework/core/text/Utf.h"

namespace Zorlo::UI {

namespace {

constexpr std::string_view kBadFormat = "Input string was not in a correct format.";
constexpr std::string_view kBadIndex =
    "Index (zero based) must be greater than or equal to zero and less than the size of the argument list.";
/// Indexes and widths stop counting here, so that no digit string overflows.
constexpr int64_t kNumberCap = int64_t{1} << 40;
constexpr int32_t kDefaultPrecision = 2;
constexpr int32_t kMaxPrecision = 99;

[[noreturn]] void Fail(std::string_view why) { throw FormatError(std::string(why)); }

template <class T>
const T* As(const std::any& value) {
    return std::any_cast<T>(&value);
}

/// An argument that formats as a number.
struct Number {
    enum class Kind { Signed, Unsigned, Floating };
    Kind kind = Kind::Signed;
    int64_t whole = 0;    ///< Signed.
    uint64_t bits = 0;    ///< Signed and Unsigned: the stored bits, 32 of them for a 32-bit type.
    double floating = 0;  ///< Every kind.
};

template <class T>
std::optional<Number> NumberAs(const std::any& value) {
    const T* held = As<T>(value);
    if (!held)
        return std::nullopt;
    Number number;
    number.floating = static_cast<double>(*held);
    if constexpr (std::is_floating_point_v<T>) {
        number.kind = Number::Kind::Floating;
    } else {
        number.kind = std::is_signed_v<T> ? Number::Kind::Signed : Number::Kind::Unsigned;
        number.whole = static_cast<int64_t>(*held);
        number.bits = static_cast<std::make_unsigned_t<T>>(*held);
    }
    return number;
}

std::optional<Number> NumberIn(const std::any& value) {
    for (const auto& read :
         {NumberAs<int32_t>, NumberAs<int64_t>, NumberAs<int16_t>, NumberAs<int8_t>, NumberAs<uint32_t>,
          NumberAs<uint64_t>, NumberAs<uint16_t>, NumberAs<uint8_t>, NumberAs<double>, NumberAs<float>}) {
        if (const std::optional<Number> number = read(value))
            return number;
    }
    return std::nullopt;
}

/// "1234567.891" → "1,234,567.891"; the sign stays in front.
std::string Grouped(std::string plain) {
    const size_t digitsStart = plain.starts_with('-') ? 1 : 0;
    const size_t digitsEnd = std::min(plain.find('.'), plain.size());
    for (size_t at = digitsEnd; at > digitsStart + 3; at -= 3)
        plain.insert(at - 3, 1, ',');
    return plain;
}

/// A number in one of the standard formats; a text ignores its format.
std::string Formatted(const std::any& value, std::string_view spec) {
    const std::optional<Number> number = spec.empty() ? std::nullopt : NumberIn(value);
    if (!number)
        return ArgumentText(value);

    int32_t precision = -1;
    if (spec.size() > 1) {
        precision = 0;
        for (const char digit : spec.substr(1)) {
            if (digit < '0' || digit > '9' || precision > kMaxPrecision)
                Fail(kBadFormat);
            precision = precision * 10 + (digit - '0');
        }
        if (precision > kMaxPrecision)
            Fail(kBadFormat);
    }
    const bool isWhole = number->kind != Number::Kind::Floating;
    const int32_t digits = std::max(precision, 1);
    const int32_t decimals = precision < 0 ? kDefaultPrecision : precision;
    switch (spec.front()) {
        case 'D':
        case 'd':
            if (!isWhole)
                Fail(kBadFormat);
            if (number->kind == Number::Kind::Signed && number->whole < 0)
                return "-" +
                       fmt::format("{:0{}}", uint64_t{0} - static_cast<uint64_t>(number->whole), digits);
            return fmt::format(
                "{:0{}}",
                number->kind == Number::Kind::Signed ? static_cast<uint64_t>(number->whole) : number->bits,
                digits);
        case 'X':
            if (!isWhole)
                Fail(kBadFormat);
            return fmt::format("{:0{}X}", number->bits, digits);
        case 'x':
            if (!isWhole)
                Fail(kBadFormat);
            return fmt::format("{:0{}x}", number->bits, digits);
        case 'F':
        case 'f': return fmt::format("{:.{}f}", number->floating, decimals);
        case 'N':
        case 'n': return Grouped(fmt::format("{:.{}f}", number->floating, decimals));
        case 'P':
        case 'p': return Grouped(fmt::format("{:.{}f}", number->floating * 100, decimals)) + " %";
        default: Fail(kBadFormat);
    }
}

int64_t Utf16Length(std::string_view text) {
    int64_t units = 0;
    for (const char byte : text) {
        const auto unit = static_cast<uint8_t>(byte);
        if ((unit & 0xC0) != 0x80)
            units += unit >= 0xF0 ? 2 : 1;
    }
    return units;
}

/// Reads decimal digits from `pos`; false when there is none.
bool ReadNumber(std::string_view format, size_t& pos, int64_t& number) {
    const size_t start = pos;
    number = 0;
    while (pos < format.size() && format[pos] >= '0' && format[pos] <= '9') {
        number = std::min(number * 10 + (format[pos] - '0'), kNumberCap);
        ++pos;
    }
    return pos > start;
}

void SkipSpaces(std::string_view format, size_t& pos) {
    while (pos < format.size() && format[pos] == ' ')
        ++pos;
}

}  // namespace

std::string ArgumentText(const std::any& argument) {
    if (!argument.has_value())
        return {};
    if (const auto* text = As<std::string>(argument))
        return *text;
    if (const auto* text = As<std::string_view>(argument))
        return std::string(*text);
    if (const auto* text = As<const char*>(argument))
        return *text ? std::string(*text) : std::string();
    if (const auto* flag = As<bool>(argument))
        return *flag ? "True" : "False";
    if (const auto* single = As<float>(argument))
        return fmt::format("{}", *single);
    if (const std::optional<Number> number = NumberIn(argument)) {
        switch (number->kind) {
            case Number::Kind::Signed: return std::to_string(number->whole);
            case Number::Kind::Unsigned: return std::to_string(number->bits);
            case Number::Kind::Floating: return fmt::format("{}", number->floating);
        }
    }
    throw CastError("A " + TypeName(argument.type()) + " has no text form.");
}

std::string EscapeBraces(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        escaped += c;
        if (c == '{' || c == '}')
            escaped += c;
    }
    return escaped;
}

std::string CompositeFormat(std::string_view format, TextArgs args, int64_t emptyBelow) {
    std::string result;
    result.reserve(format.size());
    size_t pos = 0;
    while (pos < format.size()) {
        const char c = format[pos];
        if (c == '}') {
            if (pos + 1 >= format.size() || format[pos + 1] != '}')
                Fail(kBadFormat);
            result += '}';
            pos += 2;
            continue;
        }
        if (c != '{') {
            result += c;
            ++pos;
            continue;
        }
        if (pos + 1 < format.size() && format[pos + 1] == '{') {
            result += '{';
            pos += 2;
            continue;
        }

        ++pos;
        int64_t index = 0;
        if (!ReadNumber(format, pos, index))
            Fail(kBadFormat);
        SkipSpaces(format, pos);
        int64_t width = 0;
        bool leftAligned = false;
        if (pos < format.size() && format[pos] == ',') {
            ++pos;
            SkipSpaces(format, pos);
            if (pos < format.size() && format[pos] == '-') {
                leftAligned = true;
                ++pos;
            }
            if (!ReadNumber(format, pos, width) || width >= kMaxAlignment)
                Fail(kBadFormat);
            SkipSpaces(format, pos);
        }
        std::string spec;
        if (pos < format.size() && format[pos] == ':') {
            ++pos;
            while (pos < format.size()) {
                if (format[pos] == '}') {
                    if (pos + 1 < format.size() && format[pos + 1] == '}') {
                        spec += '}';
                        pos += 2;
                        continue;
                    }
                    break;
                }
                if (format[pos] == '{')
                    Fail(kBadFormat);
                spec += format[pos++];
            }
        }
        if (pos >= format.size() || format[pos] != '}')
            Fail(kBadFormat);
        ++pos;

        std::string shown;
        if (index < static_cast<int64_t>(args.size()))
            shown = Formatted(args[static_cast<size_t>(index)], spec);
        else if (index >= emptyBelow)
            Fail(kBadIndex);
        const int64_t padding = width - Utf16Length(shown);
        if (padding > 0 && !leftAligned)
            result.append(static_cast<size_t>(padding), ' ');
        result += shown;
        if (padding > 0 && leftAligned)
            result.append(static_cast<size_t>(padding), ' ');
    }
    return result;
}

}  // namespace Zorlo::UI
