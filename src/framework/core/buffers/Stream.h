/// The contract of a stream of bytes. An operation that a stream does not support throws
/// NotImplementedError; a bad argument throws std::out_of_range, whose message is the argument's name.
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>

#include "engine/base/Bytes.h"
#include "engine/base/Enum.h"

namespace Zorlo::IO {

ZORLO_ENUM(SeekOrigin, Begin, Current, End);

struct IOError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// The `count` bytes of `buffer` from `offset` on.
template <class Byte>
std::span<Byte> CheckedRange(std::span<Byte> buffer, int32_t offset, int32_t count) {
    if (offset < 0)
        throw std::out_of_range("offset");
    if (count < 0 || count > std::ssize(buffer) - offset)
        throw std::out_of_range("count");
    return buffer.subspan(static_cast<size_t>(offset), static_cast<size_t>(count));
}

class Stream {
public:
    virtual ~Stream() = default;

    virtual bool CanRead() const { return false; }
    virtual bool CanSeek() const { return false; }
    virtual bool CanWrite() const { return false; }

    virtual int64_t Length() const = 0;
    virtual void SetLength(int64_t /*value*/) { Refuse(); }

    virtual int64_t Position() const { Refuse(); }
    virtual void SetPosition(int64_t /*value*/) { Refuse(); }
    /// Returns the new position.
    virtual int64_t Seek(int64_t /*offset*/, SeekOrigin /*origin*/) { Refuse(); }

    /// Returns how many bytes there were; the rest of the destination is left as it is.
    virtual int32_t Read(std::span<uint8_t> /*destination*/) { Refuse(); }
    int32_t Read(std::span<uint8_t> buffer, int32_t offset, int32_t count) {
        return Read(CheckedRange(buffer, offset, count));
    }
    /// -1 at the end.
    int32_t ReadByte() {
        uint8_t byte = 0;
        return Read({&byte, 1}) == 0 ? -1 : byte;
    }

    virtual void Write(ByteSpan /*source*/) { Refuse(); }
    virtual void Write(ByteSpan buffer, int32_t offset, int32_t count) {
        Write(CheckedRange(buffer, offset, count));
    }
    void WriteByte(uint8_t byte) { Write({&byte, 1}); }

    /// A stream over memory holds nothing back.
    virtual void Flush() {}

protected:
    Stream() = default;
    Stream(Stream&&) = default;
    Stream& operator=(Stream&&) = default;

    [[noreturn]] static void Refuse();
};

}  // namespace Zorlo::IO
