/*
 * Packs and unpacks the frame header byte by byte with shifts, so the layout does not depend on
 * the machine's byte order.
 */
#include "net/XFrame.h"

#include <algorithm>
#include <stdexcept>

namespace Zorlo::XFrame {

void WriteHead(uint8_t* out, int32_t msgId, int32_t bodyLength) {
    const auto id = static_cast<uint32_t>(msgId);
    // Keeps the low 16 bits only: 65536 would be written as 0, hence the limit on the caller.
    const auto length = static_cast<uint16_t>(bodyLength);
    out[0] = static_cast<uint8_t>(id);
    out[1] = static_cast<uint8_t>(id >> 8);
    out[2] = static_cast<uint8_t>(id >> 16);
    out[3] = static_cast<uint8_t>(id >> 24);
    out[4] = static_cast<uint8_t>(length);
    out[5] = static_cast<uint8_t>(length >> 8);
    out[6] = 0;
    out[7] = 0;
}

Bytes Encode(int32_t msgId, ByteSpan body) {
    // Checked before the size is narrowed for WriteHead.
    if (body.size() >= static_cast<size_t>(kBodyLimit))
        throw std::length_error("A frame's body must be shorter than 65535 bytes");
    Bytes frame(HEAD_SIZE + body.size());
    WriteHead(frame.data(), msgId, static_cast<int32_t>(body.size()));
    std::copy(body.begin(), body.end(), frame.begin() + HEAD_SIZE);
    return frame;
}

std::optional<Head> ReadHead(ByteSpan bytes) {
    if (bytes.size() < static_cast<size_t>(HEAD_SIZE))
        return std::nullopt;
    const uint32_t id = static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
                        static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
    // Bytes 0x2C, 0x01 give 44 + 256 = 300. The reserved bytes are not looked at, and the body may
    // still be incomplete.
    return Head{static_cast<int32_t>(id), bytes[4] | bytes[5] << 8};
}

}  // namespace Zorlo::XFrame
