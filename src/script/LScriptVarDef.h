/// The variables that a script finds already set.
#pragma once

#include <string_view>

namespace Zorlo::LScriptVarDef {

inline constexpr std::string_view SELF = "self";
inline constexpr std::string_view BATTLEFIELD = "__battlefield";

// In a tutorial trigger's script.
inline constexpr std::string_view TRIGGER_ID = "__trigger_id";
inline constexpr std::string_view TRIGGER_STEP = "__step_num";

// In a skill's script: the lengths of its phases, in milliseconds.
inline constexpr std::string_view SKILL_PRE_TIME = "__skill_pre_time";
inline constexpr std::string_view SKILL_MID_TIME = "__skill_mid_time";
inline constexpr std::string_view SKILL_AFT_TIME = "__skill_aft_time";
inline constexpr std::string_view SKILL_MOV_TIME = "__skill_mov_time";

}  // namespace Zorlo::LScriptVarDef
