#include "framework/core/text/HexText.h"

#include <fmt/format.h>

#include <charconv>
#include <stdexcept>

namespace Zorlo::ConvertUtils {

namespace {

uint8_t ParseHexByte(std::string_view digits) {
    uint8_t value = 0;
    const char* const end = digits.data() + digits.size();
    if (std::from_chars(digits.data(), end, value, 16).ptr != end)
        throw std::invalid_argument(fmt::format("\"{}\" is not a hexadecimal byte", digits));
    return value;
}

}  // namespace

std::string ToHexString(ByteSpan bytes) { return fmt::format("{:02x}", fmt::join(bytes, "")); }

std::string BinToHex(ByteSpan bytes) { return fmt::format("{:02X}", fmt::join(bytes, "")); }

Bytes HexToBin(std::string_view text) {
    Bytes bytes;
    while (!text.empty()) {
        const size_t digits = text.size() % 2 == 0 ? 2 : 1;
        bytes.push_back(ParseHexByte(text.substr(0, digits)));
        text.remove_prefix(digits);
    }
    return bytes;
}

std::string URLEncode(std::string_view text) {
    return text.empty() ? "" : fmt::format("%{:02x}", fmt::join(AsBytes(text), "%"));
}

}  // namespace Zorlo::ConvertUtils
