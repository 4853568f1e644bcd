/// The base of everything that a script value can refer to: script owners, buffs, areas, tables, selectors,
/// and anything else in a box (Boxed.h). Scripts compare referents by identity. Always made by make_shared.
#pragma once

#include <concepts>
#include <cstddef>
#include <memory>
#include <string>
#include <typeinfo>

namespace Zorlo {

class ScriptReferent;
class XTableEnumerator;
struct TargetType;

using ObjectRef = std::shared_ptr<ScriptReferent>;

class ScriptReferent : public std::enable_shared_from_this<ScriptReferent> {
public:
    virtual ~ScriptReferent() = default;

    /// For logs. The class's name unless overridden.
    virtual std::string ToString() const;
    /// Identity unless overridden.
    virtual bool Equals(const ScriptReferent& other) const { return this == &other; }

    /// What stands in for this object when a built-in asks for a type that it does not have, as a unit stands
    /// in for a list of one. Null reads as "none", and an answer of another type fails the read. Throws
    /// CastError unless overridden.
    virtual ObjectRef ToType(const TargetType& type);

    /// Whether it can be walked like a table. If not, GetEnumerator throws NotImplementedError.
    virtual bool IsEnumerable() const { return false; }
    virtual XTableEnumerator GetEnumerator();

    /// The battle is over: drops its shares in other objects, and does nothing else. See LinkCutter.
    virtual void CutLinks() {}
};

template <class T>
concept Referent = std::derived_from<T, ScriptReferent>;

/// A share in the ownership of `object`, under its own type.
template <Referent T>
std::shared_ptr<T> Shared(T& object) {
    return {object.shared_from_this(), &object};
}

template <Referent T>
std::shared_ptr<T> Shared(T* object) {
    return object ? Shared(*object) : nullptr;
}

namespace Detail {

/// What dynamic_cast found for the last most-derived type that As<T> met on this thread: whether it has a
/// T, and how far that lies from its referent. Every object of one type has the same layout, and a search of
/// a class graph with virtual bases costs hundreds of instructions, which scripts pay in every built-in.
struct CastMemo {
    const std::type_info* type = nullptr;
    std::ptrdiff_t offset = 0;
    bool found = false;
};

}  // namespace Detail

/// The object if it is a T, else null.
template <Referent T>
T* As(ScriptReferent* object) {
    if constexpr (std::is_final_v<T>) {
        return object && typeid(*object) == typeid(T) ? static_cast<T*>(object) : nullptr;
    } else {
        if (!object)
            return nullptr;
        thread_local Detail::CastMemo memo;
        const std::type_info& type = typeid(*object);
        if (memo.type != &type) {
            T* const typed = dynamic_cast<T*>(object);
            memo = {&type, typed ? reinterpret_cast<char*>(typed) - reinterpret_cast<char*>(object) : 0,
                    typed != nullptr};
        }
        return memo.found ? reinterpret_cast<T*>(reinterpret_cast<char*>(object) + memo.offset) : nullptr;
    }
}

template <Referent T>
std::shared_ptr<T> As(const ObjectRef& object) {
    T* const typed = As<T>(object.get());
    return typed ? std::shared_ptr<T>(object, typed) : nullptr;
}

/// Empty for null, which is how messages show a missing object.
inline std::string TextOf(const ScriptReferent* object) {
    return object ? object->ToString() : std::string();
}

}  // namespace Zorlo
