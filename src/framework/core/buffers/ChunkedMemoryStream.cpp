/*
 * Both writes loop over the same two steps: MakeRoom says how much fits into the last chunk,
 * adding one if needed, and FillLastChunk copies that much. Only the last chunk is ever filled, so
 * the chunks in order are the output.
 */
#include "framework/core/buffers/ChunkedMemoryStream.h"

#include <algorithm>

namespace Zorlo::IO {

void ChunkedMemoryStream::SetLength(int64_t value) {
    // A chunk that is still empty counts too, so a second call is refused even if nothing was
    // written.
    if (!m_chunks.empty())
        Refuse();
    AppendChunk(value);
}

int64_t ChunkedMemoryStream::Capacity() const {
    int64_t capacity = 0;
    for (const MemoryChunk& chunk : m_chunks)
        capacity += chunk.size;
    return capacity;
}

void ChunkedMemoryStream::Write(ByteSpan source) {
    while (!source.empty()) {
        const auto size = static_cast<size_t>(MakeRoom(std::ssize(source)));
        FillLastChunk(source.first(size));
        source = source.subspan(size);
    }
}

void ChunkedMemoryStream::Write(ByteSpan buffer, int32_t offset, int32_t count) {
    while (count > 0) {
        const auto size = static_cast<int32_t>(MakeRoom(count));
        FillLastChunk(CheckedRange(buffer, offset, size));
        offset += size;
        count -= size;
    }
}

Bytes ChunkedMemoryStream::ToArray() const {
    Bytes all;
    all.reserve(static_cast<size_t>(m_totalLength));
    for (const MemoryChunk& chunk : m_chunks)
        all.insert(all.end(), chunk.buffer.get(), chunk.buffer.get() + chunk.freeOffset);
    return all;
}

int64_t ChunkedMemoryStream::MakeRoom(int64_t count) {
    // An empty write never gets here and so creates no chunk. For a positive count the result is
    // at least 1, which ends the callers' loops.
    if (m_chunks.empty() || m_chunks.back().freeOffset == m_chunks.back().size)
        AppendChunk(count);
    return std::min(count, m_chunks.back().size - m_chunks.back().freeOffset);
}

void ChunkedMemoryStream::AppendChunk(int64_t count) {
    // Writing 3 MiB to a new stream makes a first chunk of 1 MiB, then one of 2 MiB by doubling,
    // which takes the rest.
    int64_t size = m_chunks.empty() ? InitialChunkDefaultSize : m_chunks.back().size * 2;
    if (size < count)
        size = std::min(count, MaxChunkSize);
    m_chunks.push_back({std::make_unique_for_overwrite<uint8_t[]>(static_cast<size_t>(size)), size});
}

// The piece must fit: nothing is checked here, so MakeRoom has to come first.
void ChunkedMemoryStream::FillLastChunk(ByteSpan piece) {
    MemoryChunk& chunk = m_chunks.back();
    std::ranges::copy(piece, chunk.buffer.get() + chunk.freeOffset);
    chunk.freeOffset += std::ssize(piece);
    m_totalLength += std::ssize(piece);
}

}  // namespace Zorlo::IO
