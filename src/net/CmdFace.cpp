#include "net/CmdFace.h"

#include <array>

#include "engine/base/ProcessWide.h"
#include "framework/core/events/LocalEventChannel.h"
#include "net/CmdNetDispatcher.h"
#include "net/XProto.h"

namespace Zorlo::CmdFace {

namespace {

struct Connections {
    std::array<CmdNetDispatcher, static_cast<size_t>(XConnectType::SOCKET_SIZE)> s_protosDispatcher;

    CmdNetDispatcher& operator[](XConnectType connType) {
        return s_protosDispatcher.at(static_cast<size_t>(connType));
    }
};

}  // namespace

CmdDispatcher& ProtoDispatcher(XConnectType connType) { return ProcessWide<Connections>()[connType]; }
CmdDispatcher& EventDispatcher() { return ProcessWide<LocalEventChannel>(); }

CmdHandlerPtr RegisterProto(MessageClass type, CmdCallback callback, XConnectType connType) {
    return RegisterProto(XProto::GetProtoId(type), std::move(callback), connType);
}

CmdHandlerPtr RegisterProto(int32_t cmdId, CmdCallback callback, XConnectType connType) {
    return ProtoDispatcher(connType).Register(CmdType::Proto, cmdId, std::move(callback), nullptr);
}

// Owners unregister in their destructors, so no removal makes a dispatcher that is gone.

void UnregisterProto(int32_t cmdId, const CmdCallback& callback, XConnectType connType) {
    if (auto* connections = ExistingProcessWide<Connections>())
        (*connections)[connType].Unregister(cmdId, callback);
}

void UnregisterProto(int32_t cmdId, int32_t handlerKey, XConnectType connType) {
    if (auto* connections = ExistingProcessWide<Connections>())
        (*connections)[connType].Unregister(cmdId, handlerKey);
}

void DispatchProto(CmdNetMsg&& msg) { ProcessWide<Connections>()[msg.connType()].Dispatch(std::move(msg)); }

CmdHandlerPtr RegisterEvent(int32_t cmdId, CmdCallback callback) {
    return EventDispatcher().Register(CmdType::Event, cmdId, std::move(callback), nullptr);
}

void UnregisterEvent(int32_t cmdId, const CmdCallback& callback) {
    if (auto* channel = ExistingProcessWide<LocalEventChannel>())
        channel->Unregister(cmdId, callback);
}

void UnregisterEvent(ColdEventId cmdId, const CmdCallback& callback) {
    UnregisterEvent(static_cast<int32_t>(cmdId), callback);
}

void UnregisterEvent(int32_t cmdId, int32_t listenerKey) {
    if (auto* channel = ExistingProcessWide<LocalEventChannel>())
        channel->Unregister(cmdId, listenerKey);
}

void DispathchEvent(int32_t cmdId, const CmdBody& obj) { EventDispatcher().Dispatch(cmdId, obj); }

void ClearOnlyFromEngine() {
    for (CmdNetDispatcher& dispatcher : ProcessWide<Connections>().s_protosDispatcher)
        dispatcher.Clear();
    EventDispatcher().Clear();
}

}  // namespace Zorlo::CmdFace
