/// The frame around every message on a connection, the same in both directions: a little-endian int32
/// message id, a uint16 body length, two reserved bytes written as 0, then the body.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/base/Bytes.h"

namespace Zorlo::XFrame {

constexpr int32_t HEAD_SIZE = 8;
/// Senders refuse bodies of this many bytes or more; receivers take every length the field can hold.
constexpr int32_t kBodyLimit = 65535;

struct Head {
    int32_t msgId = 0;
    int32_t bodyLength = 0;  ///< 0 to 65535.
};

/// The header of a frame with a body of `bodyLength` bytes, which must be below kBodyLimit.
void WriteHead(uint8_t* out, int32_t msgId, int32_t bodyLength);
/// Header and body in one buffer. Throws std::length_error for a body of kBodyLimit bytes or more.
Bytes Encode(int32_t msgId, ByteSpan body);
/// The first HEAD_SIZE bytes of `bytes`, or nothing when there are fewer.
std::optional<Head> ReadHead(ByteSpan bytes);

}  // namespace Zorlo::XFrame
