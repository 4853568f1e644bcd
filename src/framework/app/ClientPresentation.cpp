/*
 * Joins the lower layers to the windows and scenes without making them depend on either. The
 * constructor fills their hook slots with functions from here, and the small functions above it
 * adapt the window and scene calls to the slots' signatures. InitInterface then registers the
 * component types and the battle scene, and the other methods forward to the window plugs and the
 * tween runner as the start-up and the logout need them.
 */
#include "framework/app/ClientPresentation.h"

#include "assets/ABMgr.h"
#include "battle/flow/holders/LHolder.h"
#include "battle/flow/parts/BattleHooks.h"
#include "battle/flow/parts/HolderParts.h"
#include "battle/view/BattleViewTypes.h"
#include "battle/view/field/SceneBattle.h"
#include "battle/view/field/UIHolder.h"
#include "engine/tween/TweenRunner.h"
#include "framework/core/text/UITexts.h"
#include "framework/scene/LoadingMgr.h"
#include "framework/scene/SceneComponents.h"
#include "framework/scene/SceneMgr.h"
#include "framework/scene/SceneOpenParam.h"
#include "framework/scene/SceneTouchMgr.h"
#include "net/NetWindowHooks.h"
#include "script/builtins/LScriptHldGuideHooks.h"
#include "ui/ColdWindow.h"
#include "ui/InterfaceTypes.h"
#include "ui/TextMgr.h"
#include "ui/WindowPlugs.h"
#include "ui/tutorial/GuideDisplay.h"
#include "ui/tutorial/TriggerMgr.h"
#include "worldmap/MapComponents.h"

namespace Zorlo {

namespace {

// The text manager is looked up at each call, so binding this in the constructor does not yet
// touch it.
std::string UIText(int32_t id) { return TextMgr::instance().GetUIText(id); }

std::shared_ptr<ILoadingMgr> MakeLoadingMgr(RootHolder& holder) {
    return std::make_shared<LoadingMgr>(holder);
}

std::shared_ptr<IUIHolder> MakeUIHolder(RootHolder& holder) { return std::make_shared<UIHolder>(holder); }

std::shared_ptr<ITriggerMgr> MakeTriggerMgr(GHolder& holder) { return std::make_shared<TriggerMgr>(holder); }

std::shared_ptr<SceneBase> MakeSceneBattle() { return std::make_shared<SceneBattle>(); }

// Behind the battle's loading window, which the armies' deployment and the scene fill.
void GoToBattleScene(LHolder& holder, SceneType sceneType, int32_t stageId, const Action& onReady) {
    // The holder is passed by address, so it must stay alive for as long as the scene change uses
    // it.
    auto param = std::make_shared<SceneOpenParam>(&holder, sceneType);
    param->SetStageId(stageId);
    param->SetLoadingGroupId(LoadingGroupId::Battle);
    param->SetIsCloseAll(true);
    param->SetCallback(onReady);
    // The parameter must be complete by now, because it is moved away here and cannot be used
    // afterwards.
    GUInterface::SceneMgr().GoToScene(std::move(param));
}

// The battle's windows: its result, its busy overlay and its notices.
void ShowNotice(std::string_view text) { ColdWindow::ShowNotice(std::string(text)); }
// The battle's slot carries only a text, so the kind of warning is fixed here. The view becomes a
// string of its own, which no longer depends on the caller's buffer.
void ShowWarning(std::string_view text) { ColdWindow::ShowWarning(std::string(text), WarningType::OnlySure); }
void OpenWindow(int32_t winId, const std::any& param) { ColdWindow::OpenWindow(winId, param); }

}  // namespace

// The slots belong to shared objects, so constructing a second presentation would overwrite what
// the first one set.
ClientPresentation::ClientPresentation() {
    WindowPlugs::PlugNetWindowHooks(NetWindowHooks::Current());
    WindowPlugs::PlugDownloadHooks(ABMgr::instance().downloadHooks());
    XUtils::UITextSource() = Bind<&UIText>();
    // These slots take factories, not finished objects, because each manager is built for the
    // particular holder that asks for it.
    HolderParts::Current().loadingMgr = Bind<&MakeLoadingMgr>();
    HolderParts::Current().uiHolder = Bind<&MakeUIHolder>();
    HolderParts::Current().triggerMgr = Bind<&MakeTriggerMgr>();
    LScriptHldGuide::GuideHooks::Install(std::make_shared<GuideDisplay>());
    BattleHooks& battle = BattleHooks::Current();
    battle.GoToBattleScene = Bind<&GoToBattleScene>();
    battle.ShowCushion = Bind<&ColdWindow::ShowCushion>();
    battle.CloseCushion = Bind<&ColdWindow::CloseCushion>();
    battle.ShowNotice = Bind<&ShowNotice>();
    battle.ShowWarning = Bind<&ShowWarning>();
    battle.OpenWindow = Bind<&OpenWindow>();
}

// Scenes and templates may name these components from the first load on; the scene manager takes its place
// among the modules before any scene changes.
void ClientPresentation::InitInterface() {
    UI::RegisterInterfaceTypes();
    RegisterSceneComponents();
    RegisterMapComponents();
    RegisterBattleViewTypes();
    // The scene is registered as a name with a factory, and each call of the factory makes a fresh
    // SceneBattle.
    GUInterface::SceneMgr().RegisterNativeScript(std::string(SceneBattle::kScriptName),
                                                 Bind<&MakeSceneBattle>());
    GUInterface::InitInterface();
}

// The start-up calls this on a relogin too, since the logout before it has cleared the windows.
void ClientPresentation::InitWindows() { WindowPlugs::InitWindows(); }

// The logout yields this task and tears nothing down until it has finished.
Task ClientPresentation::Capture() { return WindowPlugs::Capture(); }

// The logout calls this before ClearWindows, so no tween is left to move a window that is being
// taken down.
void ClientPresentation::KillTweens() { Engine::TweenRunner::Instance().KillAll(); }

void ClientPresentation::ClearWindows() { WindowPlugs::ClearWindows(); }

}  // namespace Zorlo
