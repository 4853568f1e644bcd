/// How a built-in is declared: once, in its library's header, beside its worker's doc comment.
///
///     /// When the time is up, the named tag replaces the calling one.
///     ZORLO_BUILTIN(1, reg_timer, Void, baseFunc, (int32_t timeoutMS, const ScriptText& tagName));
///
/// gives its id, its name, its result, its flags and its worker's parameters, some with a default value. It
/// declares the worker Handle_reg_timer_Real with those parameters after the four that every worker has,
/// and the handler Handle_reg_timer, which reads one argument for each parameter from left to right (see
/// CallWorkerWithDefaults); a parameter with a default value that the call leaves out, by its count of
/// arguments, takes that value. The row of the table of built-ins, the type of each parameter as scripts
/// write it, and the binding of the handler to the id all come from it.
///
///     ZORLO_BUILTIN_CHECKED(90, GetSkillCdTime, Int, none, 1, (int32_t skillId))
///
/// refuses a call of fewer arguments than the number given first, with the words that most built-ins use,
/// "Handle_GetSkillCdTime failed, args not exist", before it reads them.
///
///     ZORLO_BUILTIN_OWN(11, return, Void, baseFunc, (const LRObj& value = LRObj::kNull))
///
/// declares a handler that the library writes itself, for a built-in that reads or refuses its arguments in
/// its own way. The id `hot` declares a built-in without a fixed id, which a host registers after the fixed
/// ones (LScriptHldGuide::RegisterHot). Each id and each name without one must be in BuiltinIds.h.
#pragma once

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "script/ScriptHandleSpanDele.h"
#include "script/builtins/BuiltinIds.h"
#include "script/builtins/BuiltinTable.h"
#include "script/builtins/ScriptWorker.h"

namespace Zorlo {

class IXData;
class LScriptObject;
class ScriptReferent;
class XTableBase;
template <class T>
class XTable;

namespace Detail {

/// The words that a declaration may give in place of an id.
namespace BuiltinIdWords {
/// A built-in that has no id of its own.
inline constexpr int32_t hot = kHotBuiltinId;
}  // namespace BuiltinIdWords

/// A worker's parameter as its declaration writes it.
struct WrittenParam {
    std::string_view name;
    std::string_view defaultValue;
};

constexpr std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

constexpr bool IsNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

/// Where the next comma or '=' outside brackets is, or the end.
constexpr size_t NextAtTop(std::string_view text, char wanted) {
    int depth = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '(' || c == '<' || c == '[' || c == '{')
            ++depth;
        else if (c == ')' || c == '>' || c == ']' || c == '}')
            --depth;
        else if (c == wanted && depth == 0)
            return i;
    }
    return text.size();
}

constexpr WrittenParam ReadWrittenParam(std::string_view text) {
    const size_t equals = NextAtTop(text, '=');
    const std::string_view declarator = Trimmed(text.substr(0, equals));
    size_t nameBegin = declarator.size();
    while (nameBegin > 0 && IsNameChar(declarator[nameBegin - 1]))
        --nameBegin;
    const std::string_view defaultValue = equals < text.size() ? Trimmed(text.substr(equals + 1)) : "";
    return {declarator.substr(nameBegin), defaultValue};
}

/// The names and defaults of "(int32_t a, bool b = true)", the stringized list of a declaration. The list
/// must have the worker's `count` parameters.
template <size_t count>
constexpr std::array<WrittenParam, count> ReadWrittenParams(std::string_view list) {
    list = Trimmed(list);
    if (list.size() < 2 || list.front() != '(' || list.back() != ')')
        throw "a built-in's parameters are written in parentheses";
    list = Trimmed(list.substr(1, list.size() - 2));
    std::array<WrittenParam, count> params{};
    size_t read = 0;
    while (!list.empty()) {
        const size_t end = NextAtTop(list, ',');
        if (read == count)
            throw "a built-in's declaration has more parameters than its worker";
        params[read++] = ReadWrittenParam(list.substr(0, end));
        list = end < list.size() ? list.substr(end + 1) : std::string_view{};
    }
    if (read != count)
        throw "a built-in's declaration has fewer parameters than its worker";
    return params;
}

/// How many parameters come before the first with a default value.
template <size_t count>
constexpr size_t WithoutDefault(const std::array<WrittenParam, count>& params) {
    size_t without = 0;
    while (without < count && params[without].defaultValue.empty())
        ++without;
    return without;
}

/// The name of a class or an enumeration without its namespaces, as the compiler spells the type.
template <class T>
constexpr std::string_view CompilerTypeName() {
    return __PRETTY_FUNCTION__;
}

template <class T>
constexpr std::string_view PlainTypeName() {
    std::string_view text = CompilerTypeName<T>();
    text.remove_prefix(text.find("T = ") + 4);
    text = text.substr(0, std::min(text.find(';'), text.find(']')));
    const size_t qualifier = text.rfind("::");
    return qualifier == std::string_view::npos ? text : text.substr(qualifier + 2);
}

