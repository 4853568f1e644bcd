/// The operators of conditions, and their keywords.
#pragma once

#include "engine/base/Enum.h"

namespace Zorlo {

ZORLO_ENUM(LScriptCompareDef, UNDEFINED = 0, EQUAL_TO = 1, NOT_EQUAL = 2, MORE_THAN = 3, LESS_THAN = 4,
           BIG_EQUAL = 5, LESS_EQUAL = 6, NOT = 7, OR = 8, AND = 9);

namespace LStmtUtils {

/// UNDEFINED for the empty text, and, with a line in the log, for an unknown one.
LScriptCompareDef ConvertToCompareDef(std::string_view keyword);
/// "undefined" for UNDEFINED, and, with a line in the log, for an unknown code.
std::string_view ConvertCompDefToString(LScriptCompareDef compareDef);

}  // namespace LStmtUtils

}  // namespace Zorlo
