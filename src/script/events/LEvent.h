/// A script's standing wait for an event that one object raises. It ends after a number of triggers or when
/// its time is up, whichever comes first. A hub notices that only after a delivery, so one that has run out
/// of time still fires once more.
#pragma once

#include <memory>

#include "engine/base/Delegate.h"
#include "framework/core/events/IScriptEvent.h"
#include "framework/core/events/TimeAxis.h"
#include "script/events/LEventIdEnum.h"

namespace Zorlo {

class ILScript;
class LHolder;
class LROArray;
class LScriptObject;

/// The arguments are good for the call only.
using OnLEventCallbackDeletage = Delegate<void(const LRVSpan&)>;

class LEvent final : public IScriptEvent {
public:
    /// A `timeoutMS` or `triggerCnt` below 1 sets no limit; time counts from now, on the script's axis. A bad
    /// id or a missing object is logged, and gives an event that never does anything.
    LEvent(const ILScript& script, int32_t timeoutMS, LEventIdEnum eventId,
           const std::shared_ptr<LScriptObject>& triggerObj, int32_t triggerCnt,
           OnLEventCallbackDeletage callback);

    /// For the hot-update layer: its callback may keep the arguments.
    static std::shared_ptr<LEvent> CreateHotfixEvent(const ILScript& script, int32_t timeoutMS,
                                                     LEventIdEnum eventId,
                                                     const std::shared_ptr<LScriptObject>& triggerObj,
                                                     int32_t triggerCnt,
                                                     Delegate<void(const LROArray&)> callback);

    LEventIdEnum GetEventId() const override { return m_eventId; }
    /// Null once the object is gone.
    std::shared_ptr<LScriptObject> GetTriggerObject() const { return m_triggerObj.lock(); }
    /// Whether it belongs in the battle's hub, and not in its object's.
    bool IsGlobal() const { return m_isGlobal; }

    void OnEvent(const LRVSpan& eventData) override;
    bool CheckEnd() const override;
    void SetStop() override {}

private:
    bool IsUsedUp() const { return m_maxTrigerCnt > 0 && m_triggerCnt <= 0; }

    LHolder& m_holder;
    TimeAxis m_timeAxis = TimeAxis::StrictAxis;
    LEventIdEnum m_eventId = LEventIdEnum::NONE;
    std::weak_ptr<LScriptObject> m_triggerObj;  ///< Weak, because that object's hub holds the event.
    bool m_isGlobal = true;
    OnLEventCallbackDeletage m_onEventCallback;
    int32_t m_endTimeoutMS = 0;  ///< On the axis's clock; 0 for never.
    int32_t m_maxTrigerCnt = 0;
    int32_t m_triggerCnt = 0;  ///< Those that are left.
};

}  // namespace Zorlo
