/// The encoding of the game's own files and records, on top of a memory stream: little-endian values one
/// after another, without tags or padding. Stored files and peers depend on every bit of it.
///
/// A read past the end gives zeros for the missing bytes. A loader that must not accept a cut file asks
/// HasOverrun, and holds the counts that it reads against Remaining.
#pragma once

#include <bit>
#include <cstring>
#include <string>
#include <string_view>

#include "framework/core/buffers/ReadOnlyMemoryStream.h"
#include "framework/core/buffers/WritableMemoryStream.h"

namespace Zorlo {

static_assert(std::endian::native == std::endian::little, "Values are copied as they lie in memory");

template <class Base>
class BinaryStream : public Base {
public:
    /// How far a count may pass the end. Beyond that the padding would let four bytes claim gigabytes.
    static constexpr int64_t kMaxPadding = 64 * 1024;

    using Base::Base;

    /// Whether any of the reads below has ever asked for more than there was.
    bool HasOverrun() const { return m_hasOverrun; }

    bool ReadBoolean() { return ReadByte() != 0; }
    /// 0 at the end, where a plain stream gives -1.
    uint8_t ReadByte() { return ReadValue<uint8_t>(); }
    uint8_t ReadUnsignedByte() { return ReadByte(); }
    int16_t ReadShort() { return ReadValue<int16_t>(); }
    uint16_t ReadUnsignedShort() { return ReadValue<uint16_t>(); }
    int32_t ReadInt() { return ReadValue<int32_t>(); }
    uint32_t ReadUnsignedInt32() { return ReadValue<uint32_t>(); }
    int64_t ReadInt64() { return ReadValue<int64_t>(); }
    uint64_t ReadUnsignedInt64() { return ReadValue<uint64_t>(); }
    float ReadFloat() { return ReadValue<float>(); }
    double ReadDouble() { return ReadValue<double>(); }

    /// What is missing at the end is left as it was.
    void ReadBytes(std::span<uint8_t> bytes, int32_t offset, int32_t length);

    // These throw std::length_error for a count that is negative or passes the end by more than kMaxPadding.
    // Malformed UTF-8 becomes U+FFFD.

    Bytes ReadBytes(int32_t size);
    std::vector<int32_t> ReadInts(int32_t size);
    std::string ReadUTFBytes(int32_t length);
    /// A byte count, then the text.
    std::string ReadString() { return ReadUTFBytes(ReadInt()); }
    /// A field of fixed size, without the zeros at its ends.
    std::string ReadString(int32_t size);

    using Base::Write;
    void Write(bool value) { WriteValue<uint8_t>(value ? 1 : 0); }
    void Write(uint8_t value) { WriteValue(value); }
    void Write(int16_t value) { WriteValue(value); }
    void Write(uint16_t value) { WriteValue(value); }
    void Write(int32_t value) { WriteValue(value); }
    void Write(uint32_t value) { WriteValue(value); }
    void Write(int64_t value) { WriteValue(value); }
    void Write(float value) { WriteValue(value); }
    void Write(double value) { WriteValue(value); }
    /// Like bytes, without a count.
    void Write(std::span<const int32_t> values) { WriteMemory(values.data(), values.size_bytes()); }

    /// A byte count, then the text.
    void Write(std::string_view value);
    /// Keeps a literal from being taken for a bool. Null is the empty text.
    void Write(const char* value) { Write(std::string_view(value ? value : "")); }
    /// Exactly `size` bytes, padded with zeros. A longer text is cut, and logged.
    void Write(std::string_view value, int32_t size);

private:
    template <class Value>
    Value ReadValue() {
        Value value;
        if (this->m_position + sizeof(Value) > this->m_content.size()) [[unlikely]]
            return ReadCutValue<Value>();
        std::memcpy(&value, this->m_content.data() + this->m_position, sizeof(Value));
        this->m_position += sizeof(Value);
        return value;
    }

    template <class Value>
    [[gnu::cold, gnu::noinline]] Value ReadCutValue() {
        Value value{};
        ReadMemory(&value, sizeof(Value));
        return value;
    }

    template <class Value>
    void WriteValue(Value value) {
        WriteMemory(&value, sizeof(Value));
    }

    void WriteMemory(const void* source, size_t size) {
        Base::Write(ByteSpan(static_cast<const uint8_t*>(source), size));
    }

    void ReadMemory(void* destination, size_t size);
    template <class Array>
    Array ReadArray(int32_t count);

    bool m_hasOverrun = false;
};

}  // namespace Zorlo
