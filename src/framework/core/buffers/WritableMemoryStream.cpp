#include "framework/core/buffers/WritableMemoryStream.h"

namespace Zorlo::IO {

WritableMemoryStream::WritableMemoryStream(std::span<uint8_t> storage)
    : MemoryStream(storage), m_storage(storage), m_isExpandable(false) {}

WritableMemoryStream::WritableMemoryStream(Bytes&& storage) : WritableMemoryStream(std::span(storage)) {
    m_owned = std::move(storage);
}

WritableMemoryStream& WritableMemoryStream::operator=(WritableMemoryStream&& other) noexcept {
    m_owned = std::exchange(other.m_owned, {});
    m_storage = std::exchange(other.m_storage, {});
    m_isExpandable = other.m_isExpandable;
    MemoryStream::operator=(std::move(other));
    return *this;
}

void WritableMemoryStream::SetLength(int64_t value) {
    if (value < 0 || value > kMaxPosition)
        throw std::out_of_range("value");
    const auto length = static_cast<size_t>(value);
    ExtendTo(length);
    m_content = m_content.first(length);
    m_position = std::min(m_position, length);
}

void WritableMemoryStream::GrowAndWrite(ByteSpan source) {
    // The source may be our own content, which growing moves.
    const Bytes copy(source.begin(), source.end());
    ExtendTo(m_position + copy.size());
    WritableMemoryStream::Write(copy);
}

void WritableMemoryStream::ExtendTo(size_t length) {
    constexpr size_t kFirstCapacity = 256;
    constexpr auto kMaxCapacity = static_cast<size_t>(kMaxPosition);
    const size_t oldLength = m_content.size();
    if (length <= oldLength)
        return;
    if (length > m_storage.size()) {
        if (!m_isExpandable)
            Refuse();
        if (length > kMaxCapacity)
            throw IOError("The stream is too long.");
        m_owned.resize(std::clamp(std::max(length, m_owned.size() * 2), kFirstCapacity, kMaxCapacity));
        m_storage = m_owned;
    }
    std::ranges::fill(m_storage.first(length).subspan(oldLength), 0);
    m_content = m_storage.first(length);
}

}  // namespace Zorlo::IO
