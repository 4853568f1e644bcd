/// Writes, and reads back, the game's binary records.
#pragma once

#include "framework/core/buffers/BinaryStream.h"

namespace Zorlo {

class ByteArray final : public BinaryStream<IO::WritableMemoryStream> {
public:
    /// Empty and growing; or of fixed size, over bytes that it borrows or takes over.
    using BinaryStream::BinaryStream;
    /// Of fixed size, over a copy of a message's bytes field.
    explicit ByteArray(std::string_view byteString) : BinaryStream(Zorlo::ToBytes(byteString)) {}

    /// Everything, whatever the position.
    Bytes ToBytes() const { return {m_content.begin(), m_content.end()}; }
};

}  // namespace Zorlo
