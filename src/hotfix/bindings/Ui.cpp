#include <vector>

#include "config/PBData.h"
#include "config/RowTexts.h"
#include "config/proto/Language.pb.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Renderers.h"
#include "engine/graphics/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "hotfix/adaptors/WindowBaseAdaptor.h"
#include "hotfix/bind/ClassBinder.h"
#include "hotfix/bindings/Bindings.h"
#include "ui/ColdText.h"
#include "ui/ColdWindow.h"
#include "ui/ImageRaycastFilter.h"
#include "ui/InputHelp.h"
#include "ui/TextExt.h"
#include "ui/TextMgr.h"
#include "ui/TextureE.h"
#include "ui/UIBase.h"
#include "ui/UIExtend.h"
#include "ui/UIWidget.h"
#include "ui/WindowBase.h"
#include "ui/WindowConst.h"
#include "ui/WindowMgr.h"
#include "ui/WindowView.h"

namespace Zorlo::Bindings {

namespace {

struct ColdWindowFacade {};
struct ColdTextFacade {};
struct TextMgrFacade {};
struct UIExtendFacade {};
struct WindowConstFacade {};

// Texts. A lookup with a variant index takes its arguments as a Lua array, which may be nil.

using TextLookup = std::string (TextMgr::*)(int32_t);
using TextLookupWithArgs = std::string (TextMgr::*)(int32_t, int32_t, TextMgr::TextArgs);

/// Text(id), or Text(id, flag, args).
template <TextLookup Plain, TextLookupWithArgs WithArgs>
int LookUpText(lua_State* L) {
    const auto id = HotBind::Get<int32_t>(L, 1);
    if (lua_gettop(L) <= 1) {
        HotBind::Push(L, (TextMgr::instance().*Plain)(id));
        return 1;
    }
    const auto flag = HotBind::Get<int32_t>(L, 2);
    const std::vector<std::any> args = HotBind::ListAt<std::any>(L, 3, true);
    HotBind::Push(L, (TextMgr::instance().*WithArgs)(id, flag, args));
    return 1;
}

/// ConverArgsText(text, flag), ConverArgsText(text, flag, args) or ConverArgsText(text, args).
int ConverArgsText(lua_State* L) {
    const auto text = HotBind::Get<std::string>(L, 1);
    if (lua_type(L, 2) == LUA_TNUMBER) {
        const auto flag = HotBind::Get<int32_t>(L, 2);
        const std::vector<std::any> args = HotBind::ListAt<std::any>(L, 3, true);
        HotBind::Push(L, TextMgr::instance().ConverArgsText(text, flag, args));
        return 1;
    }
    const std::vector<std::any> args = HotBind::ListAt<std::any>(L, 2, true);
    HotBind::Push(L, TextMgr::instance().ConverArgsText(text, args));
    return 1;
}

/// FormatSafe(source, paras): the arguments are a Lua array, never nil.
int FormatSafe(lua_State* L) {
    const auto source = HotBind::Get<std::string>(L, 1);
    const std::vector<std::any> paras = HotBind::ListAt<std::any>(L, 2, false);
    HotBind::Push(L, TextMgr::instance().FormatSafe(source, paras));
    return 1;
}

/// The notification row, or nil.
std::shared_ptr<const google::protobuf::Message> GetNotify(int32_t languageId) {
    return TextMgr::instance().GetNotify(languageId);
}

/// ColdText.GetSysText(id), where 0 stands for no text, or ColdText.GetSysText(id, flag, args).
int ColdSysText(lua_State* L) {
    const auto id = HotBind::Get<int32_t>(L, 1);
    if (lua_gettop(L) <= 1) {
        HotBind::Push(L, ColdText::GetSysText(id));
        return 1;
    }
    const auto flag = HotBind::Get<int32_t>(L, 2);
    const std::vector<std::any> args = HotBind::ListAt<std::any>(L, 3, true);
    HotBind::Push(L, ColdText::GetSysText(id, flag, args));
    return 1;
}

// The interface helpers. A missing target does nothing, as in the helpers themselves; a value of another
// class is an error.

/// UIExtend.ClickSound(btn, action), or UIExtend.ClickSound(btn, action, para) whose action gets `para`.
int ClickSound(lua_State* L) {
    const auto button = HotBind::Get<Handle<Engine::Button>>(L, 1);
    if (lua_gettop(L) >= 3) {
        auto action = HotBind::Get<Delegate<void(const std::any&)>>(L, 2);
        UI::UIExtend::ClickSound<std::any>(button, std::move(action), HotBind::Get<std::any>(L, 3));
        return 0;
    }
    UI::UIExtend::ClickSound(button, HotBind::Get<Action>(L, 2));
    return 0;
}

struct TextureEFacade {};
struct InputHelpFacade {};

/// An image or a text: colours from 0 to 255.
void SetColor(Handle<Engine::Graphic> graphic, int32_t r, int32_t g, int32_t b, int32_t a) {
    if (!graphic)
        return;
    if (auto* image = dynamic_cast<Engine::Image*>(graphic.Get()))
        UI::UIExtend::SetColor(Handle<Engine::Image>(image), r, g, b, a);
    else if (auto* text = dynamic_cast<Engine::Text*>(graphic.Get()))
        UI::UIExtend::SetColor(Handle<Engine::Text>(text), r, g, b, a);
    else
        throw CastError("SetColor takes an image or a text.");
}

/// UIExtend.SetFullUISprite(img, fullPath, bNativeSize) for an image, or (spriteTarget, fullPath) for a 2D
/// sprite renderer.
int SetFullUISprite(lua_State* L) {
    const auto target = HotBind::Get<Handle<Engine::Component>>(L, 1);
    const auto fullPath = HotBind::Get<std::string>(L, 2);
    if (auto* renderer = dynamic_cast<Engine::SpriteRenderer*>(target.Get())) {
        UI::UIExtend::SetFullUISprite(Handle<Engine::SpriteRenderer>(renderer), fullPath);
        return 0;
    }
    const bool nativeSize = HotBind::Get<bool>(L, 3);
    if (target && !dynamic_cast<Engine::Image*>(target.Get()))
        throw CastError("SetFullUISprite takes an image or a sprite renderer.");
    UI::UIExtend::SetFullUISprite(Handle<Engine::Image>(static_cast<Engine::Image*>(target.Get())), fullPath,
                                  nativeSize);
    return 0;
}

/// UIExtend.CalculateLengthOfText(tex, message), or (tex) for its own content.
int CalculateLengthOfText(lua_State* L) {
    const auto text = HotBind::Get<Handle<Engine::Text>>(L, 1);
    if (lua_isnoneornil(L, 2))
        HotBind::Push(L, UI::UIExtend::CalculateLengthOfText(text));
    else
        HotBind::Push(L, UI::UIExtend::CalculateLengthOfText(text, HotBind::Get<std::string>(L, 2)));
    return 1;
}

/// UIExtend.filterTextRich(str): empty for a missing text.
int FilterTextRich(lua_State* L) {
    if (lua_isnoneornil(L, 1)) {
        lua_pushliteral(L, "");
        return 1;
    }
    HotBind::Push(L, UI::UIExtend::filterTextRich(HotBind::Get<std::string>(L, 1)));
    return 1;
}

Handle<Engine::Texture> HightLight(Handle<Engine::Texture> tex) { return &UI::TextureE::HightLight(tex); }

bool ReversedOf(const UI::ImageRaycastFilter& filter) { return filter.reversed; }
void SetReversedOf(UI::ImageRaycastFilter& filter, bool reversed) { filter.reversed = reversed; }
float ThresholdOf(const UI::ImageRaycastFilter& filter) { return filter.alpahThreshold; }
void SetThresholdOf(UI::ImageRaycastFilter& filter, float threshold) { filter.alpahThreshold = threshold; }

// The window manager and its facade.

WindowMgr& TheWindowMgr() { return WindowMgr::instance(); }
void OpenWindowOf(WindowMgr& windows, int32_t winId, std::any openParam, ColdWindow::OpenCallback callback) {
    windows.OpenWindow(winId, openParam, callback);
}
bool CloseWindowById(WindowMgr& windows, int32_t winId, CloseFlag flag) {
    return windows.CloseWindow(winId, flag);
}
bool CloseWindowOf(WindowMgr& windows, WindowPtr window, CloseFlag flag) {
    if (!window)
        throw std::invalid_argument("CloseWindow needs a window or its id.");
    return windows.CloseWindow(window, flag);
}
/// windows:CloseAll(excludeWinIds, closeFlag), where the ids may be nil.
int CloseAllOf(lua_State* L) {
    WindowMgr& windows = HotBind::Get<WindowMgr&>(L, 1);
    const bool excludes = !lua_isnoneornil(L, 2);
    const std::vector<int32_t> exclude = HotBind::ListAt<int32_t>(L, 2, true);
    const auto flag = HotBind::Get<CloseFlag>(L, 3);
    windows.CloseAll(excludes ? &exclude : nullptr, flag);
    return 0;
}

void OpenWindow(int32_t winId, std::any openParam, ColdWindow::OpenCallback callback) {
    ColdWindow::OpenWindow(winId, std::move(openParam), std::move(callback));
}
/// ColdWindow.CloseAll(excludeWinIds), or ColdWindow.CloseAll() for every window.
int ColdCloseAll(lua_State* L) {
    if (lua_isnoneornil(L, 1)) {
        ColdWindow::CloseAll();
        return 0;
    }
    ColdWindow::CloseAll(HotBind::ListAt<int32_t>(L, 1, false));
    return 0;
}
/// An absent text crosses as none; any other value must be a text.
std::optional<std::string> OptionalText(lua_State* L, int index) {
    if (lua_isnoneornil(L, index))
        return std::nullopt;
    return HotBind::Get<std::string>(L, index);
}
/// ColdWindow.ShowWarning(strContent, type, clickCallback, strOk, strCancel, strNo).
int ShowWarning(lua_State* L) {
    auto content = HotBind::Get<std::string>(L, 1);
    const auto type = HotBind::Get<WarningType>(L, 2);
    auto callback = HotBind::Get<ColdWindow::WarningCallback>(L, 3);
    auto ok = OptionalText(L, 4);
    auto cancel = OptionalText(L, 5);
    auto no = OptionalText(L, 6);
    ColdWindow::ShowWarning(content, type, std::move(callback), std::move(ok), std::move(cancel),
                            std::move(no));
    return 0;
}

// What the window base keeps for the windows of the hot-update layer.

WindowBaseAdaptor::Adaptor& HotWindow(WindowBase& window, const char* member) {
    auto* adaptor = dynamic_cast<WindowBaseAdaptor::Adaptor*>(&window);
    if (!adaptor)
        throw CastError(std::string(member) + " is kept for the windows of the hot-update layer only.");
    return *adaptor;
}

/// An interpreted window switches its own per-frame hooks on.
template <void (WindowBaseAdaptor::Adaptor::*Switch)(bool)>
void SwitchHook(WindowBase& window, bool enable) {
    (HotWindow(window, "The switch of a hook").*Switch)(enable);
}

/// window.m_coldView, which a window that makes its view itself may set.
int ColdViewOf(lua_State* L) {
    HotBind::Push(L, HotWindow(HotBind::Get<WindowBase&>(L, 1), "m_coldView").coldView());
    return 1;
}
int SetColdViewOf(lua_State* L) {
    WindowBaseAdaptor::Adaptor& adaptor = HotWindow(HotBind::Get<WindowBase&>(L, 1), "m_coldView");
    adaptor.SetColdView(HotBind::Get<std::shared_ptr<WindowView>>(L, 2));
    return 0;
}

/// window.m_hideInLastScene, read and written.
int HideInLastSceneOf(lua_State* L) {
    HotBind::Push(L, HotWindow(HotBind::Get<WindowBase&>(L, 1), "m_hideInLastScene").hideInLastScene());
    return 1;
}
int SetHideInLastSceneOf(lua_State* L) {
    WindowBaseAdaptor::Adaptor& adaptor = HotWindow(HotBind::Get<WindowBase&>(L, 1), "m_hideInLastScene");
    adaptor.SetHideInLastScene(HotBind::Get<bool>(L, 2));
    return 0;
}

/// window.m_uiBases: the view and the widgets that the window owns, as a Lua array, read only: a window
/// takes on its widgets through AddUiBase and RemoveUiBase.
int UiBasesOf(lua_State* L) {
    WindowBase& window = HotBind::Get<WindowBase&>(L, 1);
    const auto& owned = HotWindow(window, "m_uiBases").uiBases();
    lua_createtable(L, static_cast<int>(owned.size()), 0);
    lua_Integer place = 0;
    for (const std::shared_ptr<UIBase>& each : owned) {
        HotBind::Push(L, each);
        lua_rawseti(L, -2, ++place);
    }
    return 1;
}

void AddUiBase(IWindowBase& window, std::shared_ptr<UIBase> uiBase) {
    if (!uiBase)
        throw std::invalid_argument("AddUiBase needs a view or a widget.");
    window.AddUiBase(std::move(uiBase));
}
bool RemoveUiBase(IWindowBase& window, std::shared_ptr<UIBase> uiBase) {
    if (!uiBase)
        throw std::invalid_argument("RemoveUiBase needs a view or a widget.");
    return window.RemoveUiBase(uiBase);
}

// The view and widget base.

void DoInit(UIBase& ui, Handle<Engine::SceneObject> go, WindowPtr win, bool addToMaster) {
    if (!go)
        throw std::invalid_argument("DoInit needs the scene object of the view or widget.");
    if (addToMaster && !win)
        throw std::invalid_argument("DoInit needs the window that is to own it.");
    ui.DoInit(go, win, addToMaster);
}

/// ui:Find(ctrlName), ui:Find(parentName, subName), ui:Find(Class, ctrlName) or ui:Find(Class, parentName,
/// subName): the scene object of the control, or its component of that class; nil for none.
int Find(lua_State* L) {
    const UIBase& ui = HotBind::Get<const UIBase&>(L, 1);
    const HotBind::ClassInfo* typed = nullptr;
    int first = 2;
    if (lua_istable(L, 2)) {
        typed = HotBind::NativeClassAt(L, 2);
        if (!typed || !typed->fromObject)
            HotBind::ArgError(L, 2, "component class");
        first = 3;
    }
    const auto name = HotBind::Get<std::string>(L, first);
    Handle<Engine::SceneObject> go;
    if (lua_isnoneornil(L, first + 1))
        go = ui.Find(name);
    else
        go = ui.Find(name, HotBind::Get<std::string>(L, first + 1));
    if (!go) {
        lua_pushnil(L);
        return 1;
    }
    if (!typed) {
        HotBind::Push(L, go);
        return 1;
    }
    for (Engine::Component* component : go->Components()) {
        if (typed->fromObject(component)) {
            HotBind::PushEngineObject(L, *typed, component);
            return 1;
        }
    }
    lua_pushnil(L);
    return 1;
}

void StartTask(UIBase& ui, Task task) {
    if (!task)
        throw std::invalid_argument("StartTask needs a task.");
    ui.StartTask(std::move(task));
}

/// ui:DelayToDo(task), ui:DelayToDo(action) for the next frame, or ui:DelayToDo(seconds, action).
int DelayToDo(lua_State* L) {
    UIBase& ui = HotBind::Get<UIBase&>(L, 1);
    if (lua_type(L, 2) == LUA_TNUMBER) {
        const auto seconds = HotBind::Get<float>(L, 2);
        auto action = HotBind::Get<Action>(L, 3);
        if (!action)
            HotBind::ArgError(L, 3, "function");
        ui.DelayToDo(seconds, std::move(action));
    } else if (lua_isfunction(L, 2)) {
        ui.DelayToDo(HotBind::Get<Action>(L, 2));
    } else {
        auto task = HotBind::Get<Task>(L, 2);
        if (!task)
            HotBind::ArgError(L, 2, "task, function or number");
        ui.DelayToDo(std::move(task));
    }
    return 0;
}

Task CreateDelayTask(float seconds, Action action) {
    if (!action)
        throw std::invalid_argument("CreateDelayTask needs an action.");
    return UIBase::CreateDelayTask(seconds, std::move(action));
}

void DoLateUpdate(WindowBase& window) { window.DoLateUpdate(); }

int32_t ContentIdOf(const UI::TextExt& text) { return text.ContentId; }
void SetContentIdOf(UI::TextExt& text, int32_t id) { text.ContentId = id; }

}  // namespace

void BindUi(lua_State* L) {
    using HotBind::ClassBinder;
    HotBind::BindEnum<CloseFlag>(L, "CloseFlag");
    HotBind::BindEnum<WindowType>(L, "WindowType");
    {
        namespace Ids = WindowConst;
        HotBind::EnumBinder ids(L, "WindowConst");
#define ZORLO_WINDOW_ID(name) ids.Number(#name, Ids::name);
        ZORLO_WINDOW_ID(WINDOW_TYPE_XXX)
        ZORLO_WINDOW_ID(WINDOW_TEST1)
        ZORLO_WINDOW_ID(WINDOW_TEST2)
        ZORLO_WINDOW_ID(WINDOW_TEST3)
        ZORLO_WINDOW_ID(WINDOW_LOGIN)
        ZORLO_WINDOW_ID(WINDOW_LOADING)
        ZORLO_WINDOW_ID(WINDOW_WARNING)
        ZORLO_WINDOW_ID(WINDOW_NOTICE)
        ZORLO_WINDOW_ID(WINDOW_WARNING_THREE)
        ZORLO_WINDOW_ID(WINDOW_CUSHION)
        ZORLO_WINDOW_ID(WINDOW_TIPS)
        ZORLO_WINDOW_ID(WINDOW_MUL_TIPS)
        ZORLO_WINDOW_ID(WINDOW_GM_COMMOND)
        ZORLO_WINDOW_ID(WINDOW_BIG_TIPS)
        ZORLO_WINDOW_ID(WINDOW_DOWNLOAD_CUSHION)
        ZORLO_WINDOW_ID(WINDOW_MAIN)
        ZORLO_WINDOW_ID(WINDOW_PLAYERINFO)
        ZORLO_WINDOW_ID(WINDOW_RANK)
        ZORLO_WINDOW_ID(WINDOW_MAINCITY)
        ZORLO_WINDOW_ID(WINDOW_MINIMAP)
        ZORLO_WINDOW_ID(WINDOW_SELECTCONSCRIPTION)
        ZORLO_WINDOW_ID(WINDOW_BATTLE)
        ZORLO_WINDOW_ID(WINDOW_BATTLE_END)
        ZORLO_WINDOW_ID(WndMapCellOp)
        ZORLO_WINDOW_ID(WndLookMarch)
        ZORLO_WINDOW_ID(WndMark)
        ZORLO_WINDOW_ID(WndFallEmoji)
        ZORLO_WINDOW_ID(WINDOW_GUIDE)
        ZORLO_WINDOW_ID(WINDOW_COVERRAY)
#undef ZORLO_WINDOW_ID
    }
    ClassBinder<IWindowBase>(L, "IWindowBase")
        .Method<&IWindowBase::windowId>("windowId")
        .Static<&AddUiBase>("AddUiBase")
        .Static<&RemoveUiBase>("RemoveUiBase")
        .Method<&IWindowBase::IsDestroyed>("IsDestroyed")
        .Method<&IWindowBase::GetWindowSceneObject>("GetWindowSceneObject");
    ClassBinder<UIBase>(L, "UIBase")
        .Method<&UIBase::sceneNode>("sceneNode")
        .Method<&UIBase::sceneObject>("sceneObject")
        .Static<&DoInit>("DoInit")
        .Method<&UIBase::DoDestroy>("DoDestroy")
        .Method<&UIBase::OnInitting>("OnInitting")
        .Method<&UIBase::OnDestroy>("OnDestroy")
        .Method<&UIBase::IsDestroyed>("IsDestroyed")
        .Method<&UIBase::masterWindow>("masterWindow")
        .Raw("Find", &Find)
        .Static<&StartTask>("StartTask")
        .Raw("DelayToDo", &DelayToDo)
        .Static<&CreateDelayTask>("CreateDelayTask");
    ClassBinder<WindowView>(L, "WindowView").Base<UIBase>().Method<&WindowView::OnInitCtrl>("OnInitCtrl");
    ClassBinder<UIWidget>(L, "UIWidget")
        .Base<UIBase>()
        .Method<&UIWidget::OnInitCtrl>("OnInitCtrl")
        .Method<&UIWidget::OnInitEvents>("OnInitEvents");
    ClassBinder<WindowBase>(L, "WindowBase")
        .Base<CmdModule>()
        .Base<IWindowBase>()
        .Method<&WindowBase::OnCreated>("OnCreated")
        // The hooks, which a window's own override may call on its base.
        .Method<&WindowBase::OnInitCtrlListeners>("OnInitCtrlListeners")
        .Method<&WindowBase::OnInitEvents>("OnInitEvents")
        .Method<&WindowBase::OnInitProtos>("OnInitProtos")
        .Method<&WindowBase::OnParams>("OnParams")
        .Method<&WindowBase::OnOpen>("OnOpen")
        .Method<&WindowBase::OnEnable>("OnEnable")
        .Method<&WindowBase::OnDisable>("OnDisable")
        .Method<&WindowBase::OnVisible>("OnVisible")
        .Method<&WindowBase::OnUpdate>("OnUpdate")
        .Method<&WindowBase::OnLateUpdate>("OnLateUpdate")
        .Method<&WindowBase::OnSecondsUpdate>("OnSecondsUpdate")
        .Method<&WindowBase::OnSecondsUpdate_OneTenth>("OnSecondsUpdate_OneTenth")
        .Method<&WindowBase::OnButtonClick>("OnButtonClick")
        .Method<&WindowBase::OnClose>("OnClose")
        .Method<&WindowBase::OnDestroy>("OnDestroy")
        .Method<&WindowBase::Destroy>("Destroy")
        .Static<&DoLateUpdate>("DoLateUpdate")
        .FieldsInSubclasses()
        .RawProperty("m_coldView", &ColdViewOf, &SetColdViewOf)
        .RawProperty("m_uiBases", &UiBasesOf)
        .RawProperty("m_hideInLastScene", &HideInLastSceneOf, &SetHideInLastSceneOf)
        .Static<&SwitchHook<&WindowBaseAdaptor::Adaptor::SetEnableUpdate>>("SetEnableUpdate")
        .Static<&SwitchHook<&WindowBaseAdaptor::Adaptor::SetEnableLateUpdate>>("SetEnableLateUpdate")
        .Static<&SwitchHook<&WindowBaseAdaptor::Adaptor::SetEnableSecondsUpdate>>("SetEnableSecondsUpdate")
        .Static<&SwitchHook<&WindowBaseAdaptor::Adaptor::SetEnableSecondsUpdate_OneTenth>>(
            "SetEnableSecondsUpdate_OneTenth");
    ClassBinder<UI::TextExt>(L, "TextExt")
        .Base<Engine::Text>()
        .Property<&ContentIdOf, &SetContentIdOf>("ContentId")
        .Method<&UI::TextExt::SetGray>("SetGray")
        .Method<&UI::TextExt::ChangeFont>("ChangeFont")
        .Method<&UI::TextExt::SetTextWithEllipsis>("SetTextWithEllipsis");
    ClassBinder<TextMgrFacade>(L, "TextMgr")
        .Raw("GetUIText", &LookUpText<&TextMgr::GetUIText, &TextMgr::GetUIText>)
        .Raw("GetNoticText", &LookUpText<&TextMgr::GetNoticText, &TextMgr::GetNoticText>)
        .Raw("GetSysText", &LookUpText<&TextMgr::GetSysText, &TextMgr::GetSysText>)
        .Static<&GetNotify>("GetNotify")
        .Raw("ConverArgsText", &ConverArgsText)
        .Raw("FormatSafe", &FormatSafe)
        .Static<&TextMgr::GetLanguageResPath>("GetLanguageResPath");
    ClassBinder<ColdTextFacade>(L, "ColdText").Raw("GetSysText", &ColdSysText);
    ClassBinder<UIExtendFacade>(L, "UIExtend")
        .Static<&UI::UIExtend::uiGray>("uiGray")
        .Static<&UI::UIExtend::SetGray>("SetGray")
        .Static<&UI::UIExtend::SetGrayFromNode>("SetGrayFromNode")
        .Static<&UI::UIExtend::SetButtonGray>("SetButtonGray")
        .Static<&SetColor>("SetColor")
        .Static<&UI::UIExtend::SetAlpha>("SetAlpha")
        .Static<&UI::UIExtend::SetOutlineColor>("SetOutlineColor")
        .Static<&UI::UIExtend::SetBtnText>("SetBtnText")
        .Static<&UI::UIExtend::SetUISprite>("SetUISprite")
        .Static<&UI::UIExtend::SetBigUISprite>("SetBigUISprite")
        .Raw("SetFullUISprite", &SetFullUISprite)
        .Static<&UI::UIExtend::SetSprite>("SetSprite")
        .Raw("ClickSound", &ClickSound)
        .Static<&UI::UIExtend::WrapWithEllipsis>("WrapWithEllipsis")
        .Raw("filterTextRich", &FilterTextRich)
        .Raw("CalculateLengthOfText", &CalculateLengthOfText);
    ClassBinder<UI::ImageRaycastFilter>(L, "ImageRaycastFilter")
        .Base<Engine::Component>()
        .AsComponent()
        .Property<&ReversedOf, &SetReversedOf>("reversed")
        .Property<&ThresholdOf, &SetThresholdOf>("alpahThreshold");
    ClassBinder<TextureEFacade>(L, "TextureE").Static<&HightLight>("HightLight");
    ClassBinder<InputHelpFacade>(L, "InputHelp").Static<&UI::InputHelp::SetImeEnable>("SetImeEnable");
    ClassBinder<WindowMgr>(L, "WindowMgr")
        .Static<&TheWindowMgr>("Instance")
        .Method<&WindowMgr::Init>("Init")
        .Static<&OpenWindowOf>("OpenWindow")
        .Raw("CloseWindow", &HotBind::NumberOr<&CloseWindowById, &CloseWindowOf, 2>)
        .Raw("CloseAll", &CloseAllOf)
        .Method<&WindowMgr::GetLastWindow>("GetLastWindow")
        .Method<&WindowMgr::GoBackLastWindow>("GoBackLastWindow")
        .Method<&WindowMgr::RemoveStackWindow>("RemoveStackWindow")
        .Method<&WindowMgr::CheckLoopWindow>("CheckLoopWindow")
        .Method<&WindowMgr::FindWindow>("FindWindow")
        .Method<&WindowMgr::GetNowOpenWindow>("GetNowOpenWindow")
        .Method<&WindowMgr::IsOpen>("IsOpen")
        .Method<&WindowMgr::IsWindowActive>("IsWindowActive")
        .Method<&WindowMgr::ShowCushion>("ShowCushion")
        .Method<&WindowMgr::CloseCushion>("CloseCushion")
        .Method<&WindowMgr::ShowDownloadCushion>("ShowDownloadCushion")
        .Method<&WindowMgr::CloseDownloadCushion>("CloseDownloadCushion")
        .Property<&WindowMgr::causeHideCount, &WindowMgr::SetCauseHideCount>("causeHideCount")
        .Method<&WindowMgr::GetCauseHideCount>("GetCauseHideCount")
        .Method<&WindowMgr::CloseCapture>("CloseCapture")
        .Property<&WindowMgr::canScrollWheel, &WindowMgr::SetCanScrollWheel>("canScrollWheel");
    ClassBinder<ColdWindowFacade>(L, "ColdWindow")
        .Static<&ColdWindow::Init>("Init")
        .Static<&OpenWindow>("OpenWindow")
        .Static<&ColdWindow::CloseWindow>("CloseWindow")
        .Static<&ColdWindow::FindWindow>("FindWindow")
        .Raw("CloseAll", &ColdCloseAll)
        .Static<&ColdWindow::ShowCushion>("ShowCushion")
        .Static<&ColdWindow::CloseCushion>("CloseCushion")
        .Static<&ColdWindow::ShowDownloadCushion>("ShowDownloadCushion")
        .Static<&ColdWindow::CloseDownloadCushion>("CloseDownloadCushion")
        .Static<&ColdWindow::ShowNotice>("ShowNotice")
        .Raw("ShowWarning", &ShowWarning)
        .Static<&ColdWindow::Contains>("Contains")
        .Static<&ColdWindow::AddFlag>("AddFlag")
        .Static<&ColdWindow::RemoveFlag>("RemoveFlag");
}

}  // namespace Zorlo::Bindings
