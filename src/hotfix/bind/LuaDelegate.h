/// The one conversion between Lua functions and delegates, for every signature. A Lua function becomes a
/// delegate that calls it in a protected call and throws HotError when it fails or answers a value of the
/// wrong type, which names the key of the signature; two delegates made of the same function are equal, so
/// a listener can be removed with a new conversion of it. Once the domain is closed such a delegate does
/// nothing and answers an empty result. A delegate pushed into Lua becomes a function that calls it, whose
/// argument errors name the key.
#pragma once

#include <optional>
#include <string_view>
#include <typeinfo>

#include "hotfix/HotError.h"
#include "hotfix/LuaRef.h"
#include "hotfix/bind/DelegateRegistry.h"
#include "hotfix/bind/NativeValue.h"
#include "hotfix/bind/Protected.h"
#include "hotfix/bind/Stack.h"

namespace Zorlo::HotBind {

inline constinit DelegateIdentity::Function g_interpretedFunction{&typeid(LuaRef), "interpreted function"};

/// "the answer of Func_Int32: integer expected, got string": the failure to read what a function answered,
/// by the key of its signature. The reading raised it as if the answer were an argument.
inline std::string WrongAnswer(HotDomain& domain, const std::type_info& delegateType,
                               std::string_view failure) {
    const DelegateRegistry::Signature* signature = domain.Delegates().Find(delegateType);
    std::string text = "the answer of " + (signature ? signature->key : TypeName(delegateType)) + ": ";
    constexpr std::string_view kAsArgument = "bad argument #-1 (";
    if (failure.starts_with(kAsArgument) && failure.ends_with(')'))
        failure = failure.substr(kAsArgument.size(), failure.size() - kAsArgument.size() - 1);
    return text.append(failure);
}

template <class R, class... A>
R CallInterpreted(const LuaRef& function, A... args) {
    HotDomain* domain = function.Domain();
    if constexpr (std::is_void_v<R>) {
        if (!domain)
            return;
        Protected(*domain, [&](lua_State* L) {
            function.Push(L);
            (Push(L, args), ...);
            lua_call(L, sizeof...(A), 0);
        });
    } else {
        if (!domain)
            return R();
        std::optional<std::remove_cvref_t<R>> result;
        bool answered = false;
        try {
            Protected(*domain, [&](lua_State* L) {
                function.Push(L);
                (Push(L, args), ...);
                lua_call(L, sizeof...(A), 1);
                answered = true;
                result.emplace(Get<R>(L, -1));
            });
        } catch (const HotError& error) {
            if (!answered)
                throw;
            throw HotError(WrongAnswer(*domain, typeid(Delegate<R(A...)>), error.what()), error.stackTrace);
        }
        return std::move(*result);
    }
}

template <class Sig>
struct FromLua;

template <class R, class... A>
struct FromLua<R(A...)> {
    static Delegate<R(A...)> Make(lua_State* L, int index) {
        auto function = std::make_shared<LuaRef>(L, index);
        const DelegateIdentity identity(g_interpretedFunction,
                                        reinterpret_cast<uintptr_t>(lua_topointer(L, index)));
        return Delegate<R(A...)>(
            [function](A... args) -> R {
                return CallInterpreted<R, A...>(*function, std::forward<A>(args)...);
            },
            identity);
    }
};

template <class R, class... A>
struct Stack<Delegate<R(A...)>> {
    using Type = Delegate<R(A...)>;

    static Type Get(lua_State* L, int index) {
        if (lua_isnoneornil(L, index))
            return {};
        if (const auto* native = NativeValueAt<Type>(L, index))
            return *native;
        const DelegateRegistry::Signature* signature = HotDomain::Of(L).Delegates().Find(typeid(Type));
        if (!lua_isfunction(L, index))
            ArgError(L, index, signature ? "function for " + Describe(*signature) : std::string("function"));
        if (!signature)
            ArgumentError(L, index, "no delegate convertor is registered for " + TypeName(typeid(R(A...))));
        return FromLua<R(A...)>::Make(L, index);
    }

    static void Push(lua_State* L, const Type& value) {
        if (!value) {
            lua_pushnil(L);
            return;
        }
        NewNativeValue<Type>(L, value);
        lua_pushcclosure(L, &CallNative, 1);
    }

    /// The Lua function that calls a pushed delegate, which its errors name by the key of its signature.
    static lua_CFunction Caller() { return &CallNative; }

private:
    /// "Action_String (SDKHandler, SDKLoginSuccHandler)": the key, and the callback types that it serves.
    static std::string Describe(const DelegateRegistry::Signature& signature) {
        std::string text = signature.key;
        for (size_t i = 0; i < signature.callbackTypes.size(); ++i)
            text += (i == 0 ? " (" : ", ") + signature.callbackTypes[i];
        return signature.callbackTypes.empty() ? text : text + ")";
    }

    static int CallNative(lua_State* L) {
        const Type& callee = *NativeValueAt<Type>(L, lua_upvalueindex(1));
        return Guard(L, [&] { return CallWith(L, callee, std::index_sequence_for<A...>()); });
    }

    template <size_t... I>
    static int CallWith(lua_State* L, const Type& callee, std::index_sequence<I...>) {
        if constexpr (std::is_void_v<R>) {
            callee(HotBind::Get<A>(L, static_cast<int>(I) + 1)...);
            return 0;
        } else {
            HotBind::Push(L, callee(HotBind::Get<A>(L, static_cast<int>(I) + 1)...));
            return 1;
        }
    }
};

/// Registers the signature `Sig` with the domain's registry under `key`, with the names of the fixed
/// layer's callback types that are this signature.
template <class Sig>
void Register(DelegateRegistry& registry, std::string key,
              std::initializer_list<const char*> callbackTypes = {}) {
    const std::string name = key;
    registry.Add(
        typeid(Delegate<Sig>), std::move(key),
        [](lua_State* L, const std::any& value) {
            Stack<Delegate<Sig>>::Push(L, std::any_cast<const Delegate<Sig>&>(value));
        },
        callbackTypes);
    NameFunction(Stack<Delegate<Sig>>::Caller(), name);
}

}  // namespace Zorlo::HotBind
