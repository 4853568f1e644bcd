/// Shows the hot-update layer the fixed layer's public classes, under their own names. One file per source
/// folder that it exposes; each later part of the client adds its own.
#pragma once

struct lua_State;

namespace Zorlo {

class HotDomain;

namespace Bindings {

void Install(HotDomain& domain);

void BindAssetsUpdate(lua_State* L);
void BindBattleFlow(lua_State* L);
void BindBattleUnits(lua_State* L);
void BindBattleView(lua_State* L);
void BindConfig(lua_State* L);
void BindEngineGraphics(lua_State* L);
void BindEnginePlatform(lua_State* L);
void BindEngineScene(lua_State* L);
void BindEngineTasks(lua_State* L);
void BindEngineUi(lua_State* L);
void BindFrameworkCore(lua_State* L);
void BindFrameworkScene(lua_State* L);
void BindNet(lua_State* L);
/// The coded streams of the protocol-buffer library, for interpreted messages.
void BindProtobufStreams(lua_State* L);
/// Local notifications, crash reports, analytics and the voice chat's events.
void BindSdkServices(lua_State* L);
void BindUi(lua_State* L);
void BindWorldmap(lua_State* L);

}  // namespace Bindings

}  // namespace Zorlo
