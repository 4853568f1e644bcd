/*
 * Keeps the two limits of a wait, a count of triggers and an end time. OnEvent spends the count
 * and calls back, while CheckEnd tells the hub whether either limit is reached.
 */
#include "script/events/LEvent.h"

#include "battle/flow/holders/LHolder.h"
#include "framework/core/log/XLog.h"
#include "script/ILScript.h"
#include "script/LScriptObject.h"
#include "script/events/LEventMgr.h"

namespace Zorlo {

LEvent::LEvent(const ILScript& script, int32_t timeoutMS, LEventIdEnum eventId,
               const std::shared_ptr<LScriptObject>& triggerObj, int32_t triggerCnt,
               OnLEventCallbackDeletage callback)
    : m_holder(script.holder()) {
    if (eventId <= LEventIdEnum::NONE || !triggerObj) {
        XLog::LogError("params error,eventId:" + EnumName(eventId) +
                       " ,triggerObj:" + TextOf(triggerObj.get()));
        return;
    }
    m_timeAxis = script.timeAxis();
    m_eventId = eventId;
    m_triggerObj = triggerObj;
    m_isGlobal = LEventMgr::IsGlobalObj(triggerObj.get());
    m_onEventCallback = std::move(callback);
    // The first count is kept as well, because it tells a wait without a limit from one that is
    // used up.
    m_triggerCnt = m_maxTrigerCnt = triggerCnt;
    if (timeoutMS > 0)
        m_endTimeoutMS = timeoutMS + m_holder.NowTimeMS(m_timeAxis);
}

std::shared_ptr<LEvent> LEvent::CreateHotfixEvent(const ILScript& script, int32_t timeoutMS,
                                                  LEventIdEnum eventId,
                                                  const std::shared_ptr<LScriptObject>& triggerObj,
                                                  int32_t triggerCnt,
                                                  Delegate<void(const LROArray&)> callback) {
    // The callback gets its own array built from the arguments, which are good only for the call.
    const auto withCopiedArgs = [callback = std::move(callback)](const LRVSpan& eventData) {
        if (callback)
            callback(LROArray(eventData));
    };
    return std::make_shared<LEvent>(script, timeoutMS, eventId, triggerObj, triggerCnt, withCopiedArgs);
}

void LEvent::OnEvent(const LRVSpan& eventData) {
    if (IsUsedUp())
        return;
    // Counted before the callback: if a wait for one trigger raises its own event again from
    // there, the inner call finds it used up.
    if (m_maxTrigerCnt > 0)
        --m_triggerCnt;
    if (m_onEventCallback)
        m_onEventCallback(eventData);
}

bool LEvent::CheckEnd() const {
    // A wait of 500 ms made at 2000 ends at 2500, that moment included.
    return IsUsedUp() || (m_endTimeoutMS > 0 && m_holder.NowTimeMS(m_timeAxis) >= m_endTimeoutMS);
}

}  // namespace Zorlo
