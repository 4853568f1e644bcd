/*
 * Cuts a byte stream into frames and passes each one, decoded, to the callback; a header once read
 * stays pending across calls, but its bytes are not counted as consumed until its whole body is
 * there.
 */
#include "net/XPipeParser.h"

#include "net/XFrame.h"
#include "net/XProto.h"

namespace Zorlo {

size_t XPipeParser::DoLoop(ByteSpan unread, const OnFrame& onFrame, size_t maxFrames) {
    size_t consumed = 0;
    for (size_t frames = 0; frames < maxFrames && consumed < unread.size(); ++frames) {
        const ByteSpan rest = unread.subspan(consumed);
        if (!HasPendingHead()) {
            if (rest.size() < static_cast<size_t>(XFrame::HEAD_SIZE))
                break;
            ParseHead(rest);
        }
        const size_t frameSize = static_cast<size_t>(XFrame::HEAD_SIZE) + static_cast<size_t>(m_protoSize);
        // With 4 bytes here of a 10-byte body, nothing is consumed: the next call must start at
        // this same header.
        if (rest.size() < frameSize)
            break;
        const ByteSpan body = rest.subspan(XFrame::HEAD_SIZE, static_cast<size_t>(m_protoSize));
        onFrame(m_msgId, body, m_decoder.Decode(m_msgId, std::span<const ByteSpan>(&body, 1)));
        consumed += frameSize;
        m_msgId = -1;
        m_protoSize = -1;
    }
    return consumed;
}

void XPipeParser::ParseHead(ByteSpan unread) {
    const XFrame::Head head = *XFrame::ReadHead(unread);
    m_msgId = head.msgId;
    m_protoSize = head.bodyLength;
}

}  // namespace Zorlo
