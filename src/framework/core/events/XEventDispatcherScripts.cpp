#include <algorithm>

#include "framework/core/events/XEventDispatcher.h"

namespace Zorlo {

namespace {

constexpr int32_t kLastLocalEventId = 1000;

LEventIdEnum IdOf(const std::shared_ptr<IScriptEvent>& evt) {
    if (!evt)
        throw NullError("The script event is absent.");
    return evt->GetEventId();
}

std::shared_ptr<XEventDispatcher::ScriptEventList> FindList(const XEventDispatcher::ScriptEventMap* events,
                                                            LEventIdEnum eventId) {
    const auto* list = events ? events->Find(eventId) : nullptr;
    return list ? *list : nullptr;
}

void RemoveFirst(XEventDispatcher::ScriptEventList& list, const std::shared_ptr<IScriptEvent>& evt) {
    if (const auto entry = std::ranges::find(list, evt); entry != list.end())
        list.erase(entry);
}

}  // namespace

bool XEventDispatcher::IsBattleEvent(LEventIdEnum eventId) {
    return static_cast<int32_t>(eventId) > kLastLocalEventId;
}

std::shared_ptr<XEventDispatcher::ScriptEventMap>& XEventDispatcher::DicEventsOf(LEventIdEnum eventId) {
    return IsBattleEvent(eventId) ? m_dicBattleEvent : m_dicLocalEvent;
}

XEventDispatcher::ScriptEventMap& XEventDispatcher::GetOrCreateDicEvents(LEventIdEnum eventId) {
    std::shared_ptr<ScriptEventMap>& events = DicEventsOf(eventId);
    if (!events)
        events = m_scriptEventSpares ? m_scriptEventSpares->TakeMap() : std::make_shared<ScriptEventMap>();
    return *events;
}

// The waits are dropped with the lists, after all have been stopped. The storage of a map that nobody else
// holds goes back to the spares with it.
void XEventDispatcher::DestroyScriptEvents(std::shared_ptr<ScriptEventMap> events,
                                           ScriptEventSpares* spares) {
    if (!events)
        return;
    ScriptEventMap dropped = std::move(*events);
    for (const auto& [eventId, list] : dropped) {
        for (const std::shared_ptr<IScriptEvent>& evt : *list)
            evt->SetStop();
    }
    if (!spares)
        return;
    for (auto& [eventId, list] : dropped)
        spares->Bring(std::move(list));
    if (events.use_count() == 1) {
        dropped.Clear();
        *events = std::move(dropped);
        spares->Bring(std::move(events));
    }
}

bool XEventDispatcher::RegisterEvent(std::shared_ptr<IScriptEvent> evt) {
    const LEventIdEnum eventId = IdOf(evt);
    std::shared_ptr<ScriptEventList>& list = GetOrCreateDicEvents(eventId).GetOrAdd(eventId);
    if (!list)
        list = m_scriptEventSpares ? m_scriptEventSpares->TakeList() : std::make_shared<ScriptEventList>();
    list->push_back(std::move(evt));
    return true;
}

bool XEventDispatcher::RegisterEvent(std::shared_ptr<IScriptEvent> evt,
                                     const std::shared_ptr<ScriptEventSpares>& spares) {
    if (m_scriptEventSpares != spares)
        m_scriptEventSpares = spares;
    return RegisterEvent(std::move(evt));
}

void XEventDispatcher::DelRegsiterEvent(std::shared_ptr<IScriptEvent> evt) {
    const LEventIdEnum eventId = IdOf(evt);
    if (const std::shared_ptr<ScriptEventList> list = FindList(DicEventsOf(eventId).get(), eventId)) {
        RemoveFirst(*list, evt);
        evt->SetStop();
    }
}

// Battle results depend on this walk going by position: a wait that removes an older one is called again,
// and a list that the hub has dropped meanwhile is still walked to its start. An emptied list takes its id
// out of the map, even when a nested delivery has done so already and a newer list stands there.
void XEventDispatcher::OnEvent_AndManualClearArgsAtLater(LEventIdEnum eventId, const LRVSpan& args) {
    const std::shared_ptr<ScriptEventMap> events = DicEventsOf(eventId);
    std::shared_ptr<ScriptEventList> list = FindList(events.get(), eventId);
    if (!list)
        return;
    // Kept here, since a wait may end the hub.
    const std::shared_ptr<ScriptEventSpares> spares = m_scriptEventSpares;

    for (size_t position = list->size(); position > 0 && position <= list->size(); --position) {
        const std::shared_ptr<IScriptEvent> evt = (*list)[position - 1];
        evt->OnEvent(args);
        if (evt->CheckEnd()) {
            evt->SetStop();
            RemoveFirst(*list, evt);
        }
    }
    if (!list->empty())
        return;
    events->Remove(eventId);
    if (spares)
        spares->Bring(std::move(list));
}

}  // namespace Zorlo
