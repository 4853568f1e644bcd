/// What a statement or a built-in reports to the running tag: a state, and with it a value, a wait or an
/// error.
#pragma once

#include "script/LScriptEnumerator.h"
#include "script/LScriptExecRc.h"
#include "script/values/IXData.h"
#include "script/values/LRObj.h"

namespace Zorlo {

class ILScript;
class ILScriptLco;

class LScriptExecResult {
public:
    static constexpr std::string_view ERROR_TAG = "$ERR：";
    static constexpr std::string_view TRAGE_TAG = "\n$TRACE:";

    void Reset() {
        ExeState = LScriptExecRc::EXECUTE_RESULT_UNKNOW;
        m_functionReturnVal = LRObj();
        m_itr.reset();
        Desc.reset();
    }

    void SetReturnVal(LRObj value) { m_functionReturnVal = std::move(value); }
    /// Unlike an LRObj made of it directly, a returned selector is of kind XDObject.
    template <std::derived_from<IXData> T>
    void SetReturnVal(const std::shared_ptr<T>& data) {
        m_functionReturnVal = std::shared_ptr<IXData>(data);
    }

    /// Undefined when nothing was returned.
    const LRObj& GetReturnVal() const { return m_functionReturnVal; }
    ObjectRef GetReturnObj() const { return m_functionReturnVal.GetObject(); }
    ObjectRef GetReturnData() const { return GetReturnObj(); }
    bool GetReturnBool() const { return m_functionReturnVal.GetBool(); }

    bool IsFinish() const { return ExeState == LScriptExecRc::EXECUTE_RESULT_FINISH; }
    bool IsRunning() const { return ExeState == LScriptExecRc::EXECUTE_RESULT_RUN; }

    // The ways in which a built-in ends.

    void Finish() { ExeState = LScriptExecRc::EXECUTE_RESULT_FINISH; }
    template <class Value>
    void Finish(Value&& value) {
        SetReturnVal(std::forward<Value>(value));
        Finish();
    }
    void Wait(LScriptEnumerator wait) {
        ExeState = LScriptExecRc::EXECUTE_RESULT_RUN;
        m_itr = std::move(wait);
    }
    void Error(const ILScript& script, std::string_view argsDesc, const LScriptObject* handleObj,
               const ILScriptLco* lco, std::string_view desc);

    /// Desc without its trace.
    std::optional<std::string> ErrorInfo() const;

    LScriptExecRc ExeState = LScriptExecRc::EXECUTE_RESULT_UNKNOW;
    std::optional<LScriptEnumerator> m_itr;
    std::optional<std::string> Desc;

private:
    LRObj m_functionReturnVal;
};

}  // namespace Zorlo
