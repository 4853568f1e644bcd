/// Texts, bytes and files through Base64 and gzip. Bad input and file errors throw.
#pragma once

#include <string>
#include <string_view>

#include "engine/base/Bytes.h"

namespace Zorlo::XUtils {

/// Base64, padded and without line breaks.
std::string Encode(std::string_view message);
std::string Decode(std::string_view message);

/// Base64 of a gzip stream.
std::string Compress(std::string_view source);
std::string Decompress(std::string_view source);

Bytes ZipCompressBytes(ByteSpan arrBytes);
Bytes ZipDecompressBytes(ByteSpan arrBytes);

void CompressFile(const std::string& infile, const std::string& outfile);
std::string DecompressFile(const std::string& infile);

}  // namespace Zorlo::XUtils
