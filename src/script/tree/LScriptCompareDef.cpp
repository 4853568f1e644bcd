/*
 * Translates between the operators' keywords and their codes through one table, in which the index
 * is the code. The order of the table must therefore follow LScriptCompareDef: BIG_EQUAL stands at
 * index 5 and has code 5.
 */
#include "script/tree/LScriptCompareDef.h"

#include <algorithm>
#include <array>

#include "framework/core/log/XLog.h"
#include "script/LScriptKeywords.h"

namespace Zorlo::LStmtUtils {

namespace {

using namespace LScriptCompareKeyword;

/// By code.
constexpr auto kKeywords = std::to_array<std::string_view>(
    {"", EQUAL_TO, NOT_EQUAL, MORE_THAN, LESS_THAN, BIG_EQUAL, LESS_EQUAL, NOT, OR, AND});

// Stands for code 0 and for unknown codes alike; only the log tells them apart.
constexpr std::string_view kNoKeyword = "undefined";

}  // namespace

LScriptCompareDef ConvertToCompareDef(std::string_view keyword) {
    if (const auto found = std::ranges::find(kKeywords, keyword); found != kKeywords.end())
        return static_cast<LScriptCompareDef>(found - kKeywords.begin());
    XLog::LogError("ConvertToCompareDef error, unsupport keyword " + std::string(keyword));
    return LScriptCompareDef::UNDEFINED;
}

std::string_view ConvertCompDefToString(LScriptCompareDef compareDef) {
    // The cast makes a negative code huge, so one bound covers both ends. With ten entries, 9 is
    // the last code that passes.
    if (const auto code = static_cast<size_t>(compareDef); code < kKeywords.size())
        return code == 0 ? kNoKeyword : kKeywords[code];
    XLog::LogError("ConvertCompDefToString error, unsupport  " + EnumName(compareDef));
    return kNoKeyword;
}

}  // namespace Zorlo::LStmtUtils
