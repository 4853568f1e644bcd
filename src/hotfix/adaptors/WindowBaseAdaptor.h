/// Lets an interpreted class be a window: the window manager drives it as a WindowBase.
#pragma once

#include "hotfix/adaptors/ClassAdaptorObject.h"
#include "hotfix/adaptors/CrossBindingAdaptor.h"
#include "ui/WindowBase.h"
#include "ui/WindowView.h"

namespace Zorlo {

struct WindowBaseAdaptor {
    class Adaptor final : public WindowBase, public ClassAdaptorObject {
    public:
        /// Without a hook of its own, a window makes its view natively.
        void OnCreated(Handle<Engine::SceneObject> go, const std::string& windowClassName) override;
        void OnInitCtrlListeners() override { Forward(m_indexOnInitCtrlListeners); }
        void OnInitEvents() override { Forward(m_indexOnInitEvents); }
        void OnInitProtos() override { Forward(m_indexOnInitProtos); }
        void OnParams(const std::any& openParam) override;
        void OnOpen() override { Forward(m_indexOnOpen); }
        void OnEnable() override { Forward(m_indexOnEnable); }
        void OnDisable() override { Forward(m_indexOnDisable); }
        void OnVisible(bool bVisible) override;
        void OnUpdate() override { Forward(m_indexOnUpdate); }
        void OnLateUpdate() override { Forward(m_indexOnLateUpdate); }
        void OnSecondsUpdate() override { Forward(m_indexOnSecondsUpdate); }
        void OnSecondsUpdate_OneTenth() override { Forward(m_indexOnSecondsUpdate_OneTenth); }
        void OnButtonClick(Handle<Engine::SceneObject> go) override;
        void OnClose() override { Forward(m_indexOnClose); }
        void OnDestroy() override { Forward(m_indexOnDestroy); }

        std::string ToString() const { return MasterToString(); }

        // The switches of the per-frame hooks, which the base keeps for its derived classes.
        void SetEnableUpdate(bool enable) { m_enableUpdate = enable; }
        void SetEnableLateUpdate(bool enable) { m_enableLateUpdate = enable; }
        void SetEnableSecondsUpdate(bool enable) { m_enableSecondsUpdate = enable; }
        void SetEnableSecondsUpdate_OneTenth(bool enable) { m_enableSecondsUpdate_OneTenth = enable; }

        // What the base keeps for its derived classes: the view, which a window that makes its own view in
        // its OnCreated stores here, the view and widgets that it owns, and whether it was parked.
        const std::shared_ptr<WindowView>& coldView() const { return m_coldView; }
        void SetColdView(std::shared_ptr<WindowView> view) { m_coldView = std::move(view); }
        const std::vector<std::shared_ptr<UIBase>>& uiBases() const { return m_uiBases; }
        bool hideInLastScene() const { return m_hideInLastScene; }
        void SetHideInLastScene(bool hidden) { m_hideInLastScene = hidden; }

    protected:
        std::vector<AdaptHelper::AdaptMethod> Methods() const override {
            return {{"OnCreated", 2},
                    {"OnInitCtrlListeners", 0},
                    {"OnInitEvents", 0},
                    {"OnInitProtos", 0},
                    {"OnParams", 1},
                    {"OnOpen", 0},
                    {"OnEnable", 0},
                    {"OnDisable", 0},
                    {"OnVisible", 1},
                    {"OnUpdate", 0},
                    {"OnLateUpdate", 0},
                    {"OnSecondsUpdate", 0},
                    {"OnSecondsUpdate_OneTenth", 0},
                    {"OnButtonClick", 1},
                    {"OnClose", 0},
                    {"OnDestroy", 0}};
        }

    private:
        static constexpr int m_indexOnCreated = 0;
        static constexpr int m_indexOnInitCtrlListeners = 1;
        static constexpr int m_indexOnInitEvents = 2;
        static constexpr int m_indexOnInitProtos = 3;
        static constexpr int m_indexOnParams = 4;
        static constexpr int m_indexOnOpen = 5;
        static constexpr int m_indexOnEnable = 6;
        static constexpr int m_indexOnDisable = 7;
        static constexpr int m_indexOnVisible = 8;
        static constexpr int m_indexOnUpdate = 9;
        static constexpr int m_indexOnLateUpdate = 10;
        static constexpr int m_indexOnSecondsUpdate = 11;
        static constexpr int m_indexOnSecondsUpdate_OneTenth = 12;
        static constexpr int m_indexOnButtonClick = 13;
        static constexpr int m_indexOnClose = 14;
        static constexpr int m_indexOnDestroy = 15;
    };

    using Registration = SharedAdaptorOf<Adaptor, WindowBase>;
};

}  // namespace Zorlo
