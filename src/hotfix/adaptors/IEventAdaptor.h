/// Lets an interpreted class be an event argument. It forwards nothing: the eleven values live in the
/// native object, and what the fixed layer reads is what was set through the interface. The values go
/// when the domain closes, since a script may have made the event its own parameter.
#pragma once

#include "framework/core/events/IEvent.h"
#include "hotfix/adaptors/CrossBindingAdaptor.h"
#include "hotfix/adaptors/HotInterfaceAdaptor.h"

namespace Zorlo {

struct IEventAdaptor {
    class Adaptor final : public IEvent, public HotInterfaceAdaptor {
    public:
        void OnDomainClosing() override {
            for (void (IEvent::*set)(std::any) :
                 {&IEvent::SetSender, &IEvent::SetData, &IEvent::SetParam1, &IEvent::SetParam2,
                  &IEvent::SetParam3, &IEvent::SetParam4, &IEvent::SetParam5, &IEvent::SetParam6,
                  &IEvent::SetParam7, &IEvent::SetParam8, &IEvent::SetParam9})
                (this->*set)({});
        }

    protected:
        std::optional<std::vector<AdaptHelper::AdaptMethod>> GetAdaptMethods() const override {
            return std::nullopt;
        }
    };

    using Registration = SharedAdaptorOf<Adaptor, IEvent>;
};

}  // namespace Zorlo
