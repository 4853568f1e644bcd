#include "framework/core/text/Characters.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <algorithm>
#include <charconv>
#include <memory>
#include <optional>
#include <stdexcept>

#include "engine/base/Bytes.h"
#include "framework/core/text/Utf.h"

namespace Zorlo {

namespace {

constexpr size_t kEscapeLength = std::string_view("\\u0000").size();

/// Tells whether a whole text belongs to a Unicode pattern.
class WholeTextPattern {
public:
    explicit WholeTextPattern(std::string_view pattern) {
        int error = 0;
        size_t errorOffset = 0;
        m_code.reset(pcre2_compile(AsBytes(pattern).data(), pattern.size(),
                                   PCRE2_UTF | PCRE2_ANCHORED | PCRE2_ENDANCHORED, &error, &errorOffset,
                                   nullptr));
        if (!m_code)
            throw std::invalid_argument("PCRE2 cannot compile " + std::string(pattern));
    }

    /// False for malformed text.
    bool Matches(std::string_view text) const {
        const std::unique_ptr<pcre2_match_data, void (*)(pcre2_match_data*)> match(
            pcre2_match_data_create(1, nullptr), &pcre2_match_data_free);
        return pcre2_match(m_code.get(), AsBytes(text).data(), text.size(), 0, 0, match.get(), nullptr) > 0;
    }

private:
    std::unique_ptr<pcre2_code, void (*)(pcre2_code*)> m_code{nullptr, &pcre2_code_free};
};

std::optional<char16_t> EscapedUnitAtStart(std::u16string_view text) {
    if (text.size() < kEscapeLength || !(text.starts_with(u"\\u") || text.starts_with(u"\\U")))
        return std::nullopt;
    const std::string digits = Utf::ToUtf8(text.substr(2, 4));
    const char* const end = digits.data() + digits.size();
    uint16_t unit = 0;
    if (std::from_chars(digits.data(), end, unit, 16).ptr != end)
        return std::nullopt;
    return unit;
}

}  // namespace

std::string XUtils::StringReverse(std::string_view str) {
    std::u16string units = Utf::ToUtf16(str);
    std::ranges::reverse(units);
    for (size_t i = 1; i < units.size(); ++i) {
        if (Utf::IsLeadSurrogate(units[i]))
            std::swap(units[i - 1], units[i]);
    }
    return Utf::ToUtf8(units);
}

bool XUtils::IsNumeric(std::string_view str) {
    static const WholeTextPattern kNumbers(R"(\p{N}++)");
    return kNumbers.Matches(str);
}

bool XUtils::IsNumber(std::string_view strNumber) {
    return strNumber.find_first_not_of("0123456789") == strNumber.npos;
}

std::string XExtensions::HexUnicode2String(std::string_view text) {
    // In UTF-16, so that two escapes can make one character.
    const std::u16string source = Utf::ToUtf16(text);
    std::u16string result;
    for (std::u16string_view rest = source; !rest.empty();) {
        const std::optional<char16_t> escaped = EscapedUnitAtStart(rest);
        result += escaped.value_or(rest.front());
        rest.remove_prefix(escaped ? kEscapeLength : 1);
    }
    return Utf::ToUtf8(result);
}

int32_t XExtensions::GetRealLength(std::string_view text) {
    int32_t length = 0;
    for (const char16_t unit : Utf::ToUtf16(text))
        length += ((unit & 0x00FF) != 0) + ((unit & 0xFF00) != 0);
    return length;
}

}  // namespace Zorlo
