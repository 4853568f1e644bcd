/// Decoding and encoding into memory that the caller provides, all at once or piece by piece. Characters
/// are UTF-16 units. Malformed input becomes U+FFFD; too little room throws std::length_error.
#pragma once

#include <string>
#include <string_view>

#include "engine/base/Bytes.h"
#include "framework/core/text/Encoding.h"

namespace Zorlo::XStringHelpers {

/// Holds the start of a character whose other bytes have yet to come.
struct Decoder {
    Encoding encoding = Encoding::Utf8;
    std::string pending;
};

/// Holds the first half of a surrogate pair.
struct Encoder {
    Encoding encoding = Encoding::Utf8;
    std::u16string pending;
};

struct ConvertResult {
    int32_t bytesUsed = 0;
    int32_t charsUsed = 0;
    bool completed = false;  ///< False when the output filled up first.
};

std::string AsString(std::u16string_view chars);
std::string GetString(Encoding encoding, ByteSpan bytes);

int32_t GetCharCount(Encoding encoding, ByteSpan bytes);
/// What Convert would give with room enough; the decoder stays as it is.
int32_t GetCharCount(const Decoder& decoder, ByteSpan bytes, bool flush);

/// Both return how much they wrote.
int32_t GetChars(Encoding encoding, ByteSpan bytes, std::span<char16_t> chars);
int32_t GetBytes(Encoding encoding, std::u16string_view chars, std::span<uint8_t> bytes);

/// As many whole characters as fit, which has to be at least one. With `flush` no more input follows, so
/// an unfinished character is given up as malformed.
ConvertResult Convert(Decoder& decoder, ByteSpan bytes, std::span<char16_t> chars, bool flush);
ConvertResult Convert(Encoder& encoder, std::u16string_view chars, std::span<uint8_t> bytes, bool flush);

}  // namespace Zorlo::XStringHelpers
