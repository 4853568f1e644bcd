#include <fmt/core.h>

#include <any>
#include <cmath>
#include <limits>
#include <span>
#include <stdexcept>
#include <vector>

#include "battle/flow/holders/LHolder.h"
#include "battle/flow/holders/RootHolder.h"
#include "battle/units/targets/LSelector.h"
#include "framework/core/log/XLog.h"
#include "hotfix/HotError.h"
#include "hotfix/bind/ClassBinder.h"
#include "hotfix/bindings/Bindings.h"
#include "hotfix/bindings/ScriptValues.h"
#include "math/Fix64.h"
#include "math/XVector3.h"
#include "script/ILScript.h"
#include "script/ILScriptLco.h"
#include "script/LCSType.h"
#include "script/LScriptCheck.h"
#include "script/LScriptExecResult.h"
#include "script/LScriptObject.h"
#include "script/LScriptType.h"
#include "script/ScriptHandleSpanDele.h"
#include "script/builtins/LFuncAttr.h"
#include "script/builtins/LScriptHandlerDef.h"
#include "script/builtins/LScriptHandlerMgr.h"
#include "script/events/LEvent.h"
#include "script/events/LEventMgr.h"
#include "script/values/Boxed.h"
#include "script/values/IXData.h"
#include "script/values/LROArray.h"
#include "script/values/LRVRun.h"
#include "script/values/XTableBase.h"

