/// Windows made by name from C++ classes, in place of the hot-update layer, on real templates, a real window
/// table and the displayed battle's traced tutorial. Every hook that a window, its view or its widget runs
/// is noted as "Class.Hook".
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "assets/AssetsFixture.h"
#include "ui/ColdWindow.h"
#include "ui/UIWidget.h"
#include "ui/WindowBase.h"
#include "ui/WindowMgr.h"
#include "ui/WindowView.h"

namespace Zorlo::Testing {

/// What the test window of a class does besides noting its hooks.
struct WindowScript {
    Delegate<void(WindowBase&)> onOpen;
    Delegate<void(WindowBase&)> onClose;
};

class TestWindow : public WindowBase {
public:
    explicit TestWindow(std::string className) : m_className(std::move(className)) {}

    void SetSwitches(bool update, bool seconds, bool oneTenth) {
        m_enableUpdate = update;
        m_enableSecondsUpdate = seconds;
        m_enableSecondsUpdate_OneTenth = oneTenth;
    }
    const std::shared_ptr<WindowView>& view() const { return m_coldView; }

    void OnCreated(Handle<Engine::SceneObject> go, const std::string& windowClassName) override;
    void OnInitCtrlListeners() override { Hook("OnInitCtrlListeners"); }
    void OnInitEvents() override { Hook("OnInitEvents"); }
    void OnInitProtos() override { Hook("OnInitProtos"); }
    void OnParams(const std::any& openParam) override;
    void OnOpen() override;
    void OnEnable() override { Hook("OnEnable"); }
    void OnDisable() override { Hook("OnDisable"); }
    void OnVisible(bool bVisible) override { Hook(bVisible ? "OnVisible true" : "OnVisible false"); }
    void OnUpdate() override { Hook("OnUpdate"); }
    void OnSecondsUpdate() override { Hook("OnSecondsUpdate"); }
    void OnSecondsUpdate_OneTenth() override { Hook("OnSecondsUpdate_OneTenth"); }
    void OnClose() override;
    void OnDestroy() override { Hook("OnDestroy"); }

private:
    void Hook(const std::string& hook) const;

    std::string m_className;
};

class TestView final : public WindowView {
public:
    explicit TestView(std::string className) : m_className(std::move(className)) {}
    void OnInitCtrl() override;
    void OnDestroy() override;

private:
    std::string m_className;
};

class WindowTest : public AssetsFixture {
protected:
    // Rows of the window table.
    static constexpr int32_t kA = 2001;  ///< Back stack.
    static constexpr int32_t kB = 2002;  ///< Back stack.
    static constexpr int32_t kC = 2003;  ///< Back stack.
    static constexpr int32_t kHider = 2004;
    static constexpr int32_t kStackedHider = 2005;  ///< Back stack.
    static constexpr int32_t kMasked = 2010;        ///< A mask that a click closes.
    static constexpr int32_t kMaskedDeaf = 2011;    ///< A mask whose click value is 2.
    static constexpr int32_t kTicker = 2020;
    static constexpr int32_t kNoClass = 2030;
    static constexpr int32_t kBroken = 2032;
    static constexpr int32_t kNoView = 2031;

    WindowTest();
    /// Lets a test add its own bundles to the installation before the start-up reads it.
    explicit WindowTest(const Action& packageMore);
    ~WindowTest() override;

    /// The hooks noted since the last call.
    static Trace Steps();
    /// What the displayed battle's tutorial was told since the last call.
    static Trace TutorialTold();
    static WindowScript& ScriptOf(const std::string& className);
    static std::vector<std::string> HotInvokes();
    /// Runs at each call into the hot-update layer, as it is made, with the call as `HotInvokes` notes it.
    static void OnHotInvoke(std::function<void(const std::string&)> onInvoke);

    static WindowMgr& Windows() { return WindowMgr::instance(); }
    static std::shared_ptr<TestWindow> Find(int32_t winId) {
        return std::dynamic_pointer_cast<TestWindow>(Windows().FindWindow(winId));
    }
    static bool Active(int32_t winId) { return Windows().IsWindowActive(winId); }

    /// The window table; WindowRows() is the test's own.
    static std::string WindowRows();
};

}  // namespace Zorlo::Testing
