/// Collections as one text. An absent item counts as an empty text.
#pragma once

#include <algorithm>
#include <concepts>
#include <ranges>
#include <span>
#include <string>
#include <string_view>

#include "engine/base/Enum.h"
#include "math/NumberText.h"

namespace Zorlo {

namespace Detail {

template <class T>
std::string TextForm(const T& value) {
    if constexpr (std::convertible_to<T, const char*>)
        return value ? value : "";
    else if constexpr (std::constructible_from<std::string, T>)
        return std::string(value);
    else if constexpr (requires { *value; })
        return value ? TextForm(*value) : "";
    else if constexpr (std::same_as<T, bool>)
        return value ? "True" : "False";
    else if constexpr (std::same_as<T, char>)
        return {value};
    else if constexpr (std::integral<T>)
        return std::to_string(value);
    else if constexpr (std::floating_point<T>)
        return NumberText::General(value);
    else if constexpr (NamedEnum<T>)
        return EnumName(value);
    else
        return value.ToString();
}

std::string Join(const auto& items, std::string_view separator, auto textOf) {
    std::string text;
    std::string_view joint;
    for (const auto& item : items) {
        text.append(joint).append(textOf(item));
        joint = separator;
    }
    return text;
}

}  // namespace Detail

namespace ConvertUtils {

std::string ListToString(const std::ranges::input_range auto& list, std::string_view split) {
    return Detail::Join(list, split, [](const auto& item) { return Detail::TextForm(item); });
}

std::string ArrayToString(const std::ranges::input_range auto& array, std::string_view split) {
    return ListToString(array, split);
}

std::string MapToString(const auto& map, std::string_view kv_split, std::string_view line_split) {
    return Detail::Join(map, line_split, [&](const auto& entry) {
        return Detail::TextForm(entry.first).append(kv_split).append(Detail::TextForm(entry.second));
    });
}

}  // namespace ConvertUtils

namespace XUtils {

inline std::string JoinString(std::span<const std::string> parameters, char separator) {
    return ConvertUtils::ListToString(parameters, {&separator, 1});
}

/// The first `count` items, but never fewer than one.
inline std::string JoinString(std::span<const std::string> parameters, char separator, int32_t count) {
    const auto wanted = static_cast<size_t>(std::max(count, 1));
    return JoinString(parameters.first(std::min(wanted, parameters.size())), separator);
}

}  // namespace XUtils

}  // namespace Zorlo
