/// What the source that the script exporter generates relies on: the compiled-script base, the built-in
/// workers, and small helpers that turn script values into the types the workers take and back. Generated
/// code calls them as ZGen::...; nothing else should.
#pragma once

#include <fmt/format.h>

#include <concepts>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "battle/flow/field/LBattleServerMgr.h"
#include "battle/flow/holders/LHolder.h"
#include "battle/units/buffs/LBuff.h"
#include "battle/units/hurt/LSkillHurtHpInfo.h"
#include "battle/units/objects/LEffectObject.h"
#include "battle/units/objects/LFightObject.h"
#include "battle/units/objects/LHeroObject.h"
#include "battle/units/skills/LBulletObject.h"
#include "battle/units/targets/LFightScope.h"
#include "battle/units/targets/LSelector.h"
#include "config/proto/BattleEnums.pb.h"
#include "framework/core/log/XLogInAbstract.h"
#include "script/LScriptExecResult.h"
#include "script/builtins/LScriptHldBattle.h"
#include "script/builtins/LScriptHldBuff.h"
#include "script/builtins/LScriptHldCmn.h"
#include "script/builtins/LScriptHldDynamicObj.h"
#include "script/builtins/LScriptHldGuide.h"
#include "script/builtins/LScriptHldGuideHooks.h"
#include "script/builtins/LScriptHldObject.h"
#include "script/builtins/LScriptHldPathFinding.h"
#include "script/builtins/LScriptHldScene.h"
#include "script/builtins/LScriptHldSkill.h"
#include "script/builtins/LScriptHldSkillEffects.h"
#include "script/builtins/LScriptHldTable.h"
#include "script/builtins/LScriptHldUtil.h"
#include "script/compiled/LCSBase.h"
#include "script/compiled/LCSLco.h"
#include "script/compiled/LCSRegistry.h"
#include "script/values/LRVRun.h"
#include "script/values/XTable.h"

