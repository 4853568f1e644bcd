/// Cuts whole frames out of the bytes that a connection has received, in the order they came, and has the
/// message registry decode each body. It holds the header of a frame whose body has not all arrived, so that
/// each header is read once however the bytes are split. It knows no socket: it is fed bytes.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/base/Bytes.h"
#include "engine/base/Delegate.h"
#include "framework/core/proto/AnyMessage.h"
#include "net/XProto.h"

namespace Zorlo {

class XPipeParser {
public:
    /// Every frame cut: its id and its body as they came, and the decoded message, which is null when the
    /// id has no parser or the body does not parse (the registry has logged that). The message is the
    /// callee's to keep: it is handed over by reference, so that it is moved once, where it is kept, not
    /// at every call on its way there.
    using OnFrame = Delegate<void(int32_t msgId, ByteSpan body, AnyMessage&& message)>;

    /// Cuts and hands on the whole frames at the front of `unread`, at most `maxFrames` of them, and answers
    /// how many bytes they took. The rest is an incomplete frame, or frames past the limit: pass it again,
    /// with what follows it, in the next call.
    size_t DoLoop(ByteSpan unread, const OnFrame& onFrame, size_t maxFrames = SIZE_MAX);

    /// A header has been read whose frame has not been cut yet.
    bool HasPendingHead() const { return m_protoSize >= 0; }

private:
    void ParseHead(ByteSpan unread);

    int32_t m_msgId = -1;
    int32_t m_protoSize = -1;  ///< -1 while no header is pending; otherwise 0 to 65535.
    XProto::Decoder m_decoder;
};

}  // namespace Zorlo
