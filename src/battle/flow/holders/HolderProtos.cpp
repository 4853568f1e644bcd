/*
 * Registers message handlers by name in the table that Dispatcher picks, and keeps a second list
 * of those the displayed holder got during construction. RestoreLostHandlers compares that list
 * with the live records and registers again what no longer matches.
 */
#include "battle/flow/holders/HolderProtos.h"

#include "net/XProto.h"

namespace Zorlo {

namespace {

int32_t IdOf(std::string_view messageName) { return XProto::GetProtoId(MessageClass{messageName}); }

}  // namespace

// The main connection's table may outlive the parts that these call.
HolderProtos::~HolderProtos() {
    for (const LastingHandler& handler : m_lasting)
        handler.record->Release();
}

void HolderProtos::Register(std::string_view messageName, const CmdCallback& callback) {
    CmdHandlerPtr record = Add(messageName, callback);
    if (m_isDisplayed && !m_isConstructed)
        m_lasting.push_back({std::string(messageName), callback, std::move(record)});
}

void HolderProtos::Unregister(std::string_view messageName, const CmdCallback& callback) {
    Dispatcher().Unregister(IdOf(messageName), callback);
    // Without this, RestoreLostHandlers would bring the handler back.
    std::erase_if(m_lasting, [&](const LastingHandler& handler) {
        return handler.messageName == messageName && handler.callback == callback;
    });
}

void HolderProtos::RestoreLostHandlers() {
    for (LastingHandler& handler : m_lasting) {
        const CmdHandler& record = *handler.record;
        // A record is intact only if it still has its callback and its id is the one the name has
        // now.
        if (record.onMsg() && record.cmdId() == IdOf(handler.messageName))
            continue;
        // The old record must go first: its id and key are read here, and the next line may
        // destroy it.
        Dispatcher().Unregister(record.cmdId(), record.handlerKey());
        handler.record = Add(handler.messageName, handler.callback);
    }
}

CmdDispatcher& HolderProtos::Dispatcher() {
    return m_isDisplayed ? CmdFace::ProtoDispatcher(XConnectType::SOCKET_MAIN) : m_protoDispatcher;
}

CmdHandlerPtr HolderProtos::Add(std::string_view messageName, const CmdCallback& callback) {
    return Dispatcher().Register(CmdType::Proto, IdOf(messageName), callback, nullptr);
}

}  // namespace Zorlo
