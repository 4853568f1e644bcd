/// Lets an interpreted class be a widget of a window. Its initialisation stays native, and reaches the two
/// interpreted hooks through the overrides.
#pragma once

#include "hotfix/adaptors/ClassAdaptorObject.h"
#include "hotfix/adaptors/CrossBindingAdaptor.h"
#include "ui/UIWidget.h"

namespace Zorlo {

struct UIWidgetAdaptor {
    class Adaptor final : public UIWidget, public ClassAdaptorObject {
    public:
        void OnInitCtrl() override { Forward(0); }
        void OnInitEvents() override { Forward(1); }
        void OnDestroy() override {
            if (!Forward(2))
                UIWidget::OnDestroy();
        }

        /// The window that takes it over holds it through a pin, so that its instance lives as long.
        void DoInit(Handle<Engine::SceneObject> go, const WindowPtr& win, bool addToMaster) override {
            if (addToMaster && win)
                win->AddUiBase(PinnedAs<UIBase>(this));
            UIWidget::DoInit(go, win, false);
        }

        std::string ToString() const { return MasterToString(); }

    protected:
        std::vector<AdaptHelper::AdaptMethod> Methods() const override {
            return {{"OnInitCtrl", 0}, {"OnInitEvents", 0}, {"OnDestroy", 0}};
        }
    };

    using Registration = SharedAdaptorOf<Adaptor, UIWidget>;
};

}  // namespace Zorlo
