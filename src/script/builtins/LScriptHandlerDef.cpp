#include "script/builtins/LScriptHandlerDef.h"

#include <fmt/core.h>

namespace Zorlo {

LScriptHandlerDef::LScriptHandlerDef(std::string funcName, int32_t funcId, ScriptHandleSpanDele handleFunc,
                                     LCSType returnType, bool bTaskWait, bool bDeathAvailable,
                                     bool bSameFuncName)
    : m_funcName(std::move(funcName)),
      m_funcId(funcId),
      m_returnType(returnType),
      m_bTaskWait(bTaskWait),
      m_bDeathAvailable(bDeathAvailable),
      m_bSameFuncName(bSameFuncName),
      m_handleFunc(std::move(handleFunc)) {}

void LScriptHandlerDef::Fail(const ILScript& script, const LScriptObject* handleObj, const ILScriptLco* lco,
                             LScriptExecResult& rc, const std::exception& error) const {
    // An exception carries no stack trace, so its type stands where that would.
    rc.Error(script, "", handleObj, lco,
             fmt::format("{} {} {}", m_funcName, error.what(), TypeName(typeid(error))));
}

}  // namespace Zorlo
