/// Routes script events to their hub: an object's own, or the battle's for those of no object and of the
/// tutorial's triggers.
#pragma once

#include <memory>
#include <span>

#include "framework/core/pools/IHolderWidget.h"
#include "script/events/LEventIdEnum.h"
#include "script/values/LRVSpan.h"

namespace Zorlo {

class GHolder;
class LEvent;
class LScriptObject;
class ScriptEventSpares;
class XEventDispatcher;

class LEventMgr final : public IHolderWidget, public IHolderWidgetMove {
public:
    explicit LEventMgr(GHolder& holder);

    // The hubs hold all the state but for the spare storage that they share, which stays for later battles.
    void DoBegin() override {}
    void DoEnd() override {}
    void MoveToNormalHolder() override {}

    static bool IsGlobalObj(const LScriptObject* obj);

    /// Always true.
    bool RegisterEvent(const std::shared_ptr<LEvent>& evt);
    void DelRegsiterEvent(const std::shared_ptr<LEvent>& evt);

    // Raising. The waits are called at once, the newest first. `triggerObj` may be null.

    void OnEvent(LEventIdEnum eventId, LScriptObject* triggerObj);
    void OnEvent(LEventIdEnum eventId, LScriptObject* triggerObj,
                 std::span<const std::shared_ptr<IXData>> eventData);
    /// Resets the arguments, however the delivery ends.
    void OnEvent_AndClearArgsAtOnce(LEventIdEnum eventId, LScriptObject* triggerObj, LRVSpan eventData);
    void OnEvent_AndManualClearArgsAtLater(LEventIdEnum eventId, LScriptObject* triggerObj,
                                           LRVSpan eventData);

private:
    XEventDispatcher& HubOf(LScriptObject* triggerObj) const;
    XEventDispatcher* HubOf(const std::shared_ptr<LEvent>& evt) const;

    GHolder& m_holder;
    /// Shared with every hub that has had a wait from here.
    std::shared_ptr<ScriptEventSpares> m_spares;
};

}  // namespace Zorlo
