#include "script/source/Words.h"

#include <algorithm>

namespace Zorlo::LStmtUtils {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsWordCharacter(char c) {
    return IsDigit(c) || c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

bool IsIndex(std::string_view text) { return !text.empty() && std::ranges::all_of(text, IsDigit); }
bool IsWord(std::string_view text) { return !text.empty() && std::ranges::all_of(text, IsWordCharacter); }

}  // namespace Zorlo::LStmtUtils
