/// Constants of the script language.
#pragma once

#include <cstdint>
#include <string_view>

/// How conditions are spelled in a script's source.
namespace Zorlo::LScriptCompareKeyword {

inline constexpr std::string_view EQUAL_TO = "==";
inline constexpr std::string_view NOT_EQUAL = "!=";
inline constexpr std::string_view MORE_THAN = ">";
inline constexpr std::string_view LESS_THAN = "<";
inline constexpr std::string_view BIG_EQUAL = ">=";
inline constexpr std::string_view LESS_EQUAL = "<=";
inline constexpr std::string_view NOT = "!";
inline constexpr std::string_view OR = "||";
inline constexpr std::string_view AND = "&&";

// NULL, TRUE and FALSE are macros in C headers.
inline constexpr std::string_view kNull = "null";
inline constexpr std::string_view kTrue = "true";
inline constexpr std::string_view kFalse = "false";

}  // namespace Zorlo::LScriptCompareKeyword

namespace Zorlo::LScriptTaskResume {

inline constexpr int32_t RESUME_CONTINUE = 1;
inline constexpr int32_t RESUME_FORCE_QUIT = 2;
inline constexpr int32_t RESUME_FORCE_END = 3;

}  // namespace Zorlo::LScriptTaskResume
