/// How the battle scripts' values and built-ins meet the hot-update layer. A script value crosses as a
/// Lua value: a boolean, a number, a text, an XVector3, or the object that it refers to; nil is the
/// script's null. A built-in of the layer gets shares in the script, its owner, the running tag, a result
/// record and the arguments, which it may keep: the result is copied back into the call's own record when
/// the function returns.
#pragma once

#include <cstdint>
#include <memory>

#include "hotfix/bind/Stack.h"
#include "script/values/LRObj.h"

namespace Zorlo {

class ILScript;
class ILScriptLco;
class LROArray;
class LScriptExecResult;
class LScriptObject;

namespace Bindings {

/// What a function of the layer registered as a built-in is called with.
using HotScriptHandlerSignature = void(std::shared_ptr<ILScript> script,
                                       std::shared_ptr<LScriptObject> handleObj,
                                       std::shared_ptr<ILScriptLco> lco,
                                       std::shared_ptr<LScriptExecResult> rc, int32_t argsLength,
                                       std::shared_ptr<const LROArray> args);
/// What the layer's callback of a script event is called with.
using HotEventCallbackSignature = void(std::shared_ptr<const LROArray> args);

}  // namespace Bindings

namespace HotBind {

/// None, where an argument is left out, reads as Undefined; nil as the script's null.
template <>
struct Stack<LRObj> {
    static LRObj Get(lua_State* L, int index);
    static void Push(lua_State* L, const LRObj& value);
};

}  // namespace HotBind

}  // namespace Zorlo
