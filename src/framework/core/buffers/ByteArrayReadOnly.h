/// Reads the game's binary records. Every write throws NotImplementedError.
#pragma once

#include "framework/core/buffers/BinaryStream.h"

namespace Zorlo {

class ByteArrayReadOnly final : public BinaryStream<IO::ReadOnlyMemoryStream> {
public:
    /// Borrows a span or a named array, and takes over a temporary one.
    using BinaryStream::BinaryStream;
    /// Over a copy of a message's bytes field.
    explicit ByteArrayReadOnly(std::string_view byteString) : BinaryStream(Zorlo::ToBytes(byteString)) {}

    /// Reads the rest, padded with zeros to the length of the whole. The padding is no overrun.
    Bytes ToBytes() {
        Bytes bytes(m_content.size());
        Read(bytes);
        return bytes;
    }
};

}  // namespace Zorlo
