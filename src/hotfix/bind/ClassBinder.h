/// Declares native classes to a domain, one line per member:
///
///     ClassBinder<NetworkMgr>(L, "NetworkMgr")
///         .Static<&NetworkMgr::Instance>("Instance")
///         .Method<&NetworkMgr::Close>("Close");
///
/// A class is a global table of its methods and static functions; its objects are boxes whose properties
/// read and write through getters and setters. A base must be declared before the classes that derive from
/// it, which take over its members. Every bound function checks its arguments and turns a native failure
/// into an interpreter error.
#pragma once

#include <lua.hpp>

#include <any>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/base/Enum.h"
#include "engine/scene/SceneObject.h"
#include "hotfix/HotDomain.h"
#include "hotfix/bind/LuaDelegate.h"
#include "hotfix/bind/Protected.h"
#include "hotfix/bind/Stack.h"

namespace Zorlo::HotBind {

namespace Detail {

template <class F>
struct Traits;

template <class R, class... A>
struct Traits<R (*)(A...)> {
    using Result = R;
    using Args = std::tuple<A...>;
    using Class = void;
};
template <class R, class... A>
struct Traits<R (*)(A...) noexcept> : Traits<R (*)(A...)> {};
template <class R, class C, class... A>
struct Traits<R (C::*)(A...)> {
    using Result = R;
    using Args = std::tuple<A...>;
    using Class = C;
};
template <class R, class C, class... A>
struct Traits<R (C::*)(A...) const> : Traits<R (C::*)(A...)> {
    using Class = const C;
};
template <class R, class C, class... A>
struct Traits<R (C::*)(A...) noexcept> : Traits<R (C::*)(A...)> {};
template <class R, class C, class... A>
struct Traits<R (C::*)(A...) const noexcept> : Traits<R (C::*)(A...) const> {};

/// Calls `callee` with the arguments from `first` on, and pushes its result.
template <class R, class Args, size_t... I, class Callee>
int CallAndPush(lua_State* L, int first, Callee&& callee, std::index_sequence<I...>) {
    if constexpr (std::is_void_v<R>) {
        callee(HotBind::Get<std::tuple_element_t<I, Args>>(L, first + static_cast<int>(I))...);
        return 0;
    } else {
        decltype(auto) result =
            callee(HotBind::Get<std::tuple_element_t<I, Args>>(L, first + static_cast<int>(I))...);
        HotBind::Push(L, std::forward<decltype(result)>(result));
        return 1;
    }
}

template <auto Method>
int MethodThunk(lua_State* L) {
    using T = Traits<decltype(Method)>;
    using Self = std::remove_const_t<typename T::Class>;
    return Guard(L, [L] {
        constexpr bool forWrite = !std::is_const_v<typename T::Class>;
        Self& self = *static_cast<Self*>(ObjectAt(L, 1, ClassInfo::Of<Self>(), false, forWrite));
        return CallAndPush<typename T::Result, typename T::Args>(
            L, 2,
            [&self](auto&&... args) -> decltype(auto) {
                return (self.*Method)(std::forward<decltype(args)>(args)...);
            },
            std::make_index_sequence<std::tuple_size_v<typename T::Args>>());
    });
}

template <auto Function>
int StaticThunk(lua_State* L) {
    using T = Traits<decltype(Function)>;
    return Guard(L, [L] {
        return CallAndPush<typename T::Result, typename T::Args>(
            L, 1,
            [](auto&&... args) -> decltype(auto) { return Function(std::forward<decltype(args)>(args)...); },
            std::make_index_sequence<std::tuple_size_v<typename T::Args>>());
    });
}

template <class C, class... A>
std::shared_ptr<C> Construct(A... args) {
    return std::make_shared<C>(std::forward<A>(args)...);
}

}  // namespace Detail

using ListPusher = void (*)(lua_State* L, const std::any& value);
/// How a list that a std::any holds is pushed, for a list of a class declared InLists; null otherwise.
ListPusher ListPusherOf(const std::type_info& type);
void FileList(const std::type_info& type, ListPusher pusher);

/// One name with two forms: `ByNumber` when the argument at `at` is a number, else `Otherwise`.
template <auto ByNumber, auto Otherwise, int at = 1>
int NumberOr(lua_State* L) {
    return lua_type(L, at) == LUA_TNUMBER ? Detail::StaticThunk<ByNumber>(L)
                                          : Detail::StaticThunk<Otherwise>(L);
}

/// The members of one class. Making one makes the class's tables in the domain, afresh.
class ClassTables {
public:
    ClassTables(lua_State* L, const ClassInfo& info, const std::string& name);

