/// What the libraries of built-ins share. A built-in is a pair: Handle_x unpacks the arguments and reports
/// bad ones, and Handle_x_Real, its worker, takes them typed. Compiled scripts call the worker. Both are
/// declared at once (BuiltinBinding.h).
#pragma once

#include <fmt/core.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "script/ScriptHandleSpanDele.h"

namespace Zorlo {

/// A text argument. It is absent when the script passed anything else. It refers to the text of the
/// script's value, which lives until the call returns, so a worker that keeps the text copies it. It is not
/// made from a temporary text, which would go before it does.
class ScriptText : public std::optional<std::string_view> {
public:
    using optional::optional;
    ScriptText(std::optional<std::string_view> text) : optional(text) {}
    ScriptText(const std::optional<std::string>& text)
        : optional(text ? optional(std::string_view(*text)) : std::nullopt) {}
    ScriptText(std::optional<std::string>&&) = delete;
    ScriptText(const std::string& text) : optional(std::string_view(text)) {}
    ScriptText(std::string&&) = delete;
};

/// The argument as a worker's parameter of type T. A referent is converted as by GetValue.
template <class T>
T ReadArgument(const LRV& argument) {
    if constexpr (std::is_enum_v<T>)
        return static_cast<T>(argument.GetInt());
    else if constexpr (std::is_arithmetic_v<T>)
        return argument.GetValue<T>();
    else if constexpr (std::same_as<T, std::optional<int32_t>>)
        return std::optional(argument.GetInt());
    else if constexpr (std::same_as<T, ScriptText>)
        return ScriptText(argument.GetStringView());
    else if constexpr (std::same_as<T, XVector3>)
        return argument.GetVector3();
    else if constexpr (std::same_as<T, LRObj>)
        return LRObj::ParseFrom(argument);
    else if constexpr (std::same_as<T, LRV>)
        return argument;
    else
        return argument.GetValue<typename T::element_type>();
}

/// For a built-in that reports a wrong object in its own words: null where GetValue would throw.
template <Referent T>
std::shared_ptr<T> ReadOrNull(const LRV& argument) {
    try {
        return argument.GetValue<T>();
    } catch (const CastError&) {
        return nullptr;
    }
}

/// The same for an argument that the call may leave out.
template <Referent T>
std::shared_ptr<T> ReadOrNull(LRVSpan args, int32_t index, int32_t argsLength) {
    return index < argsLength ? ReadOrNull<T>(args[index]) : nullptr;
}

/// The values of a call's arguments as a refusal reports them: each as fmt writes it, after a separator.
template <class... Values>
std::string JoinedArgs(std::string_view separator, const Values&... values) {
    std::string text;
    std::string_view before;
    ((text.append(before).append(fmt::format("{}", values)), before = separator), ...);
    return text;
}

/// Joined by commas, as most built-ins report them.
template <class... Values>
std::string ArgsDesc(const Values&... values) {
    return JoinedArgs(",", values...);
}

/// Joined by a comma and a space, as a few built-ins have always reported them.
template <class... Values>
std::string SpacedArgsDesc(const Values&... values) {
    return JoinedArgs(", ", values...);
}

namespace Detail {

/// The first `count` of `Types` read one by one from the left, and handed to `call`.
template <size_t count, class Types>
void CallWithFirst(auto& call, LRVSpan args) {
    [&]<size_t... index>(std::index_sequence<index...>) {
        int32_t next = 0;
        [[maybe_unused]] const auto read = [&]<class T>(std::type_identity<T>) {
            if constexpr (std::same_as<T, LRVSpan>)
                return args.From(next);
            else
                return ReadArgument<T>(args[next++]);
        };
        // The braces fix the order of the reads, and so of their log lines, which a call's parentheses would
        // not.
        std::tuple<std::tuple_element_t<index, Types>...> typed{
            read(std::type_identity<std::tuple_element_t<index, Types>>())...};
        std::apply(call, typed);
    }
    (std::make_index_sequence<count>());
}

}  // namespace Detail

/// Reads one argument for each of the worker's parameters, from left to right, and calls it. A parameter of
/// type LRVSpan takes all the rest. A missing argument throws.
template <class... Params>
void CallWorker(void (&worker)(ILScript&, LScriptObject*, ILScriptLco*, LScriptExecResult&, Params...),
                ILScript& script, LScriptObject* handleObj, ILScriptLco* lco, LScriptExecResult& rc,
                LRVSpan args) {
    auto call = [&](auto&... values) { worker(script, handleObj, lco, rc, std::move(values)...); };
    Detail::CallWithFirst<sizeof...(Params), std::tuple<std::remove_cvref_t<Params>...>>(call, args);
}

/// As CallWorker, for a worker whose parameters from `required` on have default values: those that the call
/// leaves out, by its count of arguments, are not read, and `call`, which calls the worker by its name with
/// what it is given, lets C++ fill them in.
template <size_t required, class... Params>
void CallWorkerWithDefaults(void (&)(ILScript&, LScriptObject*, ILScriptLco*, LScriptExecResult&, Params...),
                            auto&& call, int32_t argsLength, LRVSpan args) {
    constexpr size_t count = sizeof...(Params);
    static_assert(required <= count);
    using Types = std::tuple<std::remove_cvref_t<Params>...>;
    const size_t given = std::clamp(static_cast<size_t>(std::max(argsLength, 0)), required, count);
    [&]<size_t... extra>(std::index_sequence<extra...>) {
        (void)((given == required + extra &&
                (Detail::CallWithFirst<required + extra, Types>(call, args), true)) ||
               ...);
    }
    (std::make_index_sequence<count - required + 1>());
}

}  // namespace Zorlo
