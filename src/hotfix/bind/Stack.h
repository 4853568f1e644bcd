/// How values of each C++ type go onto the interpreter's stack and come off it. Reading raises an
/// interpreter error for a value of the wrong type, so it runs only inside a protected call: in a bound
/// function, or in a native entry that HotDomain protects.
///
/// Declared classes pass as boxes: by reference, pointer, shared pointer or handle, and by value as a
/// copy. Numbers are range-checked; a Lua function becomes a delegate of a registered signature.
#pragma once

#include <lua.hpp>

#include <any>
#include <concepts>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/base/Delegate.h"
#include "engine/base/Handle.h"
#include "framework/core/proto/AnyMessage.h"
#include "hotfix/bind/Box.h"

namespace Zorlo::HotBind {

/// Any value as the fixed layer holds it, and back.
std::any ToAny(lua_State* L, int index);
void PushAny(lua_State* L, const std::any& value);

template <class T>
struct Stack;

namespace Detail {

template <class T>
struct IsShared : std::false_type {};
template <class T>
struct IsShared<std::shared_ptr<T>> : std::true_type {};
template <class T>
struct IsHandle : std::false_type {};
template <class T>
struct IsHandle<Handle<T>> : std::true_type {};
template <class T>
struct IsDelegate : std::false_type {};
template <class Sig>
struct IsDelegate<Delegate<Sig>> : std::true_type {};

}  // namespace Detail

template <>
struct Stack<bool> {
    static bool Get(lua_State* L, int index) {
        if (!lua_isboolean(L, index))
            ArgError(L, index, "boolean");
        return lua_toboolean(L, index);
    }
    static void Push(lua_State* L, bool value) { lua_pushboolean(L, value); }
};

template <class T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) struct Stack<T> {
    static T Get(lua_State* L, int index) {
        int isInteger = 0;
        const lua_Integer value = lua_tointegerx(L, index, &isInteger);
        if (!isInteger || lua_type(L, index) != LUA_TNUMBER)
            ArgError(L, index, "integer");
        if constexpr (sizeof(T) < sizeof(lua_Integer) || std::is_unsigned_v<T>) {
            if (value < static_cast<lua_Integer>(std::numeric_limits<T>::min()) ||
                (static_cast<uint64_t>(value) > static_cast<uint64_t>(std::numeric_limits<T>::max()) &&
                 value > 0))
                ArgumentError(L, index, "integer out of range");
        }
        return static_cast<T>(value);
    }
    static void Push(lua_State* L, T value) { lua_pushinteger(L, static_cast<lua_Integer>(value)); }
};

template <std::floating_point T>
struct Stack<T> {
    static T Get(lua_State* L, int index) {
        if (lua_type(L, index) != LUA_TNUMBER)
            ArgError(L, index, "number");
        return static_cast<T>(lua_tonumber(L, index));
    }
    static void Push(lua_State* L, T value) { lua_pushnumber(L, static_cast<lua_Number>(value)); }
};

template <class T>
requires std::is_enum_v<T>
struct Stack<T> {
    static T Get(lua_State* L, int index) {
        return static_cast<T>(Stack<std::underlying_type_t<T>>::Get(L, index));
    }
    static void Push(lua_State* L, T value) {
        Stack<std::underlying_type_t<T>>::Push(L, static_cast<std::underlying_type_t<T>>(value));
    }
};

template <>
struct Stack<std::string_view> {
    /// Good while the value stays on the stack, which an argument does for the whole call.
    static std::string_view Get(lua_State* L, int index) {
        if (lua_type(L, index) != LUA_TSTRING)
            ArgError(L, index, "string");
        size_t length = 0;
        const char* text = lua_tolstring(L, index, &length);
        return {text, length};
    }
    static void Push(lua_State* L, std::string_view value) { lua_pushlstring(L, value.data(), value.size()); }
};

template <>
struct Stack<std::string> : Stack<std::string_view> {
    static std::string Get(lua_State* L, int index) {
        return std::string(Stack<std::string_view>::Get(L, index));
    }
};

template <>
struct Stack<const char*> {
    static void Push(lua_State* L, const char* value) { lua_pushstring(L, value); }
};

template <>
struct Stack<std::any> {
    static std::any Get(lua_State* L, int index) { return ToAny(L, index); }
    static void Push(lua_State* L, const std::any& value) { PushAny(L, value); }
};

