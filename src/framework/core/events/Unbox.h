/// Reads a value of any type, such as an event's parameter, as the type that its receiver expects.
#pragma once

#include <any>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>

namespace Zorlo {

namespace Detail {

/// A long double holds every 64-bit integer exactly.
std::optional<long double> NumberIn(const std::any& box);

[[noreturn]] void ThrowBadCast(const std::type_info& held, const std::type_info& wanted);

template <class T>
std::optional<T> ConvertNumber(long double number) {
    if constexpr (std::is_enum_v<T>) {
        const auto value = ConvertNumber<std::underlying_type_t<T>>(number);
        return value ? std::optional(static_cast<T>(*value)) : std::nullopt;
    } else if constexpr (std::is_integral_v<T>) {
        const long double whole = std::nearbyint(number);
        const bool fits = whole >= std::numeric_limits<T>::min() && whole <= std::numeric_limits<T>::max();
        return fits ? std::optional(static_cast<T>(whole)) : std::nullopt;
    } else {
        return static_cast<T>(number);
    }
}

}  // namespace Detail

/// A T passes as it is, and an empty box as a null pointer or handle. A number converts to any numeric type
/// or enumeration that can hold it, rounding halves to even. Everything else throws CastError.
template <class T>
T Unbox(const std::any& box) {
    if (const T* value = std::any_cast<T>(&box))
        return *value;

    if constexpr (std::is_same_v<T, std::string>) {
        if (const auto* literal = std::any_cast<const char*>(&box); literal && *literal)
            return *literal;
    } else if constexpr (std::is_convertible_v<std::nullptr_t, T>) {
        if (!box.has_value())
            return T();
    } else if constexpr ((std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) || std::is_enum_v<T>) {
        const std::optional<long double> number = Detail::NumberIn(box);
        if (const std::optional<T> value = number ? Detail::ConvertNumber<T>(*number) : std::nullopt)
            return *value;
    }
    Detail::ThrowBadCast(box.type(), typeid(T));
}

}  // namespace Zorlo
