/// Lets an interpreted class be an event argument. It forwards nothing: the eleven values live in the
/// native object, and what the fixed layer reads is what was set through the interface.
#pragma once

#include "framework/core/events/IEvent.h"
#include "hotfix/adaptors/CrossBindingAdaptor.h"
#include "hotfix/adaptors/HotInterfaceAdaptor.h"

namespace Zorlo {

struct IEventAdaptor {
    class Adaptor final : public IEvent, public HotInterfaceAdaptor {
    protected:
        std::optional<std::vector<AdaptHelper::AdaptMethod>> GetAdaptMethods() const override {
            return std::nullopt;
        }
    };

    using Registration = SharedAdaptorOf<Adaptor, IEvent>;
};

}  // namespace Zorlo
