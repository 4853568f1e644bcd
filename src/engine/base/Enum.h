/// Enumerations that know their members' names, for logs, files and the hot-update layer.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// Declares a 32-bit `enum class` at namespace scope. A value is a decimal number, or left out to count on:
///
///     ZORLO_ENUM(Season, Spring = 1, Summer, Winter = 4);
#define ZORLO_ENUM(Name, ...)                                                                  \
    enum class Name : int32_t;                                                                 \
    [[maybe_unused]] constexpr std::string_view EnumDeclaration(Name) { return #__VA_ARGS__; } \
    enum class Name : int32_t { __VA_ARGS__ }

namespace Zorlo {

struct EnumMember {
    std::string_view name;
    int32_t value;
};

template <class E>
concept NamedEnum = requires(E value) {
    EnumDeclaration(value);
};

namespace Detail {
std::vector<EnumMember> ParseEnumDeclaration(std::string_view declaration);
std::string EnumName(std::span<const EnumMember> members, int32_t value);
}  // namespace Detail

/// In the order of declaration.
template <NamedEnum E>
std::span<const EnumMember> EnumMembers() {
    static const std::vector<EnumMember> members = Detail::ParseEnumDeclaration(EnumDeclaration(E{}));
    return members;
}

/// The member's name, or the decimal number of a value that has none.
template <NamedEnum E>
std::string EnumName(E value) {
    return Detail::EnumName(EnumMembers<E>(), static_cast<int32_t>(value));
}

/// For enumerations of bits.
template <NamedEnum E>
constexpr E operator|(E left, E right) {
    return static_cast<E>(static_cast<int32_t>(left) | static_cast<int32_t>(right));
}

template <NamedEnum E>
constexpr E WithoutFlags(E set, E flags) {
    return static_cast<E>(static_cast<int32_t>(set) & ~static_cast<int32_t>(flags));
}

/// True when `set` holds every bit of `flags`, so every set holds the value 0.
template <NamedEnum E>
constexpr bool HasFlags(E set, E flags) {
    return (set | flags) == set;
}

template <NamedEnum E>
constexpr bool HasAnyFlag(E set, E flags) {
    return (static_cast<int32_t>(set) & static_cast<int32_t>(flags)) != 0;
}

}  // namespace Zorlo
