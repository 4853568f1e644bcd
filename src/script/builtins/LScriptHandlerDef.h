/// One registered built-in.
#pragma once

#include <string>

#include "script/LCSType.h"
#include "script/ScriptHandleSpanDele.h"

namespace Zorlo {

struct LScriptHandlerDef {
    LScriptHandlerDef(std::string funcName, int32_t funcId, ScriptHandleSpanDele handleFunc,
                      LCSType returnType, bool bTaskWait, bool bDeathAvailable, bool bSameFuncName);

    std::string m_funcName;
    int32_t m_funcId;
    LCSType m_returnType;    ///< For the exporter; no result is checked against it.
    bool m_bTaskWait;        ///< For the exporter: the call waits.
    bool m_bDeathAvailable;  ///< It may act on an object that has been destroyed.
    bool m_bSameFuncName;    ///< For the exporter: compiled scripts call the unit's method of this name.
    ScriptHandleSpanDele m_handleFunc;
};

}  // namespace Zorlo
