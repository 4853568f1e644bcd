/*
 * Fills one record of the registry from its arguments, moving the name and the handler in; it
 * checks nothing, so an empty name or handler has to be refused before.
 */
#include "script/builtins/LScriptHandlerDef.h"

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

}  // namespace Zorlo
