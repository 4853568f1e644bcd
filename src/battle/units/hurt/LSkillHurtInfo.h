/// The base of the records of what a skill did to one target.
#pragma once

#include "script/values/ScriptReferent.h"

namespace Zorlo {

class LSkillHurtInfo : public ScriptReferent {};

}  // namespace Zorlo
