/// Lets an interpreted class be a window's view.
#pragma once

#include "hotfix/adaptors/ClassAdaptorObject.h"
#include "hotfix/adaptors/CrossBindingAdaptor.h"
#include "ui/WindowView.h"

namespace Zorlo {

struct WindowViewAdaptor {
    class Adaptor final : public WindowView, public ClassAdaptorObject {
    public:
        /// Without one of its own, the view still finds its controls through the interpreted OnInitCtrl.
        void OnInitting() override {
            if (!Forward(0))
                OnInitCtrl();
        }
        void OnInitCtrl() override { Forward(1); }
        void OnDestroy() override {
            if (!Forward(2))
                WindowView::OnDestroy();
        }

        /// The window that takes it over holds it through a pin, so that its instance lives as long.
        void DoInit(Handle<Engine::SceneObject> go, const WindowPtr& win, bool addToMaster) override {
            if (addToMaster && win)
                win->AddUiBase(PinnedAs<UIBase>(this));
            WindowView::DoInit(go, win, false);
        }

        std::string ToString() const { return MasterToString(); }

    protected:
        std::vector<AdaptHelper::AdaptMethod> Methods() const override {
            return {{"OnInitting", 0}, {"OnInitCtrl", 0}, {"OnDestroy", 0}};
        }
    };

    using Registration = SharedAdaptorOf<Adaptor, WindowView>;
};

}  // namespace Zorlo