namespace ZGen {

using namespace Zorlo;

// --- Script values in, typed values out ---

inline LRObj ValueOf(const LRObj& value) { return value; }
inline LRObj ValueOf(const std::shared_ptr<IXData>& value) { return value ? LRObj(*value) : LRObj(); }

/// The tag argument at that index; null past the end.
inline std::shared_ptr<IXData> Arg(const LCSArgs& args, size_t index) {
    return index < args.size() ? args[index] : nullptr;
}

inline int32_t GetInt(const auto& value) { return ValueOf(value).GetInt(); }
inline int64_t GetLong(const auto& value) { return ValueOf(value).GetLong(); }
inline float GetFloat(const auto& value) { return ValueOf(value).GetFloat(); }
inline double GetDouble(const auto& value) { return ValueOf(value).GetDouble(); }
inline bool GetBool(const auto& value) { return ValueOf(value).GetBool(); }
inline std::string GetString(const auto& value) { return ValueOf(value).GetString().value_or(""); }
inline XVector3 GetVector3(const auto& value) { return ValueOf(value).GetVector3(); }
inline LRObj GetValue(const auto& value) { return ValueOf(value); }
inline ObjectRef GetObjectRef(const auto& value) {
    if constexpr (std::convertible_to<decltype(value), ObjectRef>)
        return value;
    else
        return ValueOf(value).GetObject();
}
inline std::shared_ptr<XTableBase> GetTable(const auto& value) { return As<XTableBase>(GetObjectRef(value)); }
/// The object converted to T, or null when it is something else.
template <class T>
std::shared_ptr<T> GetObject(const auto& value) {
    return LCSBase::ChangeType<T>(ValueOf(value));
}

/// Any value to the type that generated code declared: a plain conversion where C++ has one, else the script
/// values' own.
template <class Target, class Source>
Target ChangeTo(const Source& source) {
    using Plain = std::remove_cvref_t<Source>;
    if constexpr (std::same_as<Target, LRObj>) {
        if constexpr (std::is_arithmetic_v<Plain> && !std::same_as<Plain, bool>)
            return LRObj(static_cast<double>(source));
        else
            return LRObj(source);
    } else if constexpr (std::is_arithmetic_v<Target> && std::is_arithmetic_v<Plain>) {
        return static_cast<Target>(source);
    } else if constexpr (std::is_enum_v<Target> && std::is_arithmetic_v<Plain>) {
        return static_cast<Target>(static_cast<int32_t>(source));
    } else if constexpr (std::convertible_to<const Source&, Target>) {
        return Target(source);
    } else if constexpr (std::same_as<Target, std::string> ||
                         std::same_as<Target, std::optional<std::string>>) {
        return LCSBase::ChangeType<std::string>(ChangeTo<LRObj>(source)).value_or("");
    } else if constexpr (requires { typename Target::element_type; }) {
        return LCSBase::ChangeType<typename Target::element_type>(ChangeTo<LRObj>(source));
    } else if constexpr (std::same_as<Target, XVector3>) {
        return ChangeTo<LRObj>(source).GetVector3();
    } else {
        return LCSBase::ChangeType<Target>(ChangeTo<LRObj>(source));
    }
}

inline bool IsNull(const LRObj& value) { return value.IsNull(); }
template <class T>
bool IsNull(const std::shared_ptr<T>& value) {
    return !value;
}

// --- Owners ---

/// The owner has died, or the script has let go of it.
inline bool IsDead(const std::shared_ptr<LScriptObject>& owner) { return !owner || owner->IsDeath(); }

/// The unit that a same-name built-in runs on. Throws NullError for an owner that is no unit.
inline std::shared_ptr<LFightObject> Fight(const auto& owner) {
    std::shared_ptr<LFightObject> unit = ChangeTo<std::shared_ptr<LFightObject>>(owner);
    if (!unit)
        throw NullError("The built-in runs on a unit, and its owner is none.");
    return unit;
}
inline LScriptObject* Owner(const std::shared_ptr<LScriptObject>& owner) { return owner.get(); }
inline LScriptObject* Owner(const auto& owner) {
    // The referent stays alive in the variable that holds it.
    return ChangeTo<std::shared_ptr<LScriptObject>>(owner).get();
}
inline std::shared_ptr<LFightObject> First(const std::shared_ptr<LSelector>& selector) {
    return selector ? selector->first() : nullptr;
}

// --- Tables ---

inline int32_t TabCount(const auto& table) {
    const std::shared_ptr<XTableBase> base = GetTable(table);
    return base ? base->GetSize() : 0;
}
inline void TabClear(const auto& table) {
    if (const std::shared_ptr<XTableBase> base = GetTable(table))
        base->Clear();
}
inline void TabAdd(const auto& table, const auto& item) {
    if (const std::shared_ptr<XTableBase> base = GetTable(table))
        base->Add(ChangeTo<LRObj>(item).GetObject());
}
inline LRObj TabGet(const auto& table, double index) {
    const std::shared_ptr<XTableBase> base = GetTable(table);
    return base ? LRObj::ParseFromSlow(base->GetItem(static_cast<int32_t>(index))) : LRObj::kNull;
}
template <class Table, class... Items>
std::shared_ptr<Table> TabCreate(const Items&... items) {
    auto table = std::make_shared<Table>();
    (table->Add(ChangeTo<LRObj>(items).GetObject()), ...);
    return table;
}
/// A copy of the table's items, each as T, so that the loop's body may change the table.
template <class T>
std::vector<T> Items(const auto& table) {
    std::vector<T> items;
    if (const std::shared_ptr<XTableBase> base = GetTable(table)) {
        for (int32_t i = 0, count = base->GetSize(); i < count; ++i)
            items.push_back(ChangeTo<T>(LRObj::ParseFromSlow(base->GetItem(i))));
    }
    return items;
}

// --- Calls of workers ---

/// An argument for a worker parameter of type P: a script value that lives in the value pool for as long as
/// the call, a run of arguments, or the value itself, which C++ converts.
template <class P>
decltype(auto) ArgFor(auto&& value) {
    using Value = std::remove_cvref_t<decltype(value)>;
    if constexpr (std::same_as<P, LRV>) {
        struct Pooled {
            LRVRun run;
            operator const LRV&() { return run.span()[0]; }
        };
        return Pooled{LRVRun{ChangeTo<LRObj>(value)}};
    } else if constexpr (std::same_as<P, LRVSpan> && std::same_as<Value, LROArray>) {
        struct Run {
            LRVRun run;
            operator LRVSpan() { return run.span(); }
        };
        return Run{LRVRun(value)};
    } else if constexpr (std::same_as<P, LRObj>) {
        return ChangeTo<LRObj>(value);
    } else if constexpr (std::same_as<P, std::optional<std::string>> &&
                         !std::same_as<Value, std::optional<std::string>>) {
        return std::optional<std::string>(ChangeTo<std::string>(value));
    } else if constexpr (requires { typename P::element_type; } && !std::convertible_to<Value, P>) {
        return ChangeTo<P>(value);
    } else {
        return std::forward<decltype(value)>(value);
    }
}

/// Calls the worker with each argument made into what its parameter takes.
template <class... Params, class... Args>
void Invoke(void (&worker)(ILScript&, LScriptObject*, ILScriptLco*, LScriptExecResult&, Params...),
            ILScript& script, LScriptObject* handleObj, ILScriptLco* lco, LScriptExecResult& rc,
            Args&&... args) {
    static_assert(sizeof...(Params) == sizeof...(Args));
    worker(script, handleObj, lco, rc, ArgFor<std::remove_cvref_t<Params>>(std::forward<Args>(args))...);
}

}  // namespace ZGen
