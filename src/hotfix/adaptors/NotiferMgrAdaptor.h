/// Lets an interpreted class derive from the notification manager. Nothing is forwarded: every operation
/// of the manager stays its own.
#pragma once

#include "hotfix/adaptors/ClassAdaptorObject.h"
#include "hotfix/adaptors/CrossBindingAdaptor.h"
#include "sdk/NotiferMgr.h"

namespace Zorlo {

struct NotiferMgrAdaptor {
    class Adaptor final : public NotiferMgr, public ClassAdaptorObject {
    public:
        std::string ToString() const override { return MasterToString(); }

    protected:
        std::vector<AdaptHelper::AdaptMethod> Methods() const override { return {}; }
    };

    using Registration = SharedAdaptorOf<Adaptor, NotiferMgr>;
};

}  // namespace Zorlo
