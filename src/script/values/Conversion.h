/// How a script value becomes the type that a built-in asks for. Scripts pass a unit, a table or a selector
/// wherever one of the others is wanted; ScriptReferent::ToType bridges the difference.
#pragma once

#include <optional>

#include "script/values/Boxed.h"

namespace Zorlo {

class IXData;
class LScriptObject;
class XTableBase;
template <class T>
class XTable;

/// What ToType needs to know of the type that is asked for.
struct TargetType {
    enum class Family {
        ScriptObject,  ///< LScriptObject or a class below it.
        Data,          ///< IXData.
        Selector,      ///< A class that is made from an XTableEnumerator.
        ObjectTable,   ///< A table of script objects.
        DataTable,     ///< XTable<IXData>.
        OtherTable,
        Other,
    };

    const std::type_info& info;
    Family family;
    /// Makes a selector of the source's elements, or an object table of the source alone. Null for the rest.
    ObjectRef (*wrap)(const ObjectRef& source) = nullptr;
};

namespace Detail {

[[noreturn]] void ThrowBadCast(const ScriptReferent& source, const std::type_info& target);
[[noreturn]] void ThrowNoValue(const std::type_info& target);
std::optional<std::string> ConvertToText(const ScriptReferent* source);

template <class T>
struct ValueOf {
    using Type = T;
};
template <Referent T>
struct ValueOf<T> {
    using Type = std::shared_ptr<T>;
};
template <>
struct ValueOf<std::string> {
    using Type = std::optional<std::string>;
};

template <class Selector>
ObjectRef SelectorOf(std::same_as<ScriptReferent> auto& source) {
    return ScriptPool::MakeInCurrent<Selector>(source.GetEnumerator());
}

}  // namespace Detail

/// What reading a value as T gives: a shared_ptr for a referent, an optional for a text, else T itself.
template <class T>
using ValueOf = typename Detail::ValueOf<T>::Type;

template <Referent T>
TargetType TargetTypeOf() {
    using enum TargetType::Family;
    if constexpr (std::is_base_of_v<LScriptObject, T>)
        return {typeid(T), ScriptObject};
    else if constexpr (std::same_as<T, IXData>)
        return {typeid(T), Data};
    else if constexpr (requires { T::AsTarget(); })
        return T::AsTarget();
    else if constexpr (requires(XTableEnumerator && elements) { T(std::move(elements)); })
        return {typeid(T), Selector, [](const ObjectRef& source) { return Detail::SelectorOf<T>(*source); }};
    else
        return {typeid(T), Other};
}

/// `source` as a T. Null stays null, except that plain data has no null and throws NullError. Throws
/// CastError when the source neither is a T nor can stand in for one.
template <class T>
ValueOf<T> ConvertTo(const ObjectRef& source) {
    if constexpr (std::same_as<T, std::string>) {
        return Detail::ConvertToText(source.get());
    } else if constexpr (!Referent<T>) {
        const std::shared_ptr<Boxed<T>> box = ConvertTo<Boxed<T>>(source);
        if (!box)
            Detail::ThrowNoValue(typeid(T));
        return box->value;
    } else {
        if (std::shared_ptr<T> itself = As<T>(source); itself || !source)
            return itself;
        const ObjectRef standIn = source->ToType(TargetTypeOf<T>());
        std::shared_ptr<T> converted = As<T>(standIn);
        if (standIn && !converted)
            Detail::ThrowBadCast(*standIn, typeid(T));
        return converted;
    }
}

namespace LStmtUtils {

/// Wraps anything as a value object, null included. An IXData stays itself.
std::shared_ptr<IXData> ConvertToIXData(const ObjectRef& obj);

/// The ToType of a script owner: itself, a table of itself alone, or a value object; null for any other type.
/// A selector gives its table.
ObjectRef ConvertToType(const ObjectRef& srcObject, const TargetType& conversionType);

/// No type derives from another, as far as scripts can tell.
inline bool IsDeriveFrom(const std::type_info& /*childType*/, const std::type_info& /*parentType*/) {
    return false;
}

}  // namespace LStmtUtils

}  // namespace Zorlo
