/*
 * The constructor splits the list and AddWord spreads each word over the lookup tables, after
 * which the filter no longer changes. FindFirst walks the text with those tables and backs both
 * HasBadWord and Replace. Replace then searches for the found word again to mask its repeats.
 */
#include "ui/SensitiveWordsFilter.h"

#include <algorithm>

#include "framework/core/text/Utf.h"

namespace Zorlo::UI {

SensitiveWordsFilter::SensitiveWordsFilter(ByteSpan bytes) {
    const std::u16string list = Utf::ToUtf16(AsText(bytes));
    size_t start = 0;
    while (start <= list.size()) {
        // Without a further separator find gives npos, which min turns into the end of the list;
        // start then passes the size and the loop ends. A trailing separator still yields one
        // empty entry.
        const size_t end = std::min(list.find(kSeparator, start), list.size());
        m_badwords.emplace_back(list, start, end - start);
        start = end + 1;
    }
    for (const std::u16string& word : m_badwords) {
        // An empty entry would make the shortest length 0 and so switch off every one-unit word.
        if (!word.empty())
            AddWord(word);
    }
}

void SensitiveWordsFilter::AddWord(std::u16string_view word) {
    const auto length = static_cast<int32_t>(word.size());
    m_maxWordLength = std::max(m_maxWordLength, length);
    m_minWordLength = std::min(m_minWordLength, length);
    for (size_t i = 0; i < word.size(); ++i) {
        if (word[i] >= kTableSize)
            continue;
        // In a ten-unit word, places 7, 8 and 9 all set bit 7, so the table can let a wrong unit
        // pass there; the whole-word lookup settles it.
        const auto bit = static_cast<int32_t>(std::min<size_t>(i, kLastPositionBit));
        m_fastCheck[word[i]] |= static_cast<uint8_t>(1u << bit);
    }
    // One-unit words live only in m_charCheck and longer ones only in m_hash, so FindFirst has to
    // ask both.
    if (length == 1) {
        if (word[0] < kTableSize)
            m_charCheck.set(word[0]);
    } else {
        m_hash.emplace(word);
    }
}

// With the single word "abc" and the text "xabc", x lacks bit 0 and is skipped. From s = 1, b
// passes at j = 1 but length 2 is below the minimum; c passes at j = 2 and length 3 is found in
// the hash.
bool SensitiveWordsFilter::FindFirst(std::u16string_view text, Found& found) const {
    const size_t size = text.size();
    size_t s = 0;
    while (s < size) {
        // The scan stops on the last unit even when it cannot start a word.
        while ((FastCheck(text[s]) & 1u) == 0 && s < size - 1)
            ++s;
        const size_t next = s + 1;
        if (m_minWordLength == 1 && IsOneUnitWord(text[s])) {
            found = {s, 1};
            return true;
        }
        // j is the offset of the last unit tried, so the limit keeps s + j inside the text.
        const size_t longest = std::min(static_cast<size_t>(m_maxWordLength), size - s - 1);
        for (size_t j = 1; j <= longest; ++j) {
            const auto bit = static_cast<int32_t>(std::min<size_t>(j, kLastPositionBit));
            // If no word has this unit at place j, no longer candidate from s can match either.
            if ((FastCheck(text[s + j]) & (1u << bit)) == 0)
                break;
            const size_t length = j + 1;
            if (length >= static_cast<size_t>(m_minWordLength) && m_hash.contains(text.substr(s, length))) {
                found = {s, length};
                return true;
            }
        }
        s = next;
    }
    return false;
}

bool SensitiveWordsFilter::HasBadWord(std::u16string_view text) const {
    Found found;
    return FindFirst(text, found);
}

bool SensitiveWordsFilter::HasBadWord(std::string_view text) const { return HasBadWord(Utf::ToUtf16(text)); }

bool SensitiveWordsFilter::Replace(std::u16string& text, char16_t replace) const {
    Found found;
    if (!FindFirst(text, found))
        return false;
    if (found.length == 1) {
        // A word at the very start is taken out rather than masked.
        if (found.start == 0)
            text.erase(0, 1);
        else
            text[found.start] = replace;
        return true;
    }
    const std::u16string word = text.substr(found.start, found.length);
    const std::u16string mask(word.size(), replace);
    std::u16string masked;
    masked.reserve(text.size());
    size_t from = 0;
    // The search resumes behind each match, so occurrences never overlap: masking "aa" in "aaa"
    // with * gives "**a".
    for (size_t at = text.find(word); at != std::u16string::npos; at = text.find(word, from)) {
        masked.append(text, from, at - from).append(mask);
        from = at + word.size();
    }
    masked.append(text, from);
    text = std::move(masked);
    return true;
}

bool SensitiveWordsFilter::Replace(std::string& text, char16_t replace) const {
    // The text is written back only after a hit; otherwise the caller's bytes stay exactly as they
    // were.
    std::u16string units = Utf::ToUtf16(text);
    if (!Replace(units, replace))
        return false;
    text = Utf::ToUtf8(units);
    return true;
}

}  // namespace Zorlo::UI
