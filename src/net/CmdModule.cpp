#include "net/CmdModule.h"

#include <fmt/format.h>

#include "framework/core/log/XLog.h"

namespace Zorlo {

CmdModule::~CmdModule() {
    for (const std::weak_ptr<CmdHandler>& made : m_made)
        if (const CmdHandlerPtr handler = made.lock())
            handler->Release();
}

void CmdModule::RegisterProto(MessageClass protoType, CmdCallback callback, XConnectType) {
    const int32_t cmdId = XProto::GetProtoId(protoType);
    if (cmdId == 0 && m_repeatRule == RepeatRule::Replace) {
        XLog::LogError(fmt::format("CmdModule.RegisterProto {0} is not exists.", protoType.fullName));
        return;
    }
    RegisterProto(cmdId, std::move(callback), XConnectType::SOCKET_MAIN);
}

void CmdModule::RegisterProto(int32_t cmdId, CmdCallback callback, XConnectType connType) {
    const int32_t* cached = m_cacheProtos.Find(cmdId);
    if (cached && m_repeatRule == RepeatRule::Replace) {
        XLog::LogError(fmt::format("CmdModule.RegisterProto cmdId{0} is repeated.", cmdId));
        CmdFace::UnregisterProto(cmdId, *cached, connType);
    }
    const CmdHandlerPtr handler = CmdFace::RegisterProto(cmdId, std::move(callback), connType);
    KeepTrackOf(handler);
    if (m_repeatRule == RepeatRule::Replace)
        m_cacheProtos.Set(cmdId, handler->handlerKey());
    else
        m_cacheProtos.Add(cmdId, handler->handlerKey());
}

void CmdModule::UnregisterProto(MessageClass protoType, const CmdCallback& callback, XConnectType) {
    UnregisterProto(XProto::GetProtoId(protoType), callback, XConnectType::SOCKET_MAIN);
}

void CmdModule::UnregisterProto(int32_t cmd, const CmdCallback& listener, XConnectType connType) {
    m_cacheProtos.Remove(cmd);
    CmdFace::UnregisterProto(cmd, listener, connType);
}

// The cache does not say which connection a handler went to, but keys are unique in the process, so a key
// removes its own record wherever it is and nothing else.
void CmdModule::ClearProtos() {
    const Cache cached = std::exchange(m_cacheProtos, {});
    for (int32_t connType = 0; connType < static_cast<int32_t>(XConnectType::SOCKET_SIZE); ++connType)
        for (const auto& [cmdId, handlerKey] : cached)
            CmdFace::UnregisterProto(cmdId, handlerKey, static_cast<XConnectType>(connType));
}

void CmdModule::RegisterHotEvent(int32_t cmd, CmdCallback callback) {
    RememberEvent(CmdFace::RegisterEvent(cmd, std::move(callback)));
}

void CmdModule::UnregisterEvent(int32_t cmd, const CmdCallback& callback) {
    m_cacheEvents.Remove(cmd);
    CmdFace::UnregisterEvent(cmd, callback);
}

void CmdModule::ClearEvents() {
    for (const auto& [cmdId, handlerKey] : std::exchange(m_cacheEvents, {}))
        CmdFace::UnregisterEvent(cmdId, handlerKey);
}

void CmdModule::RememberEvent(const CmdHandlerPtr& handler) {
    KeepTrackOf(handler);
    if (m_repeatRule == RepeatRule::Throw)
        m_cacheEvents.Add(handler->cmdId(), handler->handlerKey());
    else if (!m_cacheEvents.TryAdd(handler->cmdId(), handler->handlerKey()))
        XLog::LogError(fmt::format("CmdModule.RegisterEvent<TArg>:repeat key = {0}", handler->cmdId()));
}

void CmdModule::KeepTrackOf(const CmdHandlerPtr& handler) {
    std::erase_if(m_made, [](const std::weak_ptr<CmdHandler>& made) { return made.expired(); });
    m_made.push_back(handler);
}

}  // namespace Zorlo