    void SetFunction(const char* name, lua_CFunction function);
    /// The function, called inside HotBind::Guard.
    void SetGuardedFunction(const char* name, lua_CFunction function);
    void SetProperty(const char* name, lua_CFunction getter, lua_CFunction setter);
    /// A property of the class table itself, for a facade's state.
    void SetStaticProperty(const char* name, lua_CFunction getter, lua_CFunction setter);
    /// The same as SetProperty with functions that work the stack themselves, called inside HotBind::Guard.
    void SetGuardedProperty(const char* name, lua_CFunction getter, lua_CFunction setter);
    void SetValue(const char* name, lua_Integer value);
    /// Takes over the members of a declared base.
    void Inherit(const ClassInfo& base);

private:
    lua_State* m_state;
    const ClassInfo& m_info;
    std::string m_name;
};

template <class T>
class ClassBinder {
public:
    ClassBinder(lua_State* L, const std::string& name) : m_tables(L, Info(name), name) {}

    template <class B>
    ClassBinder& Base() {
        ClassInfo& info = ClassInfo::Of<T>();
        const ClassInfo& base = ClassInfo::Of<B>();
        bool known = false;
        for (const ClassInfo::Base& each : info.bases)
            known = known || each.info == &base;
        if (!known)
            info.bases.push_back(
                {&base, [](void* object) -> void* { return static_cast<B*>(static_cast<T*>(object)); }});
        m_tables.Inherit(base);
        return *this;
    }

    template <auto Member>
    ClassBinder& Method(const char* name) {
        m_tables.SetFunction(name, &Detail::MethodThunk<Member>);
        return *this;
    }

    template <auto Free>
    ClassBinder& Static(const char* name) {
        m_tables.SetFunction(name, &Detail::StaticThunk<Free>);
        return *this;
    }

    /// A function that works the stack itself. A native failure that it throws becomes an interpreter error
    /// here, as in every other bound function: thrown through the interpreter, it would leave a coroutine
    /// broken and pass by the scripts' pcall.
    ClassBinder& Raw(const char* name, lua_CFunction function) {
        m_tables.SetGuardedFunction(name, function);
        return *this;
    }

    /// `New(...)`: a shared object made with these arguments.
    template <class... A>
    ClassBinder& Constructor(const char* name = "New") {
        m_tables.SetFunction(name, &Detail::StaticThunk<&Detail::Construct<T, A...>>);
        return *this;
    }

    /// `Setter` may be nullptr for a property that is read only. Either may be a member function, or a free
    /// function that takes the object first.
    template <auto Getter, auto Setter = nullptr>
    ClassBinder& Property(const char* name) {
        lua_CFunction setter = nullptr;
        if constexpr (!std::is_null_pointer_v<decltype(Setter)>)
            setter = ThunkOf<Setter>();
        m_tables.SetProperty(name, ThunkOf<Getter>(), setter);
        return *this;
    }

    /// A property read and written on the class table itself, `Class.name` and `Class.name = value`, such
    /// as a facade's flag: `Getter` takes nothing and `Setter`, which may be nullptr, the new value. Writing
    /// another name on the class table stores it there, as before.
    template <auto Getter, auto Setter = nullptr>
    ClassBinder& StaticProperty(const char* name) {
        lua_CFunction setter = nullptr;
        if constexpr (!std::is_null_pointer_v<decltype(Setter)>)
            setter = &Detail::StaticThunk<Setter>;
        m_tables.SetStaticProperty(name, &Detail::StaticThunk<Getter>, setter);
        return *this;
    }

    /// A property whose getter and setter (nullptr when read only) work the stack themselves.
    ClassBinder& RawProperty(const char* name, lua_CFunction getter, lua_CFunction setter = nullptr) {
        m_tables.SetGuardedProperty(name, getter, setter);
        return *this;
    }

    /// The class's own properties read and write as fields of the instances of interpreted classes derived
    /// from it, as they do on its objects.
    ClassBinder& FieldsInSubclasses() {
        ClassInfo::Of<T>().fieldsInSubclasses = true;
        return *this;
    }

    /// A component class, which a scene object's AddComponent can add.
    ClassBinder& AsComponent() {
        ClassInfo::Of<T>().addTo = [](Engine::SceneObject& owner) -> Engine::Object* {
            return &owner.AddComponent<T>();
        };
        return *this;
    }

