/*
 * Holds the sized reads and the text writes of the record encoding. Counted reads go through
 * ReadArray, which checks the count before it allocates, and then ReadMemory, which copies what is
 * there and notes a shortfall. Text is repaired when it is read, not when it is written.
 */
#include "framework/core/buffers/BinaryStream.h"

#include <fmt/core.h>

#include "engine/platform/Log.h"
#include "framework/core/log/XLog.h"
#include "framework/core/text/Strings.h"
#include "framework/core/text/Utf.h"

namespace Zorlo {

template <class Base>
void BinaryStream<Base>::ReadMemory(void* destination, size_t size) {
    // Nothing here clears the flag again, so a loader can ask once, after its last read.
    const int32_t delivered = this->Read(std::span(static_cast<uint8_t*>(destination), size));
    m_hasOverrun |= static_cast<size_t>(delivered) < size;
}

template <class Base>
template <class Array>
Array BinaryStream<Base>::ReadArray(int32_t count) {
    // Multiplied in 64 bits: a count of 2^30 ints makes 2^32 bytes, which 32 bits cannot hold.
    const int64_t size = count * int64_t{sizeof(typename Array::value_type)};
    if (count < 0 || size > this->Remaining() + kMaxPadding)
        throw std::length_error(
            fmt::format("Impossible count {} with {} bytes left", count, this->Remaining()));
    Array items(static_cast<size_t>(count), 0);
    ReadMemory(items.data(), static_cast<size_t>(size));
    return items;
}

template <class Base>
void BinaryStream<Base>::ReadBytes(std::span<uint8_t> bytes, int32_t offset, int32_t length) {
    const std::span<uint8_t> destination = IO::CheckedRange(bytes, offset, length);
    ReadMemory(destination.data(), destination.size());
}

template <class Base>
Bytes BinaryStream<Base>::ReadBytes(int32_t size) {
    return ReadArray<Bytes>(size);
}

template <class Base>
std::vector<int32_t> BinaryStream<Base>::ReadInts(int32_t size) {
    return ReadArray<std::vector<int32_t>>(size);
}

template <class Base>
std::string BinaryStream<Base>::ReadUTFBytes(int32_t length) {
    // A text that is wholly there is repaired straight from the stream's memory. Any other length
    // goes to ReadArray, which throws or pads with zeros and marks the overrun.
    if (length >= 0 && length <= this->Remaining())
        return Utf::Repair(AsText(this->Take(static_cast<size_t>(length))));
    return Utf::Repair(ReadArray<std::string>(length));
}

template <class Base>
std::string BinaryStream<Base>::ReadString(int32_t size) {
    return std::string(Strings::Trim(ReadUTFBytes(size), '\0'));
}

template <class Base>
void BinaryStream<Base>::Write(std::string_view value) {
    Write(static_cast<int32_t>(value.size()));
    Base::Write(AsBytes(value));
}

template <class Base>
void BinaryStream<Base>::Write(std::string_view value, int32_t size) {
    if (size < 0)
        throw std::out_of_range("size");
    if (std::ssize(value) > size) {
        XLog::LogError(fmt::format("ByteArray Write string length>size, length:{},size:{},{}", this->Length(),
                                   size, Engine::Log::CallStack()));
    }
    std::string field(value);
    // Cuts or pads by bytes, so a cut can split a multi-byte character.
    field.resize(static_cast<size_t>(size), '\0');
    Base::Write(AsBytes(field));
}

// The member bodies are visible only in this file, so a further base needs its own line here to
// link.
template class BinaryStream<IO::ReadOnlyMemoryStream>;
template class BinaryStream<IO::WritableMemoryStream>;

}  // namespace Zorlo
