/// The tests that tell apart the texts of a script's source.
#pragma once

#include <string_view>

namespace Zorlo::LStmtUtils {

/// One or more decimal digits: the key of a child statement.
bool IsIndex(std::string_view text);
/// One or more ASCII letters, digits and underscores: the name of a variable.
bool IsWord(std::string_view text);
/// Whether any character lies between U+4E00 and U+9FA5.
bool ContainsChinese(std::string_view text);

}  // namespace Zorlo::LStmtUtils
