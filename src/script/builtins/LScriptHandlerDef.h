/// One registered built-in.
#pragma once

#include <exception>
#include <string>

#include "script/LCSType.h"
#include "script/ScriptHandleSpanDele.h"

namespace Zorlo {

struct LScriptHandlerDef {
    LScriptHandlerDef(std::string funcName, int32_t funcId, ScriptHandleSpanDele handleFunc,
                      LCSType returnType, bool bTaskWait, bool bDeathAvailable, bool bSameFuncName);

    /// Resets `rc` and runs the handler. This is an error border: whatever the handler throws ends as an
    /// error in `rc`. The arguments are the caller's to give back.
    void Call(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco, LScriptExecResult& rc,
              LRVSpan args) const {
        rc.Reset();
        try {
            m_handleFunc(script, handleObj, lco, rc, args.Length(), args);
        } catch (const std::exception& error) {
            Fail(script, handleObj, lco, rc, error);
        }
    }

    /// Makes a script error of one that was thrown in a call of this built-in, or on the way to it.
    void Fail(const ILScript& script, const LScriptObject* handleObj, const ILScriptLco* lco,
              LScriptExecResult& rc, const std::exception& error) const;

    std::string m_funcName;
    int32_t m_funcId;
    LCSType m_returnType;    ///< For the exporter; no result is checked against it.
    bool m_bTaskWait;        ///< For the exporter: the call waits.
    bool m_bDeathAvailable;  ///< It may act on an object that has been destroyed.
    bool m_bSameFuncName;    ///< For the exporter: compiled scripts call the unit's method of this name.
    ScriptHandleSpanDele m_handleFunc;
};

}  // namespace Zorlo
