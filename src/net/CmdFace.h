/// The front of the dispatch, for the main thread: message handlers per connection, and local events.
/// Handlers are called newest first; one that fails is logged, and the rest are called.
#pragma once

#include "framework/core/events/CmdDispatcher.h"
#include "framework/core/events/ColdEventId.h"
#include "net/CmdNetMsg.h"

namespace Zorlo::CmdFace {

/// Throws std::out_of_range for a type that is none of the four connections.
CmdDispatcher& ProtoDispatcher(XConnectType connType);
/// The channel that ColdEvent uses too.
CmdDispatcher& EventDispatcher();

// Messages.

/// A class that XProto does not know lands under id 0.
CmdHandlerPtr RegisterProto(MessageClass type, CmdCallback callback, XConnectType connType);
CmdHandlerPtr RegisterProto(int32_t cmdId, CmdCallback callback, XConnectType connType);

template <class T>
CmdHandlerPtr RegisterProto(int32_t cmdId, const ProtoCallbackOf<T>& callback, XConnectType connType) {
    return ProtoDispatcher(connType).Register(CmdType::Proto, cmdId, callback);
}

void UnregisterProto(int32_t cmdId, const CmdCallback& callback, XConnectType connType);
void UnregisterProto(int32_t cmdId, int32_t handlerKey, XConnectType connType);

void DispatchProto(CmdNetMsg&& msg);

// Local events.

CmdHandlerPtr RegisterEvent(int32_t cmdId, CmdCallback callback);

template <class T>
CmdHandlerPtr RegisterEvent(int32_t cmdId, const Delegate<void(T)>& callback) {
    return EventDispatcher().Register(CmdType::Event, cmdId, callback);
}

template <class T>
CmdHandlerPtr RegisterEvent(ColdEventId cmdId, const Delegate<void(T)>& callback) {
    return RegisterEvent(static_cast<int32_t>(cmdId), callback);
}

void UnregisterEvent(int32_t cmdId, const CmdCallback& callback);
void UnregisterEvent(ColdEventId cmdId, const CmdCallback& callback);
void UnregisterEvent(int32_t cmdId, int32_t listenerKey);

/// `obj` is an event, any other value, or nothing.
void DispathchEvent(int32_t cmdId, const CmdBody& obj = {});

/// For the logout: forgets every handler of messages and of events.
void ClearOnlyFromEngine();

}  // namespace Zorlo::CmdFace
