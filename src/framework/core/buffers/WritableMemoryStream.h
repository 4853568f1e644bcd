/// A seekable stream whose reads and writes share one position. A write replaces what is there and extends
/// the length when it runs past it; a gap that a seek left behind reads as zeros.
#pragma once

#include <cstring>

#include "framework/core/buffers/MemoryStream.h"

namespace Zorlo::IO {

class WritableMemoryStream : public MemoryStream {
public:
    /// Empty, and grows as it needs to.
    WritableMemoryStream() = default;
    /// Works in place on bytes that have to outlive the stream, and refuses to grow beyond them.
    explicit WritableMemoryStream(std::span<uint8_t> storage);
    /// The same, but takes the bytes over.
    explicit WritableMemoryStream(Bytes&& storage);

    WritableMemoryStream(WritableMemoryStream&& other) noexcept { *this = std::move(other); }
    WritableMemoryStream& operator=(WritableMemoryStream&& other) noexcept;

    bool CanWrite() const final { return true; }

    /// Keeps the storage, so a writer that is emptied and used again allocates nothing.
    void SetLength(int64_t value) final;

    using Stream::Write;
    void Write(ByteSpan source) override {
        if (source.empty())
            return;
        // Read once: for all the compiler knows, storing a byte changes any member.
        const size_t start = m_position;
        const size_t end = start + source.size();
        const size_t length = m_content.size();
        if (start > length || end > m_storage.size()) [[unlikely]]
            return GrowAndWrite(source);
        uint8_t* const data = m_storage.data();
        std::memmove(data + start, source.data(), source.size());
        m_position = end;
        m_content = {data, std::max(length, end)};
    }

private:
    void GrowAndWrite(ByteSpan source);
    /// Lengthens the content with zeros.
    void ExtendTo(size_t length);

    Bytes m_owned;
    std::span<uint8_t> m_storage;  ///< The content, and after it the room to grow.
    bool m_isExpandable = true;
};

}  // namespace Zorlo::IO
