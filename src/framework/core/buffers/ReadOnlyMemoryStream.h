/// A seekable stream over bytes that it never changes or copies.
#pragma once

#include "framework/core/buffers/MemoryStream.h"

namespace Zorlo::IO {

class ReadOnlyMemoryStream : public MemoryStream {
public:
    /// Borrows: the bytes have to outlive the stream.
    explicit ReadOnlyMemoryStream(ByteSpan content) : MemoryStream(content) {}
    /// Takes the bytes over.
    explicit ReadOnlyMemoryStream(Bytes&& content) : MemoryStream(content), m_owned(std::move(content)) {}

private:
    Bytes m_owned;
};

}  // namespace Zorlo::IO
