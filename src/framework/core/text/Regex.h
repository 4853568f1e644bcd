/// Regular expressions on UTF-8 text, through PCRE2, which keeps to the heap however long the text is.
/// A malformed sequence in the text matches nothing, so nothing here fails on input.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Delegate.h"

struct pcre2_real_code_8;

namespace Zorlo {

class Regex {
public:
    enum Options : uint32_t {
        kNone = 0,
        /// The pattern has to match the whole text.
        kWhole = 1,
        /// \w, \d and the like take in every script, not only ASCII.
        kUnicodeClasses = 2,
    };

    /// One match: the whole of it first, then each group; a group that took no part is empty.
    using Groups = std::vector<std::string_view>;

    /// Throws std::invalid_argument for a pattern that does not compile.
    explicit Regex(std::string_view pattern, uint32_t options = kNone);
    ~Regex();
    Regex(Regex&&) noexcept;
    Regex& operator=(Regex&&) noexcept;

    bool IsMatch(std::string_view text) const;
    /// The matches from left to right, none overlapping.
    std::vector<Groups> Matches(std::string_view text) const;
    /// Each match replaced by what `replace` makes of it; the text between matches stays.
    std::string Replace(std::string_view text, const Delegate<std::string(const Groups&)>& replace) const;

private:
    std::unique_ptr<pcre2_real_code_8, void (*)(pcre2_real_code_8*)> m_code;
    /// The same pattern for well-formed text, which is checked once rather than at every match.
    std::unique_ptr<pcre2_real_code_8, void (*)(pcre2_real_code_8*)> m_strictCode;
};

}  // namespace Zorlo
