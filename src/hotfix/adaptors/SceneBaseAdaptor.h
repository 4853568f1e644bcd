/// Lets an interpreted class be a scene script; the scene manager drives it as a SceneBase.
#pragma once

#include "framework/scene/SceneBase.h"
#include "hotfix/adaptors/ClassAdaptorObject.h"
#include "hotfix/adaptors/CrossBindingAdaptor.h"

namespace Zorlo {

// Passes each scene step to the interpreted method of the same name. The number given to Forward
// is a place in the list from Methods(), so Hide sends 5 and reaches the sixth entry; the two must
// change together. The answer of Forward is dropped, so a step that the script lacks, or one
// called again while it is still running, does nothing here.
struct SceneBaseAdaptor {
    class Adaptor final : public SceneBase, public ClassAdaptorObject {
    public:
        void OnInitData() override { Forward(0); }
        void OnInitEvent() override { Forward(1); }
        void OnInitProto() override { Forward(2); }
        void OnInstanceResource() override { Forward(3); }
        void OnDestroy() override { Forward(4); }
        void Hide() override { Forward(5); }
        void Show() override { Forward(6); }
        void OnLogout() override { Forward(7); }

        std::string ToString() const { return MasterToString(); }

    protected:
        std::vector<AdaptHelper::AdaptMethod> Methods() const override {
            return {{"OnInitData", 0}, {"OnInitEvent", 0}, {"OnInitProto", 0}, {"OnInstanceResource", 0},
                    {"OnDestroy", 0},  {"Hide", 0},        {"Show", 0},        {"OnLogout", 0}};
        }
    };

    using Registration = SharedAdaptorOf<Adaptor, SceneBase>;
};

}  // namespace Zorlo
