/// Plain data that a script value refers to: a text, a vector, a config row. The box is the value's
/// identity: copies of a value share it, while equal data boxed twice is not the same to a script.
#pragma once

#include <string_view>
#include <utility>

#include "framework/core/pools/ScriptPool.h"
#include "math/NumberText.h"
#include "script/values/ScriptReferent.h"

namespace Zorlo {

inline std::string BoolText(bool value) { return value ? "True" : "False"; }

template <class T>
class Boxed final : public ScriptReferent {
public:
    explicit Boxed(T value) : value(std::move(value)) {}

    std::string ToString() const override {
        if constexpr (std::same_as<T, std::string>)
            return value;
        else if constexpr (std::same_as<T, bool>)
            return BoolText(value);
        else if constexpr (std::same_as<T, double>)
            return NumberText::General(value);
        else if constexpr (requires { value.ToString(); })
            return value.ToString();
        else
            return ScriptReferent::ToString();
    }

    bool Equals(const ScriptReferent& other) const override {
        if constexpr (std::equality_comparable<T>)
            return typeid(other) == typeid(Boxed) && static_cast<const Boxed&>(other).value == value;
        else
            return this == &other;
    }

    const T value;
};

using StringRef = std::shared_ptr<Boxed<std::string>>;

/// Every number goes in as a double, and every text as a std::string. The box comes from the pool of the
/// battle that steps, if one does.
template <class T>
auto Box(T value) {
    if constexpr (std::is_arithmetic_v<T> && !std::same_as<T, bool>)
        return ScriptPool::MakeInCurrent<Boxed<double>>(static_cast<double>(value));
    else if constexpr (std::convertible_to<T, std::string_view>)
        return ScriptPool::MakeInCurrent<Boxed<std::string>>(std::string(std::move(value)));
    else
        return ScriptPool::MakeInCurrent<Boxed<T>>(std::move(value));
}

/// The content if the object is a box of exactly T, else null.
template <class T>
const T* Unbox(const ScriptReferent* object) {
    return object && typeid(*object) == typeid(Boxed<T>) ? &static_cast<const Boxed<T>*>(object)->value
                                                         : nullptr;
}

}  // namespace Zorlo
