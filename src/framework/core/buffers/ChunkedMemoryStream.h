/// A write-only stream for output of unknown size. It collects the bytes in a chain of growing chunks, so
/// that appending never moves what is already written.
#pragma once

#include <memory>
#include <vector>

#include "framework/core/buffers/Stream.h"

namespace Zorlo::IO {

class ChunkedMemoryStream final : public Stream {
public:
    static constexpr int64_t InitialChunkDefaultSize = 1024;
    /// Limits a chunk that is sized to one large write, not one that doubles its predecessor.
    static constexpr int64_t MaxChunkSize = 1024 * 1024;

    bool CanWrite() const override { return true; }

    int64_t Length() const override { return m_totalLength; }
    /// Only sizes the first chunk, and only before there is one; the length stays 0.
    void SetLength(int64_t value) override;
    /// The size of all chunks together.
    int64_t Capacity() const;

    void Write(ByteSpan source) override;
    /// A buffer that is too short fails at the chunk where it runs out; what went before stays written.
    void Write(ByteSpan buffer, int32_t offset, int32_t count) override;

    Bytes ToArray() const;

private:
    struct MemoryChunk {
        std::unique_ptr<uint8_t[]> buffer;
        int64_t size = 0;
        int64_t freeOffset = 0;
    };

    /// How many of the `count` bytes still to be written fit into the last chunk; starts one if it is full.
    int64_t MakeRoom(int64_t count);
    void AppendChunk(int64_t count);
    void FillLastChunk(ByteSpan piece);

    std::vector<MemoryChunk> m_chunks;
    int64_t m_totalLength = 0;
};

}  // namespace Zorlo::IO
