/// The registrations of one owner (a window, a game module): it remembers the key of each handler that it
/// registered, so that clearing drops exactly those and leaves everyone else's. Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "framework/core/containers/XMap.h"
#include "net/CmdFace.h"
#include "net/XProto.h"

namespace Zorlo {

class CmdModule {
public:
    CmdModule() : CmdModule(RepeatRule::Replace) {}
    CmdModule(const CmdModule&) = delete;
    CmdModule& operator=(const CmdModule&) = delete;
    /// Silences what it registered and did not remove, so that no handler outlives its owner.
    virtual ~CmdModule();

    // Message handlers. Those registered by class go to the SOCKET_MAIN connection, whatever `connType` says,
    // because every received message is dispatched there.

    void RegisterProto(MessageClass protoType, CmdCallback callback, XConnectType connType);

    /// A class without an id is not refused: the handler lands under id 0.
    template <class T>
    void RegisterProto(const ProtoCallbackOf<T>& callback, XConnectType) {
        RegisterProto(XProto::GetProtoId<T>(), callback, XConnectType::SOCKET_MAIN);
    }

    /// An id that this module already has replaces its earlier handler on `connType`.
    void RegisterProto(int32_t cmdId, CmdCallback callback, XConnectType connType);

    void UnregisterProto(MessageClass protoType, const CmdCallback& callback, XConnectType connType);

    template <class T>
    void UnregisterProto(const ProtoCallbackOf<T>& callback, XConnectType) {
        UnregisterProto(XProto::GetProtoId<T>(), callback, XConnectType::SOCKET_MAIN);
    }

    /// Forgets the id even when `listener` is not the handler that the module registered for it.
    void UnregisterProto(int32_t cmd, const CmdCallback& listener, XConnectType connType);
    /// Removes every message handler that the module remembers, from whichever connection holds it.
    void ClearProtos();

    // Event handlers, on the local event channel. A second handler for an id that the module already has
    // stays registered but is not remembered, so clearing leaves it.

    template <class T>
    void RegisterEvent(int32_t cmd, const Delegate<void(T)>& callback) {
        RememberEvent(CmdFace::RegisterEvent<T>(cmd, callback));
    }

    /// For a callback of any shape.
    void RegisterHotEvent(int32_t cmd, CmdCallback callback);
    void DispatchEvent(int32_t cmd, const CmdBody& args = {}) { CmdFace::DispathchEvent(cmd, args); }
    void UnregisterEvent(int32_t cmd, const CmdCallback& callback);
    void ClearEvents();

protected:
    enum class RepeatRule {
        Replace,  ///< A repeated message id replaces, a repeated event id is logged; a class without an id is
                  ///< refused.
        Throw,    ///< A repeated id throws std::invalid_argument after its new handler is registered.
    };

    explicit CmdModule(RepeatRule repeatRule) : m_repeatRule(repeatRule) {}

private:
    using Cache = XMap<int32_t, int32_t>;

    void RememberEvent(const CmdHandlerPtr& handler);
    void KeepTrackOf(const CmdHandlerPtr& handler);

    RepeatRule m_repeatRule;
    Cache m_cacheProtos;  ///< Message id to handler key.
    Cache m_cacheEvents;  ///< Event id to handler key.
    /// Every record made, remembered or not; the dispatch owns them.
    std::vector<std::weak_ptr<CmdHandler>> m_made;
};

}  // namespace Zorlo