template <class T>
struct Stack<std::shared_ptr<T>> {
    static std::shared_ptr<T> Get(lua_State* L, int index) {
        auto [owner, object] =
            SharedAt(L, index, ClassInfo::Of<std::remove_const_t<T>>(), true, !std::is_const_v<T>);
        return std::shared_ptr<T>(std::move(owner), static_cast<T*>(object));
    }
    /// What is shared as const stays read only.
    static void Push(lua_State* L, const std::shared_ptr<T>& value) {
        using Plain = std::remove_const_t<T>;
        constexpr bool readOnly = std::is_const_v<T>;
        if (!value) {
            lua_pushnil(L);
        } else if constexpr (std::is_polymorphic_v<Plain>) {
            // Show the most derived class that anything declared.
            const ClassInfo* dynamic = ClassInfo::ByType(typeid(*value));
            if (dynamic && dynamic != &ClassInfo::Of<Plain>() && dynamic->IsA(ClassInfo::Of<Plain>()))
                PushShared(L, *dynamic, std::const_pointer_cast<Plain>(value),
                           dynamic_cast<void*>(const_cast<Plain*>(value.get())), readOnly);
            else
                PushShared(L, ClassInfo::Of<Plain>(), std::const_pointer_cast<Plain>(value),
                           const_cast<Plain*>(value.get()), readOnly);
        } else {
            PushShared(L, ClassInfo::Of<Plain>(), std::const_pointer_cast<Plain>(value),
                       const_cast<Plain*>(value.get()), readOnly);
        }
    }
};

template <class T>
struct Stack<Handle<T>> {
    static Handle<T> Get(lua_State* L, int index) {
        return static_cast<T*>(ObjectAt(L, index, ClassInfo::Of<T>(), true));
    }
    static void Push(lua_State* L, const Handle<T>& value) {
        PushEngineObject(L, ClassInfo::Of<T>(), value.Get());
    }
};

/// A reference to a declared class.
template <class T>
requires std::is_class_v<T>
struct Stack<T&> {
    using Plain = std::remove_const_t<T>;
    static T& Get(lua_State* L, int index) {
        return *static_cast<Plain*>(ObjectAt(L, index, ClassInfo::Of<Plain>(), false, !std::is_const_v<T>));
    }
    /// Engine objects go by handle and value records that are declared to cross by copy as a copy; anything
    /// else that a reference reaches is borrowed, so it has to be a manager that lives as long as the
    /// process (a module that a logout drops goes as a share instead).
    static void Push(lua_State* L, T& value) {
        const ClassInfo& info = ClassInfo::Of<Plain>();
        if constexpr (std::is_base_of_v<Engine::Object, Plain>) {
            PushEngineObject(L, info, const_cast<Plain*>(&value));
        } else if (info.copyOf) {
            std::shared_ptr<void> copy = info.copyOf(&value);
            void* object = copy.get();
            PushShared(L, info, std::move(copy), object);
        } else {
            Stack<Plain*>::Push(L, const_cast<Plain*>(&value));
        }
    }
};

template <class T>
requires std::is_class_v<T>
struct Stack<T*> {
    using Plain = std::remove_const_t<T>;
    static T* Get(lua_State* L, int index) {
        return static_cast<Plain*>(ObjectAt(L, index, ClassInfo::Of<Plain>(), true));
    }
    static void Push(lua_State* L, T* value) {
        if constexpr (std::is_base_of_v<Engine::Object, Plain>) {
            PushEngineObject(L, ClassInfo::Of<Plain>(), const_cast<Plain*>(value));
        } else if constexpr (std::is_polymorphic_v<Plain>) {
            const ClassInfo* dynamic = value ? ClassInfo::ByType(typeid(*value)) : nullptr;
            if (dynamic && dynamic->IsA(ClassInfo::Of<Plain>()))
                PushBorrowed(L, *dynamic, dynamic_cast<void*>(const_cast<Plain*>(value)));
            else
                PushBorrowed(L, ClassInfo::Of<Plain>(), const_cast<Plain*>(value));
        } else {
            PushBorrowed(L, ClassInfo::Of<Plain>(), const_cast<Plain*>(value));
        }
    }
};

