/// One registration with a dispatcher. Its owner may keep it, to remove it by key or to silence it.
#pragma once

#include <typeinfo>

#include "engine/base/Enum.h"
#include "framework/core/events/CmdCallback.h"

namespace Zorlo {

/// A Proto handler is called with the id and the body, an Event handler with the body alone.
ZORLO_ENUM(CmdType, Proto = 0, Event = 1);

class CmdHandler {
public:
    /// Takes the next key. Keys count from 0 across all dispatchers, and a logout does not reset them.
    void Init(CmdType cmdType, int32_t cmdId, CmdCallback listener, const std::type_info* paramType);
    /// Drops the callback. The record stays registered, and is skipped.
    void Release() { SetOnMsg(nullptr); }
    /// Calls the callback, if there is one. A body that it cannot take throws CastError. The callback may
    /// release or destroy this record.
    void Excelute(const CmdBody& body) const {
        if (!m_onMsg)
            return;
        if (m_cmdType == CmdType::Event)
            m_onMsg(body);
        else
            m_onMsg(m_cmdId, body);
    }
    /// The same, for the body's last use: a message handler is given the body's own reference.
    void Excelute(CmdBody&& body) const {
        if (!m_onMsg)
            return;
        if (m_cmdType == CmdType::Event)
            m_onMsg(body);
        else
            m_onMsg(m_cmdId, std::move(body));
    }

    int32_t GetHashCode() const { return m_handlerKey; }

    int32_t handlerKey() const { return m_handlerKey; }
    void SetHandlerKey(int32_t handlerKey) { m_handlerKey = handlerKey; }
    CmdType cmdType() const { return m_cmdType; }
    void SetCmdType(CmdType cmdType) { m_cmdType = cmdType; }
    int32_t cmdId() const { return m_cmdId; }
    void SetCmdId(int32_t cmdId) { m_cmdId = cmdId; }
    const CmdCallback& onMsg() const { return m_onMsg; }
    void SetOnMsg(CmdCallback onMsg) { std::swap(m_onMsg, onMsg); }
    /// The callback's parameter type for a typed record, null for an untyped one.
    const std::type_info* parmType() const { return m_parmType; }
    void SetParmType(const std::type_info* parmType) { m_parmType = parmType; }

private:
    int32_t m_handlerKey = 0;
    CmdType m_cmdType = CmdType::Proto;
    int32_t m_cmdId = 0;
    CmdCallback m_onMsg;
    const std::type_info* m_parmType = nullptr;
};

using CmdHandlerPtr = std::shared_ptr<CmdHandler>;

}  // namespace Zorlo
