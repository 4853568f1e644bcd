#include "sdk/SignUrlUtil.h"

#include <array>
#include <cstdint>

#include "framework/core/text/Utf.h"

namespace Zorlo::SignUrlUtil {

namespace {

// The printable characters that the form escaping escapes all the same.
constexpr std::string_view kEscapedPrintable = "@&;:<>=?\"'/\\!#%+$,{}|^[]`";
constexpr std::string_view kHexDigits = "0123456789ABCDEF";

/// The UTF-8 bytes of one unit on its own: half of a surrogate pair is no character, and stands for U+FFFD.
std::string UnitAsUtf8(char16_t unit) {
    if (Utf::IsLeadSurrogate(unit) || Utf::IsTrailSurrogate(unit))
        unit = Utf::kReplacement;
    const auto value = static_cast<uint32_t>(unit);
    std::string bytes;
    if (value < 0x80) {
        bytes += static_cast<char>(value);
    } else if (value < 0x800) {
        bytes += static_cast<char>(0xC0 | (value >> 6));
        bytes += static_cast<char>(0x80 | (value & 0x3F));
    } else {
        bytes += static_cast<char>(0xE0 | (value >> 12));
        bytes += static_cast<char>(0x80 | ((value >> 6) & 0x3F));
        bytes += static_cast<char>(0x80 | (value & 0x3F));
    }
    return bytes;
}

void AppendEscaped(std::string& out, uint8_t byte) {
    if (byte == ' ') {
        out += '+';
    } else if (byte < 0x20 || byte > 0x7E ||
               kEscapedPrintable.find(static_cast<char>(byte)) != std::string_view::npos) {
        out += '%';
        out += kHexDigits[byte >> 4];
        out += kHexDigits[byte & 0xF];
    } else {
        out += static_cast<char>(byte);
    }
}

}  // namespace

std::string UrlEncodeForJava(std::string_view text) {
    std::string out;
    out.reserve(text.size() * 3);
    for (const char16_t unit : Utf::ToUtf16(text)) {
        for (const char byte : UnitAsUtf8(unit))
            AppendEscaped(out, static_cast<uint8_t>(byte));
    }
    return out;
}

}  // namespace Zorlo::SignUrlUtil
