/// Shows the hot-update layer the fixed layer's public classes, under their own names. One file per source
/// folder that it exposes; each later part of the client adds its own.
#pragma once

#include <cstddef>
#include <memory>

struct lua_State;

namespace Zorlo {

class HotDomain;

namespace Bindings {

void Install(HotDomain& domain);

/// `Instance()` of a module that a logout drops and makes anew: the interpreted code holds a share in it,
/// so an instance kept past the logout stays the old one, alive, and the next call gives the new one.
template <class Module>
std::shared_ptr<Module> SharedModule() {
    return Module::SharedInstance();
}

void BindAssetsUpdate(lua_State* L);
void BindBattleFlow(lua_State* L);
/// The start and result records and the small records of a holder. After BindBattleFlow, whose players
/// the stage's records hold.
void BindBattleRecords(lua_State* L);
void BindBattleUnits(lua_State* L);
void BindBattleView(lua_State* L);
void BindConfig(lua_State* L);
void BindEngineGraphics(lua_State* L);
void BindEnginePlatform(lua_State* L);
void BindEngineScene(lua_State* L);
void BindEngineTasks(lua_State* L);
void BindEngineUi(lua_State* L);
void BindFrameworkCore(lua_State* L);
void BindFrameworkData(lua_State* L);
/// How many data sets, each with the tables made on their own, are alive for scripts.
size_t DataHomesInUse();
void BindFrameworkScene(lua_State* L);
/// The text, number and collection helpers of the framework.
void BindFrameworkUtils(lua_State* L);
void BindMath(lua_State* L);
void BindNet(lua_State* L);
/// The protocol's enumerations, message ids and result codes among them, as tables under their full names.
void BindNetProtocol(lua_State* L);
/// The coded streams of the protocol-buffer library, for interpreted messages.
void BindProtobufStreams(lua_State* L);
/// The script values, events and built-in registry, for built-ins of the layer's own.
void BindScript(lua_State* L);
void BindSdk(lua_State* L);
/// The signing of pay orders and the player identity. After BindSdk, whose front end it adds to.
void BindSdkPay(lua_State* L);
/// Local notifications, crash reports, analytics and the voice chat's events.
void BindSdkServices(lua_State* L);
void BindUi(lua_State* L);
/// The rich text with emoji and links: after BindUi, whose text it extends.
void BindUiEmoji(lua_State* L);
/// The input listeners that windows put on their objects.
void BindUiListeners(lua_State* L);
/// The small widgets and the forbidden-word filter.
void BindUiWidgets(lua_State* L);
/// The tutorial's trigger engine and guide display, and the guide built-ins to register.
void BindUiTutorial(lua_State* L);
void BindWorldmap(lua_State* L);

}  // namespace Bindings

}  // namespace Zorlo
