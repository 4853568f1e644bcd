/*
 * Keeps the length and the position of a memory stream within 31 bits, which lets Read return its
 * count as an int32_t.
 */
#include "framework/core/buffers/MemoryStream.h"

namespace Zorlo::IO {

MemoryStream::MemoryStream(ByteSpan content) : m_content(content) {
    if (Length() > kMaxPosition)
        throw std::out_of_range("content");
}

void MemoryStream::SetPosition(int64_t value) {
    if (value < 0 || value > kMaxPosition)
        throw std::out_of_range("value");
    m_position = static_cast<size_t>(value);
}

int64_t MemoryStream::Seek(int64_t offset, SeekOrigin origin) {
    const int64_t start = PositionOf(origin);
    // Compared by subtraction, because start + offset could overflow for a huge offset. With 10
    // bytes, -4 from the end gives position 6, and -11 throws IOError.
    if (offset > kMaxPosition - start)
        throw std::out_of_range("offset");
    if (offset < -start)
        throw IOError("SR.IO_SeekBeforeBegin");
    SetPosition(start + offset);
    return Position();
}

int64_t MemoryStream::PositionOf(SeekOrigin origin) const {
    switch (origin) {
        case SeekOrigin::Begin: return 0;
        case SeekOrigin::Current: return Position();
        case SeekOrigin::End: return Length();
    }
    throw std::out_of_range("origin");
}

}  // namespace Zorlo::IO
