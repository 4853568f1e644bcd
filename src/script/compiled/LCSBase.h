/// The base of a script that has been turned into a class of the program. Its tags are coroutines that the
/// battle's task manager runs; the life of the script (prepare, "init", passes, release) and its log lines
/// are those of an interpreted one. A compiled script keeps its variables as it likes.
///
/// A generated class looks like this, and registers itself through the generated registration function:
///
///     class CS_demo final : public LCSBase {
///     public:
///         CS_demo(LHolder& holder, TimeAxis timeAxis) : LCSBase(holder, timeAxis) {}
///         Task ExecTag(std::shared_ptr<LCSLco> lco, std::shared_ptr<LScriptExecResult> rc,
///                      std::string tagName, LCSArgs tagArgs) override {
///             if (tagName == "init")
///                 return Tag_init(std::move(lco), std::move(rc), std::move(tagArgs));
///             return nullptr;  // No such tag: it ends at once.
///         }
///         std::optional<LRObj> GetScriptVar(std::string_view varKey) const override;
///         void SetVariable(std::string_view vardef, LRObj varVal) override;
///     private:
///         Task Tag_init(std::shared_ptr<LCSLco> lco, std::shared_ptr<LScriptExecResult> rc, LCSArgs args);
///     };
///     LCSRegistry::Register(LCSRegistry::ClassNameOf("demo"), LCSRegistry::FactoryOf<CS_demo>());
///
/// A tag coroutine takes everything by value. It waits with `co_yield Await(*rc->m_itr)` after a built-in
/// that answered RUN. Its task holds the script while it runs: releasing a listed tag stops its task, and a
/// tag started for its return value runs on by itself until it ends.
///
/// Helpers for generated code:
/// - `GenParamsArray(a, b, ...)`: any values that an LRObj can be made of (numbers, texts, vectors, script
///   objects, LRObj, IXData); an ObjectRef is read by what it turns out to be. No values give an empty array.
/// - `ChangeType<T>(src)`, src an ObjectRef, an IXData or an LRObj: null gives T's default (null for a
///   referent, nothing for a text); an enumeration or a number is converted from the value's number; a
///   referent T is the object itself when it is one, a selector's first unit when T is LFightObject, else
///   what the object stands in for. A value that cannot be a T is logged as "ChangeType error ..." on the
///   global error log and gives the default.
#pragma once

#include <concepts>
#include <string>
#include <vector>

#include "engine/tasks/Task.h"
#include "script/LScriptEnumerator.h"
#include "script/runtime/LScriptBase.h"
#include "script/values/IXData.h"
#include "script/values/LRObj.h"

namespace Zorlo {

class LBattleServerMgr;
class LCSLco;
class LFightObject;
class LScriptExecResult;

/// A compiled tag's arguments, each on the heap.
using LCSArgs = std::vector<std::shared_ptr<IXData>>;

class LCSBase : public LScriptBase {
public:
    /// The source object once prepared; a compiled script may set it to another.
    const std::shared_ptr<LScriptObject>& self() const { return m_self; }
    void SetSelf(std::shared_ptr<LScriptObject> self) { m_self = std::move(self); }
    /// The battlefield of its holder. (Names that begin with two underscores belong to the compiler.)
    LBattleServerMgr& battlefield() const;
    LCSBase& script() { return *this; }

    /// Starts the tag, then gives it up: a compiled tag gives no return value this way. Always false, and
    /// returnVal is the script's null.
    bool CallTaskTag(std::string_view tag, LRVSpan tagArgs, LRObj& returnVal) final;

    /// The task that runs the named tag with those arguments. Null for a tag that has nothing to run.
    virtual Task ExecTag(std::shared_ptr<LCSLco> lco, std::shared_ptr<LScriptExecResult> rc,
                         std::string tagName, LCSArgs tagArgs) = 0;

    /// A task that waits for as long as the handle does, one pass of the task manager at a time.
    static Task Await(LScriptEnumerator wait);

    template <class... Values>
    static LROArray GenParamsArray(const Values&... ps) {
        return LROArray(std::vector<LRObj>{ToParam(ps)...});
    }

    template <class T, Referent Source>
    static ValueOf<T> ChangeType(const std::shared_ptr<Source>& src) {
        return ChangeTypeOf<T>(src);
    }
    template <class T>
    static ValueOf<T> ChangeType(const LRObj& src) {
        return ChangeTypeOf<T>(src.GetObject());
    }

protected:
    LCSBase(LHolder& holder, TimeAxis timeAxis);

private:
    bool PrepareVariables(const std::shared_ptr<const CfgScript>& cfgScript,
                          const std::shared_ptr<LScriptObject>& srcObj,
                          std::span<const LRObj> initArgs) final;
    void ClearVariables() final { m_self = nullptr; }
    std::shared_ptr<ILScriptLco> CreateLco(std::shared_ptr<const StmtTag> tag, LRVSpan tagArgs) final;

    static LRObj ToParam(const ObjectRef& object) { return LRObj::ParseFromSlow(object); }
    template <class Value>
    requires std::constructible_from<LRObj, const Value&>
    static LRObj ToParam(const Value& value) { return LRObj(value); }

    template <class T>
    static ValueOf<T> ChangeTypeOf(ObjectRef src);

    // The parts of ChangeType that need no template.

    /// What a value object holds, a number in a box; any other object is itself.
    static ObjectRef Unwrap(const ObjectRef& src);

    /// The value's number, a boolean as 0 or 1, or a text that reads as a number. Nothing for the rest.
    static std::optional<double> NumberOf(const ScriptReferent& src);
    /// The first unit of a selector, null for an empty one; nothing when the object is no selector.
    static std::optional<std::shared_ptr<LFightObject>> FirstOfSelector(const ObjectRef& src);
    [[gnu::cold]] static void LogChangeTypeError(std::string_view message);

    std::shared_ptr<LScriptObject> m_self;
};

template <class T>
ValueOf<T> LCSBase::ChangeTypeOf(ObjectRef src) {
    if constexpr (Referent<T>) {
        if (std::shared_ptr<T> itself = As<T>(src))
            return itself;
    }
    src = Unwrap(src);
    if (!src)
        return ValueOf<T>{};
    try {
        if constexpr (std::is_enum_v<T> || std::is_arithmetic_v<T>) {
            const std::optional<double> number = NumberOf(*src);
            if (!number)
                throw CastError("The value is no number: " + src->ToString());
            if constexpr (std::same_as<T, bool>)
                return *number != 0;
            else if constexpr (std::is_enum_v<T>)
                return static_cast<T>(SaturatingCast<std::underlying_type_t<T>>(*number));
            else if constexpr (std::floating_point<T>)
                return static_cast<T>(*number);
            else
                return SaturatingCast<T>(*number);
        } else if constexpr (std::same_as<T, std::string>) {
            return ConvertTo<std::string>(src);
        } else if constexpr (Referent<T>) {
            if constexpr (std::same_as<T, LFightObject>) {
                if (std::optional<std::shared_ptr<LFightObject>> first = FirstOfSelector(src))
                    return *first;
            }
            return ConvertTo<T>(src);
        } else {
            return ConvertTo<T>(src);
        }
    } catch (const std::exception& error) {
        LogChangeTypeError(error.what());
        return ValueOf<T>{};
    }
}

}  // namespace Zorlo
