/// The plain event argument, and the base of the battle's view-event records.
#pragma once

#include "framework/core/events/ColdEventId.h"
#include "framework/core/events/IEvent.h"

namespace Zorlo {

/// An event argument that knows its event. Delivery still goes by the id that it is sent with.
class IGameEvent : public IEvent {
public:
    virtual ColdEventId eventId() const = 0;
    virtual void SetEventId(ColdEventId eventId) = 0;
};

class GameEventArgs : public IGameEvent {
public:
    GameEventArgs() = default;
    explicit GameEventArgs(ColdEventId eventId, std::any data = {}) : m_eventId(eventId) {
        SetData(std::move(data));
    }

    ColdEventId eventId() const override { return m_eventId; }
    void SetEventId(ColdEventId eventId) override { m_eventId = eventId; }

private:
    ColdEventId m_eventId = ColdEventId::EVENT_UNDEFINED;
};

}  // namespace Zorlo