template <class T>
struct ScriptParamType;

template <class T>
requires std::is_enum_v<T>
struct ScriptParamType<T> {
    static BuiltinParam::Kind Kind() { return BuiltinParam::Kind::Enumeration; }
    static std::string Name() { return std::string(PlainTypeName<T>()); }
};

#define ZORLO_SCRIPT_PARAM_TYPE(Type, kind, name)                             \
    template <>                                                               \
    struct ScriptParamType<Type> {                                            \
        static BuiltinParam::Kind Kind() { return BuiltinParam::Kind::kind; } \
        static std::string Name() { return name; }                            \
    }

ZORLO_SCRIPT_PARAM_TYPE(bool, Bool, "bool");
ZORLO_SCRIPT_PARAM_TYPE(int32_t, Number, "int");
ZORLO_SCRIPT_PARAM_TYPE(std::optional<int32_t>, Number, "std::optional<int>");
ZORLO_SCRIPT_PARAM_TYPE(float, Number, "float");
ZORLO_SCRIPT_PARAM_TYPE(ScriptText, Text, "string");
ZORLO_SCRIPT_PARAM_TYPE(XVector3, Vector, "XVector3");
ZORLO_SCRIPT_PARAM_TYPE(LRObj, Value, "IXData");
ZORLO_SCRIPT_PARAM_TYPE(LRV, Value, "IXData");
ZORLO_SCRIPT_PARAM_TYPE(LRVSpan, Rest, "LRVSpan");
/// Any object at all, which scripts write as `object`.
ZORLO_SCRIPT_PARAM_TYPE(std::shared_ptr<ScriptReferent>, Reference, "object");
/// A table of any values.
ZORLO_SCRIPT_PARAM_TYPE(std::shared_ptr<XTableBase>, Reference, "XTable");

#undef ZORLO_SCRIPT_PARAM_TYPE

template <class T>
struct ScriptParamType<std::shared_ptr<XTable<T>>> {
    static BuiltinParam::Kind Kind() { return BuiltinParam::Kind::Reference; }
    static std::string Name() { return "XTable<" + std::string(PlainTypeName<T>()) + ">"; }
};

template <class T>
struct ScriptParamType<std::shared_ptr<T>> {
    static BuiltinParam::Kind Kind() { return BuiltinParam::Kind::Reference; }
    static std::string Name() { return std::string(PlainTypeName<T>()); }
};

template <class Worker>
struct WorkerParams;

template <class... Params>
struct WorkerParams<void(ILScript&, LScriptObject*, ILScriptLco*, LScriptExecResult&, Params...)> {
    static constexpr size_t count = sizeof...(Params);

    static std::vector<BuiltinParam> Described(std::span<const WrittenParam> written) {
        std::vector<BuiltinParam> params;
        size_t index = 0;
        [[maybe_unused]] const auto describe = [&]<class T>(std::type_identity<T>) {
            // The type names live as long as the program, since the rows hold views of them.
            static const std::string type = ScriptParamType<T>::Name();
            params.push_back(
                {ScriptParamType<T>::Kind(), type, written[index].name, written[index].defaultValue});
            ++index;
        };
        (describe(std::type_identity<std::remove_cvref_t<Params>>()), ...);
        return params;
    }
};

}  // namespace Detail

/// One declared built-in. Its constructor enters it in the list that the table of built-ins is made from.
struct BuiltinDeclaration {
    BuiltinDeclaration(BuiltinRow row, ScriptHandleSpanDele handler);
    BuiltinDeclaration(const BuiltinDeclaration&) = delete;
    BuiltinDeclaration& operator=(const BuiltinDeclaration&) = delete;

    BuiltinRow row;
    ScriptHandleSpanDele handler;
};

/// A built-in's name and handler, as a host finds it to register it by name.
struct BuiltinBinding {
    std::string_view name;
    ScriptHandleSpanDele handler;
};

using BuiltinBindings = std::vector<BuiltinBinding>;

/// Every declared built-in, in no particular order.
std::span<const BuiltinDeclaration* const> BuiltinDeclarations();

/// The handler of every row of BuiltinTable, by id. Throws std::logic_error when a row has no declaration.
std::vector<ScriptHandleSpanDele> BindBuiltinTable();

/// The one declaration of that name without a fixed id. Throws std::logic_error when there is none (as
/// before the declarations are in) or more than one.
const BuiltinDeclaration& HotDeclaration(std::string_view name);

/// The declared built-ins without a fixed id, in the order of kHotBuiltinNames.
const BuiltinBindings& HotBuiltinBindings();

}  // namespace Zorlo

// The worker's parameters, after the four that every worker has.
#define ZORLO_BUILTIN_WORKER_PARAMS(...)                                                     \
    ::Zorlo::ILScript &script, ::Zorlo::LScriptObject *handleObj, ::Zorlo::ILScriptLco *lco, \
        ::Zorlo::LScriptExecResult &rc __VA_OPT__(, ) __VA_ARGS__