    /// A value: a vector, a colour, a number type, or a record that the fixed layer hands over by reference
    /// for the length of a call, such as an input event. Whenever one crosses, even as a reference to a
    /// native object's member or to a local, the layer gets a copy of its own, which it may keep.
    ClassBinder& ByCopy() {
        ClassInfo::Of<T>().copyOf = [](const void* object) -> std::shared_ptr<void> {
            return std::make_shared<T>(*static_cast<const T*>(object));
        };
        return *this;
    }

    ClassBinder& Value(const char* name, lua_Integer value) {
        m_tables.SetValue(name, value);
        return *this;
    }

    /// Lists of this class, of its objects by value or shared, that the fixed layer puts in a std::any
    /// reach the hot-update layer as sequence tables: shared objects as themselves, values as copies.
    ClassBinder& InLists() {
        FileList(typeid(std::vector<std::shared_ptr<T>>), &PushList<std::shared_ptr<T>>);
        if constexpr (std::is_copy_constructible_v<T>)
            FileList(typeid(std::vector<T>), &PushList<T>);
        return *this;
    }

private:
    template <class Element>
    static void PushList(lua_State* L, const std::any& value) {
        const auto& list = std::any_cast<const std::vector<Element>&>(value);
        lua_createtable(L, static_cast<int>(list.size()), 0);
        lua_Integer place = 0;
        for (const Element& each : list) {
            if constexpr (Detail::IsShared<Element>::value)
                Stack<Element>::Push(L, each);
            else
                Stack<std::shared_ptr<T>>::Push(L, std::make_shared<T>(each));
            lua_rawseti(L, -2, ++place);
        }
    }

    template <auto Callee>
    static lua_CFunction ThunkOf() {
        if constexpr (std::is_void_v<typename Detail::Traits<decltype(Callee)>::Class>)
            return &Detail::StaticThunk<Callee>;
        else
            return &Detail::MethodThunk<Callee>;
    }

    static const ClassInfo& Info(const std::string& name) {
        ClassInfo& info = ClassInfo::Of<T>();
        info.name = name;
        info.pushAny = [](lua_State* L, const std::any& value) {
            if constexpr (std::is_base_of_v<Engine::Object, T>) {
                Stack<Handle<T>>::Push(L, std::any_cast<const Handle<T>&>(value));
            } else if (const auto* shared = std::any_cast<std::shared_ptr<T>>(&value)) {
                Stack<std::shared_ptr<T>>::Push(L, *shared);
            } else if constexpr (std::is_copy_constructible_v<T>) {
                // A value record put in by value, such as the cell that an event carries: a copy of its own.
                Stack<std::shared_ptr<T>>::Push(L, std::make_shared<T>(std::any_cast<const T&>(value)));
            } else {
                throw std::bad_any_cast();
            }
        };
        return info;
    }

    ClassTables m_tables;
};

/// The number that a std::any holding a declared enumeration holds; none for any other value.
std::optional<lua_Integer> EnumValueIn(const std::any& value);

/// An enumeration: a global table of its values by name. Values of its type cross as numbers, also
/// inside a std::any.
class EnumBinder {
public:
    template <class E>
    static EnumBinder Of(lua_State* L, const char* name) {
        File(typeid(E),
             [](const std::any& value) { return static_cast<lua_Integer>(std::any_cast<const E&>(value)); });
        return EnumBinder(L, name);
    }

    EnumBinder(lua_State* L, const char* name);
    ~EnumBinder();
    EnumBinder(const EnumBinder&) = delete;
    EnumBinder& operator=(const EnumBinder&) = delete;

    template <class E>
    EnumBinder& Value(const char* name, E value) {
        return Number(name, static_cast<lua_Integer>(value));
    }
    EnumBinder& Number(const char* name, lua_Integer value);

private:
    static void File(const std::type_info& type, lua_Integer (*read)(const std::any&));

    lua_State* m_state;
    int m_table;
};

/// An enumeration with every value that its declaration names.
template <NamedEnum E>
void BindEnum(lua_State* L, const char* name) {
    EnumBinder values = EnumBinder::Of<E>(L, name);
    for (const EnumMember& member : EnumMembers<E>())
        values.Number(std::string(member.name).c_str(), member.value);
}

}  // namespace Zorlo::HotBind
