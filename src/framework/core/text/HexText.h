/// Bytes as hexadecimal text, two digits each, and back.
#pragma once

#include <string>
#include <string_view>

#include "engine/base/Bytes.h"

namespace Zorlo::ConvertUtils {

/// Lower case.
std::string ToHexString(ByteSpan bytes);
/// Upper case.
std::string BinToHex(ByteSpan bytes);
/// Either case; a text of odd length is read as if it began with "0". Throws std::invalid_argument for
/// any other character.
Bytes HexToBin(std::string_view text);

/// Escapes every byte, letters and digits too: "a b" gives "%61%20%62".
std::string URLEncode(std::string_view text);

}  // namespace Zorlo::ConvertUtils
