/// A received message on its way from a network thread to its handlers.
#pragma once

#include "framework/core/proto/AnyMessage.h"
#include "net/XConnectType.h"

namespace Zorlo {

class CmdNetMsg {
public:
    CmdNetMsg(int32_t cmdId, AnyMessage msg, XConnectType connType)
        : m_cmd(cmdId), m_connType(connType), m_msg(std::move(msg)) {}

    int32_t cmd() const { return m_cmd; }
    const AnyMessage& msg() const { return m_msg; }
    /// The message of a record that is done with, so that handing it on counts no reference.
    AnyMessage TakeMsg() && { return std::move(m_msg); }
    /// Whose handlers get it, which need not be the connection that carried it.
    XConnectType connType() const { return m_connType; }

private:
    int32_t m_cmd;
    XConnectType m_connType;
    AnyMessage m_msg;
};

}  // namespace Zorlo
