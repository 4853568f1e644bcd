/*
 * Picks a hub and leaves the delivery to it. Registering, removing and raising all go through the
 * two HubOf overloads, which must agree on what is global, or an event would be raised in a hub
 * where its wait is not registered.
 */
#include "script/events/LEventMgr.h"

#include "battle/flow/holders/GHolder.h"
#include "framework/core/events/ScriptEventSpares.h"
#include "script/LScriptObject.h"
#include "script/events/LEvent.h"
#include "script/values/LRVRun.h"

namespace Zorlo {

LEventMgr::LEventMgr(GHolder& holder) : m_holder(holder), m_spares(std::make_shared<ScriptEventSpares>()) {}

bool LEventMgr::IsGlobalObj(const LScriptObject* obj) { return !obj || obj->IsGuideTrigger(); }

bool LEventMgr::RegisterEvent(const std::shared_ptr<LEvent>& evt) {
    // If the object is gone, there is no hub to register in, and the event is passed over in
    // silence.
    if (XEventDispatcher* hub = HubOf(evt))
        hub->RegisterEvent(evt, m_spares);
    return true;
}

void LEventMgr::DelRegsiterEvent(const std::shared_ptr<LEvent>& evt) {
    if (XEventDispatcher* hub = HubOf(evt))
        hub->DelRegsiterEvent(evt);
}

void LEventMgr::OnEvent(LEventIdEnum eventId, LScriptObject* triggerObj) {
    // There are no arguments to reset, so the variant that leaves them alone will do.
    OnEvent_AndManualClearArgsAtLater(eventId, triggerObj, {});
}

void LEventMgr::OnEvent(LEventIdEnum eventId, LScriptObject* triggerObj,
                        std::span<const std::shared_ptr<IXData>> eventData) {
    OnEvent_AndClearArgsAtOnce(eventId, triggerObj, LRVRun(eventData));
}

void LEventMgr::OnEvent_AndClearArgsAtOnce(LEventIdEnum eventId, LScriptObject* triggerObj,
                                           LRVSpan eventData) {
    HubOf(triggerObj).OnEvent_AndClearArgsAtOnce(eventId, eventData);
}

void LEventMgr::OnEvent_AndManualClearArgsAtLater(LEventIdEnum eventId, LScriptObject* triggerObj,
                                                  LRVSpan eventData) {
    HubOf(triggerObj).OnEvent_AndManualClearArgsAtLater(eventId, eventData);
}

XEventDispatcher& LEventMgr::HubOf(LScriptObject* triggerObj) const {
    if (IsGlobalObj(triggerObj))
        return m_holder.Root();
    return *triggerObj;
}

/// Null when the event's object is gone, and its hub with it.
XEventDispatcher* LEventMgr::HubOf(const std::shared_ptr<LEvent>& evt) const {
    if (!evt)
        throw NullError("The script event is absent.");
    // Uses the answer stored when the event was made, so a global wait can still be removed from
    // the root after its object is gone.
    if (evt->IsGlobal())
        return &m_holder.Root();
    return evt->GetTriggerObject().get();
}

}  // namespace Zorlo
