/// How an object tells its view of a change. In a battle that is not displayed these do nothing.
#pragma once

#include "battle/flow/events/ObjectEvents.h"
#include "battle/flow/holders/LHolder.h"
#include "battle/units/objects/LBaseObject.h"

namespace Zorlo {

/// Takes a pooled record, lets `fill` set its fields, and sends it on the object's hub.
template <class Record, class Fill>
void SendViewEvent(LBaseObject& obj, ColdEventId eventId, Fill fill) {
    if (!obj.holder().NeedUIDisplay())
        return;
    const std::shared_ptr<Record> args = Record::Take(obj.holder());
    fill(*args);
    obj.SendEvent(eventId, args);
}

/// With a plain record, whose data and first parameter are the values, as far as there are any.
template <class Data = std::any, class Param = std::any>
void SendPlainViewEvent(LBaseObject& obj, ColdEventId eventId, const Data& data = {},
                        const Param& param1 = {}) {
    if (!obj.holder().NeedUIDisplay())
        return;
    const auto args = std::make_shared<GameEventArgs>(eventId, data);
    args->SetParam1(param1);
    obj.SendEvent(eventId, args);
}

}  // namespace Zorlo
