/*
 * Answers each step-complete command with a step command that carries the same thread hash.
 */
#include "script/debugger/LDBThird.h"

#include "framework/core/buffers/ByteArrayReadOnly.h"
#include "script/debugger/LDBSocket.h"

namespace Zorlo {

void LDBThird::OnReceive(int32_t cmd, ByteSpan payload) {
    if (static_cast<LDBCmd>(cmd) != LDBCmd::SCStepComplete)
        return;
    ByteArrayReadOnly reader(payload);
    const int32_t threadHash = reader.ReadInt();
    // The stream is reused, so it is emptied first; otherwise the earlier hashes would be sent
    // again.
    m_sendStream.SetLength(0);
    m_sendStream.SetPosition(0);
    m_sendStream.Write(threadHash);
    DoSend(LDBCmd::CSStep);
}

void LDBThird::DoSend(LDBCmd cmd) {
    if (!m_clientSocket || m_clientSocket->Disconnected())
        return;
    m_clientSocket->Send(static_cast<int32_t>(cmd), m_sendStream.Content());
}

}  // namespace Zorlo
