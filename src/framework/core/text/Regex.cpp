#include "framework/core/text/Regex.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <stdexcept>

#include "engine/base/Bytes.h"

namespace Zorlo {

namespace {

void FreeCode(pcre2_code* code) { pcre2_code_free(code); }

using MatchData = std::unique_ptr<pcre2_match_data, void (*)(pcre2_match_data*)>;

bool IsUtfError(int result) { return result <= PCRE2_ERROR_UTF8_ERR1 && result >= PCRE2_ERROR_UTF8_ERR21; }

/// Walks the matches left to right; an empty match moves one byte on, so that the walk ends.
///
/// The code that tolerates malformed text checks the rest of the text on every call, which makes a walk
/// over many matches cost the square of the text. So a text is walked with the strict code when its first
/// call finds it well formed, and the later calls skip the check.
template <class OnMatch>
void EachMatch(const pcre2_code* strict, const pcre2_code* tolerant, std::string_view text, OnMatch onMatch) {
    const pcre2_code* code = strict ? strict : tolerant;
    const MatchData match(pcre2_match_data_create_from_pattern(code, nullptr), &pcre2_match_data_free);
    const auto* subject = reinterpret_cast<PCRE2_SPTR>(text.data());
    uint32_t options = 0;
    size_t start = 0;
    while (start <= text.size()) {
        int found = pcre2_match(code, subject, text.size(), start, options, match.get(), nullptr);
        if (code == strict && options == 0) {
            if (IsUtfError(found)) {
                code = tolerant;
                found = pcre2_match(code, subject, text.size(), start, 0, match.get(), nullptr);
            } else {
                options = PCRE2_NO_UTF_CHECK;
            }
        }
        if (found <= 0)
            return;
        const PCRE2_SIZE* offsets = pcre2_get_ovector_pointer(match.get());
        Regex::Groups groups;
        for (int i = 0; i < found; ++i) {
            if (offsets[2 * i] == PCRE2_UNSET)
                groups.emplace_back();
            else
                groups.push_back(text.substr(offsets[2 * i], offsets[2 * i + 1] - offsets[2 * i]));
        }
        groups.resize(pcre2_get_ovector_count(match.get()));
        const size_t begin = offsets[0];
        const size_t end = offsets[1];
        onMatch(begin, end, groups);
        start = end > begin ? end : end + 1;
        // Unchecked calls must start on a character.
        while (options != 0 && start < text.size() &&
               (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80)
            ++start;
    }
}

}  // namespace

Regex::Regex(std::string_view pattern, uint32_t options)
    : m_code(nullptr, &FreeCode), m_strictCode(nullptr, &FreeCode) {
    // A whole text that is malformed fails to match; elsewhere a malformed sequence only parts the matches.
    uint32_t flags = PCRE2_UTF;
    if (options & kWhole)
        flags |= PCRE2_ANCHORED | PCRE2_ENDANCHORED;
    else
        flags |= PCRE2_MATCH_INVALID_UTF;
    if (options & kUnicodeClasses)
        flags |= PCRE2_UCP;
    int error = 0;
    size_t errorOffset = 0;
    m_code.reset(pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(), flags, &error,
                               &errorOffset, nullptr));
    if (!m_code)
        throw std::invalid_argument("PCRE2 cannot compile " + std::string(pattern));
    if (flags & PCRE2_MATCH_INVALID_UTF) {
        m_strictCode.reset(pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(),
                                         flags & ~PCRE2_MATCH_INVALID_UTF, &error, &errorOffset, nullptr));
    }
}

Regex::~Regex() = default;
Regex::Regex(Regex&&) noexcept = default;
Regex& Regex::operator=(Regex&&) noexcept = default;

bool Regex::IsMatch(std::string_view text) const {
    const MatchData match(pcre2_match_data_create(1, nullptr), &pcre2_match_data_free);
    return pcre2_match(m_code.get(), reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), 0, 0,
                       match.get(), nullptr) > 0;
}

std::vector<Regex::Groups> Regex::Matches(std::string_view text) const {
    std::vector<Groups> all;
    EachMatch(m_strictCode.get(), m_code.get(), text,
              [&all](size_t, size_t, const Groups& groups) { all.push_back(groups); });
    return all;
}

std::string Regex::Replace(std::string_view text, const Delegate<std::string(const Groups&)>& replace) const {
    std::string result;
    size_t kept = 0;
    EachMatch(m_strictCode.get(), m_code.get(), text, [&](size_t begin, size_t end, const Groups& groups) {
        result.append(text.substr(kept, begin - kept));
        result += replace(groups);
        kept = end;
    });
    result.append(text.substr(kept));
    return result;
}

}  // namespace Zorlo
