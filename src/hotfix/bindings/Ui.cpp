#include "engine/ui/Button.h"
#include "hotfix/adaptors/WindowBaseAdaptor.h"
#include "hotfix/bind/ClassBinder.h"
#include "hotfix/bindings/Bindings.h"
#include "ui/ColdWindow.h"
#include "ui/TextExt.h"
#include "ui/TextMgr.h"
#include "ui/UIBase.h"
#include "ui/UIExtend.h"
#include "ui/UIWidget.h"
#include "ui/WindowBase.h"
#include "ui/WindowMgr.h"
#include "ui/WindowView.h"

namespace Zorlo::Bindings {

namespace {

struct ColdWindowFacade {};
struct TextMgrFacade {};
struct UIExtendFacade {};

std::string GetUIText(int32_t id) { return TextMgr::instance().GetUIText(id); }
/// The text of that id with its placeholders filled from up to three arguments, which go in as they stand;
/// the arguments end at the first that is absent.
std::string FormatUIText(int32_t id, std::any first, std::any second, std::any third) {
    std::vector<std::any> args;
    for (std::any* argument : {&first, &second, &third}) {
        if (!argument->has_value())
            break;
        args.push_back(std::move(*argument));
    }
    return TextMgr::instance().GetUIText(id, -1, args);
}
WindowMgr& TheWindowMgr() { return WindowMgr::instance(); }
void ClickSound(Handle<Engine::Button> button, Action action) {
    UI::UIExtend::ClickSound(button, std::move(action));
}

Handle<Engine::SceneObject> FindControl(const UIBase& ui, std::string_view name) { return ui.Find(name); }
Handle<Engine::SceneObject> FindControlIn(const UIBase& ui, std::string_view parent, std::string_view name) {
    return ui.Find(parent, name);
}
void OpenWindow(int32_t winId, std::any openParam, ColdWindow::OpenCallback callback) {
    ColdWindow::OpenWindow(winId, std::move(openParam), std::move(callback));
}
bool CloseWindow(int32_t winId, int32_t flag) {
    return ColdWindow::CloseWindow(winId, static_cast<CloseFlag>(flag));
}
void CloseAll() { ColdWindow::CloseAll(); }

/// An interpreted window switches its own per-frame hooks on.
template <void (WindowBaseAdaptor::Adaptor::*Switch)(bool)>
void SwitchHook(WindowBase& window, bool enable) {
    auto* adaptor = dynamic_cast<WindowBaseAdaptor::Adaptor*>(&window);
    if (!adaptor)
        throw CastError("Only a window of the hot-update layer switches its hooks from there.");
    (adaptor->*Switch)(enable);
}

}  // namespace

void BindUi(lua_State* L) {
    using HotBind::ClassBinder;
    HotBind::EnumBinder::Of<CloseFlag>(L, "CloseFlag")
        .Value("DefaultHide", CloseFlag::DefaultHide)
        .Value("Destroy", CloseFlag::Destroy)
        .Value("Restore", CloseFlag::Restore);
    ClassBinder<IWindowBase>(L, "IWindowBase")
        .Method<&IWindowBase::windowId>("windowId")
        .Method<&IWindowBase::IsDestroyed>("IsDestroyed")
        .Method<&IWindowBase::GetWindowSceneObject>("GetWindowSceneObject");
    ClassBinder<UIBase>(L, "UIBase")
        .Method<&UIBase::sceneNode>("sceneNode")
        .Method<&UIBase::sceneObject>("sceneObject")
        .Method<&UIBase::IsDestroyed>("IsDestroyed")
        .Method<&UIBase::masterWindow>("masterWindow")
        .Static<&FindControl>("Find")
        .Static<&FindControlIn>("FindIn");
    ClassBinder<WindowView>(L, "WindowView").Base<UIBase>().Method<&WindowView::OnInitCtrl>("OnInitCtrl");
    ClassBinder<UIWidget>(L, "UIWidget")
        .Base<UIBase>()
        .Method<&UIWidget::OnInitCtrl>("OnInitCtrl")
        .Method<&UIWidget::OnInitEvents>("OnInitEvents");
    ClassBinder<WindowBase>(L, "WindowBase")
        .Base<CmdModule>()
        .Base<IWindowBase>()
        .Method<&WindowBase::OnCreated>("OnCreated")
        .Method<&WindowBase::Destroy>("Destroy")
        .Static<&SwitchHook<&WindowBaseAdaptor::Adaptor::SetEnableUpdate>>("SetEnableUpdate")
        .Static<&SwitchHook<&WindowBaseAdaptor::Adaptor::SetEnableLateUpdate>>("SetEnableLateUpdate")
        .Static<&SwitchHook<&WindowBaseAdaptor::Adaptor::SetEnableSecondsUpdate>>("SetEnableSecondsUpdate")
        .Static<&SwitchHook<&WindowBaseAdaptor::Adaptor::SetEnableSecondsUpdate_OneTenth>>(
            "SetEnableSecondsUpdate_OneTenth");
    ClassBinder<UI::TextExt>(L, "TextExt")
        .Base<Engine::Text>()
        .Method<&UI::TextExt::ChangeFont>("ChangeFont")
        .Method<&UI::TextExt::SetTextWithEllipsis>("SetTextWithEllipsis");
    ClassBinder<TextMgrFacade>(L, "TextMgr").Static<&GetUIText>("GetUIText").Static<&FormatUIText>("Format");
    ClassBinder<UIExtendFacade>(L, "UIExtend").Static<&ClickSound>("ClickSound");
    ClassBinder<WindowMgr>(L, "WindowMgr")
        .Static<&TheWindowMgr>("Instance")
        .Method<&WindowMgr::CloseCapture>("CloseCapture")
        .Property<&WindowMgr::canScrollWheel, &WindowMgr::SetCanScrollWheel>("canScrollWheel");
    ClassBinder<ColdWindowFacade>(L, "ColdWindow")
        .Static<&OpenWindow>("OpenWindow")
        .Static<&CloseWindow>("CloseWindow")
        .Static<&ColdWindow::FindWindow>("FindWindow")
        .Static<&CloseAll>("CloseAll")
        .Static<&ColdWindow::ShowCushion>("ShowCushion")
        .Static<&ColdWindow::CloseCushion>("CloseCushion")
        .Static<&ColdWindow::ShowDownloadCushion>("ShowDownloadCushion")
        .Static<&ColdWindow::CloseDownloadCushion>("CloseDownloadCushion");
}

}  // namespace Zorlo::Bindings
