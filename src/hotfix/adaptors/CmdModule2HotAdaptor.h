/// Lets an interpreted class be a game module: a message module that follows the modules' life cycle.
#pragma once

#include "hotfix/adaptors/ClassAdaptorObject.h"
#include "hotfix/adaptors/CrossBindingAdaptor.h"
#include "net/CmdModule2Hot.h"

namespace Zorlo {

struct CmdModule2HotAdaptor {
    class Adaptor final : public CmdModule2Hot, public ClassAdaptorObject {
    public:
        void OnBackstage() override { Forward(0); }
        void OnLogout() override { Forward(1); }
        /// A module without its own answer leaves the list.
        bool KillInstance() override;
        std::string ToString() const override { return MasterToString(); }

    protected:
        std::vector<AdaptHelper::AdaptMethod> Methods() const override {
            return {{"OnBackstage", 0}, {"OnLogout", 0}, {"KillInstance", 0}};
        }
    };

    using Registration = SharedAdaptorOf<Adaptor, CmdModule2Hot>;
};

}  // namespace Zorlo
