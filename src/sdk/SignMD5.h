/// The digest of the order server's signature: MD5, written as 32 lower-case hexadecimal digits.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Zorlo {

namespace IO {
class Stream;
}

namespace SignMD5 {

inline constexpr int32_t kDefaultBufferSize = 65536;

/// Of the text's UTF-8 bytes, with no byte-order mark.
std::string MD5(std::string_view text);
/// Of the stream's bytes from its position to its end, read `bufferSize` bytes at a time. Throws
/// std::out_of_range for a size below 1.
std::string CalculateMD5(IO::Stream& stream, int32_t bufferSize = kDefaultBufferSize);

}  // namespace SignMD5

}  // namespace Zorlo
