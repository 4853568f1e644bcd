/*
 * Sorts texts by their characters: the first two tests go over the bytes and accept ASCII only,
 * the third over UTF-16 units.
 */
#include "script/source/Words.h"

#include <algorithm>

#include "framework/core/text/Utf.h"

namespace Zorlo::LStmtUtils {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsWordCharacter(char c) {
    return IsDigit(c) || c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

// all_of holds for an empty range, so emptiness is tested apart: "07" passes, "" and "-1" do not.
bool IsIndex(std::string_view text) { return !text.empty() && std::ranges::all_of(text, IsDigit); }
bool IsWord(std::string_view text) { return !text.empty() && std::ranges::all_of(text, IsWordCharacter); }

bool ContainsChinese(std::string_view text) {
    // A character beyond U+FFFF becomes two surrogates, all of which lie above 0x9FA5, so it never
    // counts.
    return std::ranges::any_of(Utf::ToUtf16(text),
                               [](char16_t unit) { return unit >= 0x4E00 && unit <= 0x9FA5; });
}

}  // namespace Zorlo::LStmtUtils