namespace Zorlo {

namespace HotBind {

LRObj Stack<LRObj>::Get(lua_State* L, int index) {
    switch (lua_type(L, index)) {
        case LUA_TNONE: return LRObj();
        case LUA_TNIL: return LRObj::kNull;
        case LUA_TBOOLEAN: return LRObj(static_cast<bool>(lua_toboolean(L, index)));
        case LUA_TNUMBER: return LRObj(static_cast<double>(lua_tonumber(L, index)));
        case LUA_TSTRING: return LRObj(Stack<std::string>::Get(L, index));
        default: break;
    }
    const Box* box = BoxAt(L, index);
    if (box && box->cls == &ClassInfo::Of<XVector3>())
        return LRObj(Stack<XVector3>::Get(L, index));
    // A fixed-point number is an object to a script, which hands it back as the number it was.
    if (box && box->cls == &ClassInfo::Of<Fix64>())
        return LRObj::CreateObjRO(std::make_shared<Boxed<Fix64>>(Stack<Fix64>::Get(L, index)));
    if (!box || !box->cls->IsA(ClassInfo::Of<ScriptReferent>()))
        ArgError(L, index, "script value");
    ObjectRef object = Stack<ObjectRef>::Get(L, index);
    // A list or a selection that the layer was handed goes back as one, not as a plain object that the
    // script's table and unit built-ins would refuse.
    if (dynamic_cast<const XTableBase*>(object.get()))
        return {XDataType::XDTable, std::move(object)};
    if (dynamic_cast<const LSelector*>(object.get()))
        return {XDataType::XDSelector, std::move(object)};
    return LRObj::ParseFromSlow(object);
}

void Stack<LRObj>::Push(lua_State* L, const LRObj& value) {
    switch (value.GetDataType()) {
        case XDataType::Undefined: lua_pushnil(L); return;
        case XDataType::XDBool: lua_pushboolean(L, value.GetBool()); return;
        case XDataType::XDNumber: {
            // A whole number goes as an integer, which the layer's counts and indexes take.
            const double number = value.GetDouble();
            constexpr double kLimit = 0x1p53;
            if (std::trunc(number) == number && std::abs(number) <= kLimit)
                lua_pushinteger(L, static_cast<lua_Integer>(number));
            else
                lua_pushnumber(L, number);
            return;
        }
        case XDataType::XDString: {
            const std::optional<std::string> text = value.GetString();
            text ? HotBind::Push(L, *text) : lua_pushnil(L);
            return;
        }
        case XDataType::XDVector3: Stack<XVector3>::Push(L, value.GetVector3()); return;
        default: break;
    }
    if (const Fix64* number = Unbox<Fix64>(value.obj.get())) {
        Stack<Fix64>::Push(L, *number);
        return;
    }
    // A script's owner shows as one, so that it can be passed where an owner is asked for.
    if (auto owner = std::dynamic_pointer_cast<LScriptObject>(value.obj))
        Stack<std::shared_ptr<LScriptObject>>::Push(L, owner);
    else
        Stack<ObjectRef>::Push(L, value.obj);
}

}  // namespace HotBind

namespace Bindings {

namespace {

using HotScriptHandler = Delegate<HotScriptHandlerSignature>;
using HotEventCallback = Delegate<HotEventCallbackSignature>;

/// The layer may keep a script past its battle, whose holder the script refers to: once released, the
/// script answers nothing but IsRelease.
template <class Script>
Script& Live(Script& script) {
    if (script.IsRelease())
        throw std::logic_error(fmt::format("the script {} has been released", script.GetScriptKey()));
    return script;
}

template <auto Member>
struct WhileLive;
template <class R, class... A, R (ILScript::*Member)(A...) const>
struct WhileLive<Member> {
    static R Call(const ILScript& script, A... args) {
        return (Live(script).*Member)(std::forward<A>(args)...);
    }
};
template <class R, class... A, R (ILScript::*Member)(A...)>
struct WhileLive<Member> {
    static R Call(ILScript& script, A... args) { return (Live(script).*Member)(std::forward<A>(args)...); }
};

/// A host registers a library's entry point that has no fixed id under its own name. Without a handler or a
/// name the registry logs and gives no id, as it does for any caller.
void RegisterHandler(LScriptHandlerMgr& registry, std::string_view funcName,
                     const std::shared_ptr<const ScriptHandleSpanDele>& func, LCSType returnType,
                     LFuncAttr lst) {
    registry.Register(funcName, func ? *func : ScriptHandleSpanDele(), returnType, lst);
}

/// The registry's own definition, shared; nil for an id that has none.
std::shared_ptr<const LScriptHandlerDef> GetFunction(const LScriptHandlerMgr& registry, int32_t funcId) {
    const LScriptHandlerMgr::Definitions& defs = registry.handlerDefs();
    if (funcId < 0 || static_cast<size_t>(funcId) >= defs.size())
        return nullptr;
    return defs[static_cast<size_t>(funcId)];
}

template <auto Member>
auto DefinitionField(const LScriptHandlerDef& def) {
    return def.*Member;
}

std::shared_ptr<const ScriptHandleSpanDele> HandlerOf(const LScriptHandlerDef& def) {
    return std::make_shared<const ScriptHandleSpanDele>(def.m_handleFunc);
}

/// The layer's function sees shares that it may keep; its result reaches the script through the call's
/// own record once it returns. Without a function the name is refused, and takes no id.
void RegisterHotFunc(LScriptHandlerMgr& registry, std::string_view funcName, HotScriptHandler func,
                     LCSType returnType, LFuncAttr lst) {
    LScriptHandlerMgr::HotHandler handler;
    if (func) {
        handler = [func = std::move(func)](ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                                           LScriptExecResult& rc, int32_t argsLength, const LROArray& args) {
            auto result = std::make_shared<LScriptExecResult>(rc);
            func(std::static_pointer_cast<ILScript>(script.shared_from_this()), Shared(handleObj),
                 lco ? lco->shared_from_this() : nullptr, result, argsLength,
                 std::make_shared<const LROArray>(args));
            rc = *result;
        };
    }
    registry.RegisterHotFunc(funcName, std::move(handler), returnType, lst);
}

std::shared_ptr<LEvent> CreateHotfixEvent(const ILScript& script, int32_t timeoutMS, LEventIdEnum eventId,
                                          const std::shared_ptr<LScriptObject>& triggerObj,
                                          int32_t triggerCnt, HotEventCallback callback) {
    Delegate<void(const LROArray&)> keepArgs;
    // A failure of the layer's callback is its own: the hub and the frame that raised the event go on.
    if (callback)
        keepArgs = [callback = std::move(callback), eventId,
                    scriptName = Live(script).GetScriptName()](const LROArray& args) {
            try {
                callback(std::make_shared<const LROArray>(args));
            } catch (const HotError& error) {
                XLog::LogError(fmt::format("hot script event {} of script {} failed: {} {}",
                                           EnumName(eventId), scriptName, error.what(), error.stackTrace));
            } catch (const std::exception& error) {
                XLog::LogError(fmt::format("hot script event {} of script {} failed: {}", EnumName(eventId),
                                           scriptName, error.what()));
            }
        };
    return LEvent::CreateHotfixEvent(Live(script), timeoutMS, eventId, triggerObj, triggerCnt,
                                     std::move(keepArgs));
}

/// `OnEvent(eventId, triggerObj, values)`: raises the event with a sequence of script values, or none.
int RaiseEvent(lua_State* L) {
    return HotBind::Guard(L, [L] {
        LEventMgr& events = HotBind::Get<LEventMgr&>(L, 1);
        const auto eventId = HotBind::Get<LEventIdEnum>(L, 2);
        auto* triggerObj = HotBind::Get<LScriptObject*>(L, 3);
        std::vector<std::shared_ptr<IXData>> values;
        if (!lua_isnoneornil(L, 4)) {
            luaL_checktype(L, 4, LUA_TTABLE);
            // The table's own values: a length or an index of its metatable's could make the list as long
            // as it likes. The list is held to what a call could be handed as arguments.
            const lua_Integer count = HotBind::SequenceLength(L, 4);
            if (count > LUAI_MAXSTACK)
                HotBind::ArgumentError(L, 4, fmt::format("more than {} values", LUAI_MAXSTACK));
            for (lua_Integer i = 1; i <= count; ++i) {
                lua_rawgeti(L, 4, i);
                values.push_back(HotBind::Get<LRObj>(L, -1).ToIXData());
                lua_pop(L, 1);
            }
        }
        events.OnEvent(eventId, triggerObj, std::span<const std::shared_ptr<IXData>>(values));
        return 0;
    });
}

/// `LROArray.New(...)`: the values as an argument list, for a tag to start with.
int NewArray(lua_State* L) {
    return HotBind::Guard(L, [L] {
        std::vector<LRObj> values;
        for (int index = 1; index <= lua_gettop(L); ++index)
            values.push_back(HotBind::Get<LRObj>(L, index));
        HotBind::Push(L, std::make_shared<LROArray>(std::move(values)));
        return 1;
    });
}

// An argument list counts from 0, as the scripts' own do.
LRObj ArrayAt(const LROArray& args, int32_t index) { return args[index]; }
/// The value itself, which a text or a vector does not stay once it is a Lua value: handed back to a script
/// it is the same as the argument, and not only equal to it.
ObjectRef RawAt(const LROArray& args, int32_t index) { return args[index].ToIXData(); }

LScriptExecRc StartTaskTag(ILScript& script, std::string_view tag, const LROArray& tagArgs, bool bForce) {
    return Live(script).StartTaskTag(tag, tagArgs, bForce);
}
void SetVariable(ILScript& script, std::string_view vardef, LRObj varVal) {
    // nil stores the script's null; a value left out would store one that the script reads as undefined.
    if (varVal.IsUndefined())
        throw std::invalid_argument("bad argument #3 (script value expected, got no value)");
    Live(script).SetVariable(vardef, std::move(varVal));
}
LRObj GetScriptVar(const ILScript& script, std::string_view varKey) {
    return Live(script).GetScriptVar(varKey).value_or(LRObj());
}
bool AddRegEvent(ILScript& script, std::shared_ptr<LEvent> evt) {
    return Live(script).AddRegEvent(std::move(evt));
}

/// The battle's logic holder, for as long as the layer keeps it: it lives in the battle's root holder.
std::shared_ptr<LHolder> HolderOf(const ILScript& script) {
    LHolder& holder = Live(script).holder();
    return std::shared_ptr<LHolder>(holder.Root().shared_from_this(), &holder);
}
TimeAxis TimeAxisOf(const ILScript& script) { return Live(script).timeAxis(); }
int32_t SoloVersionOf(const ILScript& script) { return Live(script).soloVersion(); }
int32_t ScriptKeyOf(const ILScript& script) { return Live(script).scriptKey(); }

/// `ok, value = script:CallTaskTag(tag, args)`: runs the tag now, and hands back what it returned beside
/// whether it returned at all (a tag that waits or cannot start gives false and the null).
int CallTaskTag(lua_State* L) {
    return HotBind::Guard(L, [L] {
        ILScript& script = HotBind::Get<ILScript&>(L, 1);
        const auto tag = HotBind::Get<std::string>(L, 2);
        const LROArray& tagArgs = HotBind::Get<const LROArray&>(L, 3);
        LRVRun args(tagArgs);
        LRObj returnVal = LRObj::kNull;
        const bool returned = Live(script).CallTaskTag(tag, args.span(), returnVal);
        HotBind::Push(L, returned);
        HotBind::Stack<LRObj>::Push(L, returnVal);
        return 2;
    });
}
std::string ScriptDescOf(const ILScript& script) { return Live(script).GetScriptDesc(); }
void AddChildScript(ILScript& script, int32_t scriptKey) { Live(script).AddChildScript(scriptKey); }
/// Once only: a script released before is left as it is.
void ReleaseScript(ILScript& script) { script.Release(); }

/// A wait hands out no value: nil.
std::any WaitCurrent(const LScriptEnumerator& wait) {
    (void)wait.Current();
    return {};
}

/// A wait of the script's own time; the layer's callback, when it gives one, runs as the wait ends, and a
/// failure of it is logged there while the script goes on.
LScriptEnumerator CreateWaitCheck(const ILScript& script, int32_t timeoutMS, Action onTimeoutCallback) {
    Action guarded;
    if (onTimeoutCallback)
        guarded = [callback = std::move(onTimeoutCallback), scriptName = Live(script).GetScriptName()] {
            try {
                callback();
            } catch (const HotError& error) {
                XLog::LogError(fmt::format("hot wait of script {} failed: {} {}", scriptName, error.what(),
                                           error.stackTrace));
            } catch (const std::exception& error) {
                XLog::LogError(fmt::format("hot wait of script {} failed: {}", scriptName, error.what()));
            }
        };
    return LScriptCheck::CreateWaitCheck(Live(script), timeoutMS, std::move(guarded));
}

/// `rc:SetReturnVal(value)`: the value stays what it is; nil is the script's null. A value has to be given.
int SetReturnVal(lua_State* L) {
    return HotBind::Guard(L, [L] {
        LScriptExecResult& rc = HotBind::Get<LScriptExecResult&>(L, 1);
        if (lua_isnone(L, 2))
            HotBind::ArgError(L, 2, "script value");
        rc.SetReturnVal(HotBind::Get<LRObj>(L, 2));
        return 0;
    });
}
// The value as an object reads in Lua as the value: a number or a text as itself, nil for none.
template <ObjectRef (LScriptExecResult::*Member)() const>
LRObj ReturnObjectOf(const LScriptExecResult& rc) {
    const ObjectRef object = (rc.*Member)();
    return object ? LRObj::ParseFromSlow(object) : LRObj();
}

/// `rc.Desc`: nil when there is no description.
int DescOf(lua_State* L) {
    return HotBind::Guard(L, [L] {
        const auto& desc = HotBind::Get<const LScriptExecResult&>(L, 1).Desc;
        desc ? HotBind::Push(L, *desc) : lua_pushnil(L);
        return 1;
    });
}
int SetDesc(lua_State* L) {
    return HotBind::Guard(L, [L] {
        LScriptExecResult& rc = HotBind::Get<LScriptExecResult&>(L, 1);
        if (lua_isnoneornil(L, 2))
            rc.Desc.reset();
        else
            rc.Desc = HotBind::Get<std::string>(L, 2);
        return 0;
    });
}
/// `rc.m_itr`: the wait that a waiting built-in leaves, nil when there is none.
int WaitOf(lua_State* L) {
    return HotBind::Guard(L, [L] {
        const auto& wait = HotBind::Get<const LScriptExecResult&>(L, 1).m_itr;
        wait ? HotBind::Push(L, *wait) : lua_pushnil(L);
        return 1;
    });
}
int SetWait(lua_State* L) {
    return HotBind::Guard(L, [L] {
        LScriptExecResult& rc = HotBind::Get<LScriptExecResult&>(L, 1);
        if (lua_isnoneornil(L, 2))
            rc.m_itr.reset();
        else
            rc.m_itr = HotBind::Get<const LScriptEnumerator&>(L, 2);
        return 0;
    });
}

LRObj ReturnValOf(const LScriptExecResult& rc) { return rc.GetReturnVal(); }
LScriptExecRc ExeStateOf(const LScriptExecResult& rc) { return rc.ExeState; }
void SetExeState(LScriptExecResult& rc, LScriptExecRc state) { rc.ExeState = state; }
std::string ErrorOf(const LScriptExecResult& rc) { return rc.ErrorInfo().value_or(""); }

std::string_view TagNameOf(const ILScriptLco& lco) { return lco.GetTagName(); }
/// A running tag that the layer kept answers for its script only while the script is there: a released one
/// no longer has the battle that it ran in.
std::shared_ptr<ILScript> ScriptOf(const ILScriptLco& lco) {
    return std::static_pointer_cast<ILScript>(lco.script().shared_from_this());
}
LRObj LcoScriptVar(const ILScriptLco& lco, std::string_view varKey) {
    return Live(lco.script()).GetScriptVar(varKey).value_or(LRObj());
}
bool UpdateVarForEvent(ILScriptLco& lco, const LROArray& eventArgs) {
    Live(lco.script());
    return lco.UpdateVarForEvent(eventArgs);
}

struct LScriptCheckFacade {};

}  // namespace

// What a built-in of the layer works with, and the script events that it may make and raise.
void BindScript(lua_State* L) {
    using HotBind::ClassBinder;
    HotBind::BindEnum<LCSType>(L, "LCSType");
    HotBind::BindEnum<LFuncAttr>(L, "LFuncAttr");
    HotBind::BindEnum<LEventIdEnum>(L, "LEventIdEnum");
    HotBind::BindEnum<LScriptExecRc>(L, "LScriptExecRc");
    HotBind::BindEnum<LScriptType>(L, "LScriptType");
    HotBind::BindEnum<LScriptTaskState>(L, "LScriptTaskState");
    HotBind::BindEnum<TimeAxis>(L, "TimeAxis");
    ClassBinder<ScriptReferent>(L, "ScriptReferent").Method<&ScriptReferent::ToString>("ToString");
    ClassBinder<LScriptObject>(L, "LScriptObject")
        .Base<ScriptReferent>()
        .Method<&LScriptObject::GetObjectKey>("GetObjectKey")
        .Method<&LScriptObject::IsDeath>("IsDeath");
    ClassBinder<LROArray>(L, "LROArray")
        .Raw("New", &NewArray)
        .Method<&LROArray::Length>("Length")
        .Static<&ArrayAt>("Get")
        .Static<&RawAt>("GetRaw");
    ClassBinder<ILScriptLco>(L, "ILScriptLco")
        .Method<&ILScriptLco::GetLcoKey>("GetLcoKey")
        .Method<&ILScriptLco::GetTagId>("GetTagId")
        .Static<&TagNameOf>("GetTagName")
        .Method<&ILScriptLco::GetState>("GetState")
        .Method<&ILScriptLco::GetResult>("GetResult")
        .Static<&LcoScriptVar>("GetScriptVar")
        .Property<&ScriptOf>("script")
        .Method<&ILScriptLco::SetToEnd>("SetToEnd")
        .Static<&UpdateVarForEvent>("UpdateVarForEvent");
    ClassBinder<LScriptEnumerator>(L, "LScriptEnumerator")
        .Method<&LScriptEnumerator::SetStop>("SetStop")
        .Method<&LScriptEnumerator::Reset>("Reset")
        .Static<&WaitCurrent>("Current")
        .Method<&LScriptEnumerator::GetEnumerator>("GetEnumerator");
    ClassBinder<LScriptCheckFacade>(L, "LScriptCheck").Static<&CreateWaitCheck>("CreateWaitCheck");
    ClassBinder<LScriptExecResult>(L, "LScriptExecResult")
        .Method<&LScriptExecResult::Error>("Error")
        .Method<&LScriptExecResult::IsFinish>("IsFinish")
        .Raw("SetReturnVal", &SetReturnVal)
        .Static<&ReturnValOf>("GetReturnVal")
        .Static<&ReturnObjectOf<&LScriptExecResult::GetReturnObj>>("GetReturnObj")
        .Static<&ReturnObjectOf<&LScriptExecResult::GetReturnData>>("GetReturnData")
        .Method<&LScriptExecResult::GetReturnBool>("GetReturnBool")
        .Method<&LScriptExecResult::IsRunning>("IsRunning")
        .Method<&LScriptExecResult::Reset>("Reset")
        .Static<&ErrorOf>("ErrorInfo")
        .Property<&ExeStateOf, &SetExeState>("ExeState")
        .RawProperty("Desc", &DescOf, &SetDesc)
        .RawProperty("m_itr", &WaitOf, &SetWait);
    // Whether an event has ended is the hub's question: it reads the battle's clock, which the layer's
    // share of an event may outlive.
    ClassBinder<LEvent>(L, "LEvent")
        .Static<&CreateHotfixEvent>("CreateHotfixEvent")
        .Method<&LEvent::GetEventId>("GetEventId")
        .Method<&LEvent::GetTriggerObject>("GetTriggerObject");
    ClassBinder<ILScript>(L, "ILScript")
        .Property<&HolderOf>("holder")
        .Property<&TimeAxisOf>("timeAxis")
        .Property<&SoloVersionOf>("soloVersion")
        .Property<&ScriptKeyOf>("scriptKey")
        .Static<&WhileLive<&ILScript::GetScriptName>::Call>("GetScriptName")
        .Static<&ScriptDescOf>("GetScriptDesc")
        .Static<&AddChildScript>("AddChildScript")
        .Static<&ReleaseScript>("Release")
        .Static<&WhileLive<&ILScript::GetScriptKey>::Call>("GetScriptKey")
        .Static<&WhileLive<&ILScript::GetScriptType>::Call>("GetScriptType")
        .Static<&WhileLive<&ILScript::GetSrcObject>::Call>("GetSrcObject")
        .Method<&ILScript::IsRelease>("IsRelease")
        .Static<&WhileLive<&ILScript::HasTaskTag>::Call>("HasTaskTag")
        .Static<&WhileLive<&ILScript::ContainTagLco>::Call>("ContainTagLco")
        .Static<&StartTaskTag>("StartTaskTag")
        .Raw("CallTaskTag", &CallTaskTag)
        .Static<&WhileLive<&ILScript::StopTaskTag>::Call>("StopTaskTag")
        .Static<&SetVariable>("SetVariable")
        .Static<&GetScriptVar>("GetScriptVar")
        .Static<&AddRegEvent>("AddRegEvent");
    ClassBinder<LEventMgr>(L, "LEventMgr")
        .Static<&LEventMgr::IsGlobalObj>("IsGlobalObj")
        .Method<&LEventMgr::RegisterEvent>("RegisterEvent")
        .Method<&LEventMgr::DelRegsiterEvent>("DelRegsiterEvent")
        .Raw("OnEvent", &RaiseEvent);
    ClassBinder<LScriptHandlerMgr>(L, "LScriptHandlerMgr")
        .Static<&RegisterHotFunc>("RegisterHotFunc")
        .Method<&LScriptHandlerMgr::GetFunctionId>("GetFunctionId")
        .Static<&RegisterHandler>("Register")
        .Static<&GetFunction>("GetFunction");
    // A built-in's handler, which a library offers and the registry keeps: opaque to scripts.
    ClassBinder<ScriptHandleSpanDele>(L, "ScriptHandleSpanDele");
    ClassBinder<LScriptHandlerDef>(L, "LScriptHandlerDef")
        .Property<&DefinitionField<&LScriptHandlerDef::m_funcName>>("m_funcName")
        .Property<&DefinitionField<&LScriptHandlerDef::m_funcId>>("m_funcId")
        .Property<&DefinitionField<&LScriptHandlerDef::m_returnType>>("m_returnType")
        .Property<&DefinitionField<&LScriptHandlerDef::m_bTaskWait>>("m_bTaskWait")
        .Property<&DefinitionField<&LScriptHandlerDef::m_bDeathAvailable>>("m_bDeathAvailable")
        .Property<&DefinitionField<&LScriptHandlerDef::m_bSameFuncName>>("m_bSameFuncName")
        .Property<&HandlerOf>("m_handleFunc");
}

}  // namespace Bindings

}  // namespace Zorlo
