/*
 * Keeps the handlers in a list whose index is the id, with a map from names to those ids beside
 * it. Init, RegisterHotFunc and ReserveHotFunc all end in Register, which gives out the next id,
 * so the order of calls decides the numbers. Init has to run on an empty registry, before any hot
 * function.
 */
#include "script/builtins/LScriptHandlerMgr.h"

#include <fmt/core.h>

#include "framework/core/log/XLog.h"
#include "script/builtins/BuiltinBinding.h"

namespace Zorlo {

void LScriptHandlerMgr::Init() {
    std::vector<ScriptHandleSpanDele> handlers = BindBuiltinTable();
    // Rows come in the order of their ids, so the id that Register counts equals row.id only while
    // nothing was registered before.
    for (const BuiltinRow& row : BuiltinTable())
        Register(row.name, std::move(handlers.at(static_cast<size_t>(row.id))), row.result, row.flags);
}

void LScriptHandlerMgr::Clear() {
    m_handlerIds.Clear();
    m_handlerDefs.clear();
}

void LScriptHandlerMgr::Register(std::string_view funcName, ScriptHandleSpanDele func, LCSType returnType,
                                 LFuncAttr lst) {
    if (!func || funcName.empty())
        return XLog::LogError(fmt::format("LScriptHandler:Register param error,name:{}", funcName));

    const auto funcId = static_cast<int32_t>(m_handlerDefs.size());
    m_handlerDefs.push_back(std::make_shared<LScriptHandlerDef>(
        std::string(funcName), funcId, std::move(func), returnType, HasFlags(lst, LFuncAttr::taskWait),
        HasFlags(lst, LFuncAttr::deathAvailable), HasFlags(lst, LFuncAttr::sameFuncName)));
    // Add comes last because it throws for a known name, and by then the definition holds its
    // place.
    m_handlerIds.Add(std::string(funcName), funcId);
}

void LScriptHandlerMgr::RegisterHotFunc(std::string_view funcName, HotHandler func, LCSType returnType,
                                        LFuncAttr lst) {
    // Wrapped, an empty handler would look like a real one and pass Register's test, so it is
    // handed on as null.
    if (!func)
        return Register(funcName, nullptr, returnType, lst);
    const auto wrapper = [func = std::move(func)](ILScript& script, LScriptObject* handleObj,
                                                  ILScriptLco* lco, LScriptExecResult& rc, int32_t argsLength,
                                                  LRVSpan args) {
        func(script, handleObj, lco, rc, argsLength, LROArray(args));
    };
    Register(funcName, wrapper, returnType, lst);
}

void LScriptHandlerMgr::ReserveHotFunc(std::string_view funcName) {
    Register(
        funcName, [](auto&&...) {}, LCSType::Void, LFuncAttr::none);
}

std::optional<int32_t> LScriptHandlerMgr::FindFunctionId(std::string_view funcName) const {
    const int32_t* funcId = m_handlerIds.Find(funcName);
    return funcId ? std::optional(*funcId) : std::nullopt;
}

int32_t LScriptHandlerMgr::GetFunctionId(std::string_view funcName) const {
    const std::optional<int32_t> funcId = FindFunctionId(funcName);
    if (!funcId)
        XLog::LogError(fmt::format("funcName {} is not avaliable in script", funcName));
    return funcId.value_or(0);
}

}  // namespace Zorlo
