/// Lets an interpreted class be a module of the fixed layer: the module list calls its life-cycle steps.
#pragma once

#include "framework/core/modules/ILogout.h"
#include "hotfix/adaptors/CrossBindingAdaptor.h"
#include "hotfix/adaptors/HotInterfaceAdaptor.h"

namespace Zorlo {

struct ILogoutAdaptor {
    class Adaptor final : public ILogout, public HotInterfaceAdaptor {
    public:
        void OnPreload() override { Invoke(0); }
        void OnBackstage() override { Invoke(1); }
        void OnLogout() override { Invoke(2); }
        bool KillInstance() override;
        std::string ToString() const override { return HotInterfaceAdaptor::ToString(); }

    protected:
        std::optional<std::vector<AdaptHelper::AdaptMethod>> GetAdaptMethods() const override {
            return std::vector<AdaptHelper::AdaptMethod>{
                {"OnPreload", 0}, {"OnBackstage", 0}, {"OnLogout", 0}, {"KillInstance", 0}};
        }
    };

    using Registration = SharedAdaptorOf<Adaptor, ILogout>;
};

}  // namespace Zorlo
