/// Finds forbidden words in what players type, and masks them. The word list is one text whose words are
/// separated by "、" (U+3001). Built for short texts: a table per UTF-16 unit says at which places of a
/// word the unit occurs, which rejects most starting points and most lengths without a substring; only the
/// lengths that survive are looked up among the whole words.
///
/// Indexes and lengths count UTF-16 units. The UTF-8 forms convert once at their border.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/base/Bytes.h"

namespace Zorlo::UI {

class SensitiveWordsFilter {
public:
    /// The units that the tables cover, 0 to 65534. U+FFFF can neither start nor continue a word.
    static constexpr size_t kTableSize = 65535;
    /// The separator of the word list.
    static constexpr char16_t kSeparator = u'\u3001';
    /// Places 0 to 6 of a word have a bit each in the position table; place 7 and beyond share the last.
    static constexpr int32_t kLastPositionBit = 7;

    /// The list as UTF-8; malformed bytes become U+FFFD. Empty entries (two separators in a row, or one at
    /// an end) are not words.
    explicit SensitiveWordsFilter(ByteSpan bytes);

    bool HasBadWord(std::u16string_view text) const;
    bool HasBadWord(std::string_view text) const;

    /// Masks the first word found, and only that one: a one-unit word at the very start is removed, one
    /// further on becomes `replace`; a longer word becomes as many `replace` at each of its occurrences.
    /// True when the text changed.
    bool Replace(std::u16string& text, char16_t replace) const;
    bool Replace(std::string& text, char16_t replace) const;

    int32_t maxWordLength() const { return m_maxWordLength; }
    /// The largest int while there are no words.
    int32_t minWordLength() const { return m_minWordLength; }
    const std::vector<std::u16string>& badwords() const { return m_badwords; }

private:
    struct Found {
        size_t start = 0;
        size_t length = 0;
    };

    struct Hash {
        using is_transparent = void;
        size_t operator()(std::u16string_view units) const { return std::hash<std::u16string_view>()(units); }
    };

    /// The position bits of a unit; none for U+FFFF.
    uint8_t FastCheck(char16_t unit) const { return unit < kTableSize ? m_fastCheck[unit] : uint8_t{0}; }
    bool IsOneUnitWord(char16_t unit) const { return unit < kTableSize && m_charCheck[unit]; }
    void AddWord(std::u16string_view word);
    /// The first word in the text, with the shortest length at the first place that has one.
    bool FindFirst(std::u16string_view text, Found& found) const;

    std::unordered_set<std::u16string, Hash, std::equal_to<>> m_hash;
    std::array<uint8_t, kTableSize> m_fastCheck{};
    std::bitset<kTableSize> m_charCheck;
    int32_t m_maxWordLength = 0;
    int32_t m_minWordLength = std::numeric_limits<int32_t>::max();
    std::vector<std::u16string> m_badwords;
};

}  // namespace Zorlo::UI