/// A declared class by value: read as a copy, pushed as a new shared copy.
template <class T>
requires(std::is_class_v<T> && !Detail::IsShared<T>::value && !Detail::IsHandle<T>::value &&
         !Detail::IsDelegate<T>::value && !std::is_same_v<T, std::string> &&
         !std::is_same_v<T, std::string_view> && !std::is_same_v<T, std::any> &&
         std::is_copy_constructible_v<T>) struct Stack<T> {
    static T Get(lua_State* L, int index) { return Stack<const T&>::Get(L, index); }
    static void Push(lua_State* L, T value) {
        auto copy = std::make_shared<T>(std::move(value));
        PushShared(L, ClassInfo::Of<T>(), copy, copy.get());
    }
};

/// A protocol message of either kind: an interpreted one crosses as its instance.
template <>
struct Stack<AnyMessage> {
    static AnyMessage Get(lua_State* L, int index);
    static void Push(lua_State* L, const AnyMessage& value) { PushAny(L, value); }
};

/// Parameters are read as their decayed type; a reference to a declared class stays a reference.
template <class P>
using ArgOf = std::conditional_t<std::is_reference_v<P> && std::is_class_v<std::remove_cvref_t<P>> &&
                                     !Detail::IsShared<std::remove_cvref_t<P>>::value &&
                                     !Detail::IsHandle<std::remove_cvref_t<P>>::value &&
                                     !Detail::IsDelegate<std::remove_cvref_t<P>>::value &&
                                     !std::is_same_v<std::remove_cvref_t<P>, std::string> &&
                                     !std::is_same_v<std::remove_cvref_t<P>, std::any> &&
                                     !std::is_same_v<std::remove_cvref_t<P>, AnyMessage>,
                                 std::remove_reference_t<P>&, std::remove_cvref_t<P>>;

template <class P>
decltype(auto) Get(lua_State* L, int index) {
    return Stack<ArgOf<P>>::Get(L, index);
}

template <class T>
void Push(lua_State* L, T&& value) {
    using Plain = std::remove_cvref_t<T>;
    if constexpr (std::is_lvalue_reference_v<T&&> && std::is_class_v<Plain> &&
                  !Detail::IsShared<Plain>::value && !Detail::IsHandle<Plain>::value &&
                  !Detail::IsDelegate<Plain>::value && !std::is_same_v<Plain, std::string> &&
                  !std::is_same_v<Plain, std::any> && !std::is_same_v<Plain, AnyMessage>)
        Stack<std::remove_reference_t<T>&>::Push(L, value);
    else if constexpr (std::is_same_v<Plain, std::string> || std::is_same_v<Plain, std::string_view>)
        lua_pushlstring(L, value.data(), value.size());
    else if constexpr (std::is_convertible_v<T, const char*>)
        lua_pushstring(L, value);
    else
        Stack<Plain>::Push(L, std::forward<T>(value));
}

/// The length of the sequence that the table at `index` holds, read without its metamethods. A table's border
/// can lie far past what it holds: a few dozen entries at growing powers of two claim 2^40 places. A long
/// length that the table's own entries do not fill at least half is refused, so that a member walking the
/// list never walks places that no value fills; a short one is taken as it is (its holes read as nil).
inline lua_Integer SequenceLength(lua_State* L, int index) {
    constexpr lua_Integer kShort = 1024;
    index = lua_absindex(L, index);
    const auto length = static_cast<lua_Integer>(lua_rawlen(L, index));
    if (length <= kShort)
        return length;
    lua_Integer entries = 0;
    lua_pushnil(L);
    while (lua_next(L, index)) {
        lua_pop(L, 1);
        if (++entries * 2 >= length) {
            lua_pop(L, 1);
            return length;
        }
    }
    ArgumentError(L, index,
                  "a list expected, got a table that claims " + std::to_string(length) +
                      " places and holds " + std::to_string(entries) + " values");
}

/// The elements of the sequence at `index`, from 1 on, each read as a T; nil is an empty list when
/// `nilIsEmpty`. Only what the table itself holds is read: its metamethods are not run, so a proxy that
/// claims to be endless cannot make the list so.
template <class T>
std::vector<T> ListAt(lua_State* L, int index, bool nilIsEmpty = false) {
    std::vector<T> items;
    if (nilIsEmpty && lua_isnoneornil(L, index))
        return items;
    if (!lua_istable(L, index))
        ArgError(L, index, "table");
    index = lua_absindex(L, index);
    const lua_Integer count = SequenceLength(L, index);
    for (lua_Integer i = 1; i <= count; ++i) {
        lua_rawgeti(L, index, i);
        items.push_back(Get<T>(L, lua_gettop(L)));
        lua_pop(L, 1);
    }
    return items;
}

}  // namespace Zorlo::HotBind
