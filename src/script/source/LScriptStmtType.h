/// The "type" of each kind of statement in a script's source. Tags and branches are known by their place.
#pragma once

#include <string_view>

namespace Zorlo::LScriptStmtType {

inline constexpr std::string_view SCRIPT_TYPE_KV = "kv";
inline constexpr std::string_view SCRIPT_TYPE_TUPLE = "tuple";
inline constexpr std::string_view SCRIPT_TYPE_VARDEF = "vardef";
inline constexpr std::string_view SCRIPT_TYPE_FUCNTION = "function";
inline constexpr std::string_view SCRIPT_TYPE_FOR = "for";
inline constexpr std::string_view SCRIPT_TYPE_CONDITION = "condition";
inline constexpr std::string_view SCRIPT_TYPE_CONDITION_COMBINE = "cond_combine";
inline constexpr std::string_view SCRIPT_TYPE_CONDITION_ITEM = "cond_item";

}  // namespace Zorlo::LScriptStmtType
