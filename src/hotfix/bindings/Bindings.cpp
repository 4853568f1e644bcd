/*
 * Registers the engine's, framework's and game's native types with a hot domain by passing its one
 * Lua state through a fixed sequence of binders.
 */
#include "hotfix/bindings/Bindings.h"

#include "hotfix/HotDomain.h"
#include "hotfix/bind/ProtoFields.h"

namespace Zorlo::Bindings {

// Bases before the classes that derive from them.
void Install(HotDomain& domain) {
    lua_State* L = domain.State();
    BindEnginePlatform(L);
    BindEngineScene(L);
    BindEngineGraphics(L);
    BindEngineUi(L);
    BindEngineTasks(L);
    BindMath(L);
    BindFrameworkCore(L);
    BindFrameworkData(L);
    BindFrameworkUtils(L);
    HotBind::BindProtoMessages(L);
    BindProtobufStreams(L);
    BindConfig(L);
    BindNet(L);
    BindNetProtocol(L);
    BindScript(L);
    // LBaseObject names LScriptObject as a base without binding it here, so an earlier call has
    // to.
    BindBattleUnits(L);
    BindBattleFlow(L);
    BindBattleRecords(L);
    // Likewise, the camera, spring and marker classes need Engine::Component bound beforehand.
    BindBattleView(L);
    BindFrameworkScene(L);
    BindAssetsUpdate(L);
    BindUi(L);
    BindUiEmoji(L);
    BindUiListeners(L);
    BindUiWidgets(L);
    BindUiTutorial(L);
    BindWorldmap(L);
    BindSdk(L);
    BindSdkPay(L);
    BindSdkServices(L);
}

}  // namespace Zorlo::Bindings
