/// What the streams over one block of memory share: reading and seeking. The position may lie beyond the
/// end, and is at most 2^31 - 1.
#pragma once

#include <algorithm>
#include <limits>
#include <utility>

#include "framework/core/buffers/Stream.h"

namespace Zorlo::IO {

class MemoryStream : public Stream {
public:
    bool CanRead() const final { return true; }
    bool CanSeek() const final { return true; }

    int64_t Length() const final { return std::ssize(m_content); }
    int64_t Position() const final { return static_cast<int64_t>(m_position); }
    void SetPosition(int64_t value) final;
    /// Throws IOError for a target before the start.
    int64_t Seek(int64_t offset, SeekOrigin origin) final;

    using Stream::Read;
    int32_t Read(std::span<uint8_t> destination) final {
        const ByteSpan delivered = Take(destination.size());
        std::copy(delivered.begin(), delivered.end(), destination.begin());
        return static_cast<int32_t>(delivered.size());
    }

    /// The bytes between the position and the end.
    int64_t Remaining() const { return std::max<int64_t>(Length() - Position(), 0); }

    /// Everything, whatever the position, without a copy. Valid until the next write.
    ByteSpan Content() const { return m_content; }

protected:
    static constexpr int64_t kMaxPosition = std::numeric_limits<int32_t>::max();

    MemoryStream() = default;
    explicit MemoryStream(ByteSpan content);
    MemoryStream(MemoryStream&& other) noexcept { *this = std::move(other); }
    MemoryStream& operator=(MemoryStream&& other) noexcept {
        m_content = std::exchange(other.m_content, {});
        m_position = std::exchange(other.m_position, 0);
        return *this;
    }

    /// Moves over the next `count` bytes, or as many as there are.
    ByteSpan Take(size_t count) {
        const ByteSpan rest = m_content.last(static_cast<size_t>(Remaining()));
        const ByteSpan taken = rest.first(std::min(count, rest.size()));
        m_position += taken.size();
        return taken;
    }

    ByteSpan m_content;
    size_t m_position = 0;

private:
    int64_t PositionOf(SeekOrigin origin) const;
};

}  // namespace Zorlo::IO
