/// The flags with which a built-in is registered.
#pragma once

#include "engine/base/Enum.h"

namespace Zorlo {

/// `baseFunc` marks the language's own built-ins and has no effect. LScriptHandlerDef explains the others.
ZORLO_ENUM(LFuncAttr, none = 0, baseFunc = 1, deathAvailable = 2, taskWait = 4, sameFuncName = 8);

}  // namespace Zorlo
