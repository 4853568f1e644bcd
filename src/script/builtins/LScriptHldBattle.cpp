#include "script/builtins/LScriptHldBattle.h"

namespace Zorlo::LScriptHldBattle {}  // namespace Zorlo::LScriptHldBattle