// The id, which may be `hot`.
#define ZORLO_BUILTIN_ID(id)                             \
    [] {                                                 \
        using namespace ::Zorlo::Detail::BuiltinIdWords; \
        return static_cast<int32_t>(id);                 \
    }()

#define ZORLO_BUILTIN_DECLARE(id, name, params)                                                   \
    static_assert(::Zorlo::IsFrozenBuiltin(ZORLO_BUILTIN_ID(id), #name),                          \
                  "The id and the name of a built-in are a file format: BuiltinIds.h has them."); \
    void Handle_##name##_Real(ZORLO_BUILTIN_WORKER_PARAMS params);                                \
    ::Zorlo::ScriptHandler Handle_##name

#ifndef ZORLO_BUILTIN_DEFINITIONS

// In every file but one, a declaration declares the handler and the worker.
#define ZORLO_BUILTIN_OWN(id, name, result, flags, params) ZORLO_BUILTIN_DECLARE(id, name, params)
#define ZORLO_BUILTIN(id, name, result, flags, params) ZORLO_BUILTIN_DECLARE(id, name, params)
#define ZORLO_BUILTIN_CHECKED(id, name, result, flags, least, params) ZORLO_BUILTIN_DECLARE(id, name, params)

#else

// BuiltinBinding.cpp, which includes every library's header, also defines the handlers that read their
// arguments as the declaration says, and enters each built-in in the list. Being in that file, they are in
// every program that has the table of built-ins.

// The names and defaults of the parameters, read when this file is compiled.
#define ZORLO_BUILTIN_WRITTEN_PARAMS(name, params)                             \
    constexpr auto kBuiltinParams_##name = ::Zorlo::Detail::ReadWrittenParams< \
        ::Zorlo::Detail::WorkerParams<decltype(Handle_##name##_Real)>::count>(#params)

#define ZORLO_BUILTIN_ENTRY(id, name, result, flags)                                                         \
    const ::Zorlo::BuiltinDeclaration kBuiltin_##name(                                                       \
        ::Zorlo::BuiltinRow{                                                                                 \
            ZORLO_BUILTIN_ID(id), kLibrary, #name,                                                           \
            ::Zorlo::Detail::WorkerParams<decltype(Handle_##name##_Real)>::Described(kBuiltinParams_##name), \
            ::Zorlo::LCSType::result,                                                                        \
            [] {                                                                                             \
                using enum ::Zorlo::LFuncAttr;                                                               \
                return flags;                                                                                \
            }()},                                                                                            \
        ::Zorlo::Bind<&Handle_##name>())

// Reads the arguments and calls the worker by its name, so that the parameters that the call leaves out take
// their default values.
#define ZORLO_BUILTIN_READ_AND_CALL(name)                                                                  \
    ::Zorlo::CallWorkerWithDefaults<::Zorlo::Detail::WithoutDefault(kBuiltinParams_##name)>(               \
        Handle_##name##_Real,                                                                              \
        [&](auto&... values) { Handle_##name##_Real(script, handleObj, lco, rc, values...); }, argsLength, \
        args)

#define ZORLO_BUILTIN_OWN(id, name, result, flags, params) \
    ZORLO_BUILTIN_DECLARE(id, name, params);               \
    ZORLO_BUILTIN_WRITTEN_PARAMS(name, params);            \
    ZORLO_BUILTIN_ENTRY(id, name, result, flags)

#define ZORLO_BUILTIN(id, name, result, flags, params)                                                \
    ZORLO_BUILTIN_DECLARE(id, name, params);                                                          \
    ZORLO_BUILTIN_WRITTEN_PARAMS(name, params);                                                       \
    void Handle_##name(::Zorlo::ILScript& script, ::Zorlo::LScriptObject* handleObj,                  \
                       ::Zorlo::ILScriptLco* lco, ::Zorlo::LScriptExecResult& rc, int32_t argsLength, \
                       ::Zorlo::LRVSpan args) {                                                       \
        ZORLO_BUILTIN_READ_AND_CALL(name);                                                            \
    }                                                                                                 \
    ZORLO_BUILTIN_ENTRY(id, name, result, flags)

#define ZORLO_BUILTIN_CHECKED(id, name, result, flags, least, params)                                 \
    ZORLO_BUILTIN_DECLARE(id, name, params);                                                          \
    ZORLO_BUILTIN_WRITTEN_PARAMS(name, params);                                                       \
    void Handle_##name(::Zorlo::ILScript& script, ::Zorlo::LScriptObject* handleObj,                  \
                       ::Zorlo::ILScriptLco* lco, ::Zorlo::LScriptExecResult& rc, int32_t argsLength, \
                       ::Zorlo::LRVSpan args) {                                                       \
        if (argsLength < (least))                                                                     \
            return rc.Error(script, "", handleObj, lco, "Handle_" #name " failed, args not exist");   \
        ZORLO_BUILTIN_READ_AND_CALL(name);                                                            \
    }                                                                                                 \
    ZORLO_BUILTIN_ENTRY(id, name, result, flags)

#endif
