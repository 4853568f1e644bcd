/// Whole compressed streams, at the default level. Any thread may call these.
#pragma once

#include <cstdint>

#include "engine/base/Bytes.h"

namespace Zorlo::Zlib {

/// What surrounds the compressed data.
enum class Format {
    Zlib,  ///< RFC 1950: manifests and the map's cell file.
    Gzip,  ///< RFC 1952.
};

Bytes Deflate(ByteSpan content, Format format = Format::Zlib);

/// Throws std::runtime_error for a stream that is damaged, cut short or of the other format, and
/// std::length_error, before it takes more memory, for one whose content is longer than `maxSize` bytes.
/// Bytes after its end are ignored, unless they begin another gzip member.
Bytes Inflate(ByteSpan stream, Format format = Format::Zlib, size_t maxSize = SIZE_MAX);

}  // namespace Zorlo::Zlib
