/// What built-ins use to read their arguments and to say where an error happened.
#pragma once

#include "script/values/LRVSpan.h"

namespace Zorlo {

class ILScript;
class ILScriptLco;

namespace LScriptUtils {

std::string GetScriptTrace(const ILScript& script, const ILScriptLco* lco, std::string_view argsDesc);

}  // namespace LScriptUtils

}  // namespace Zorlo
