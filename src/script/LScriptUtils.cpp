#include "script/LScriptUtils.h"

#include <fmt/core.h>

#include "script/ILScript.h"
#include "script/ILScriptLco.h"

namespace Zorlo::LScriptUtils {

std::string GetScriptTrace(const ILScript& script, const ILScriptLco* lco, std::string_view argsDesc) {
    return fmt::format(" scriptName:{}, scriptTag:{}, runtime:{}", script.GetScriptName(),
                       lco ? lco->GetTagName() : "", argsDesc);
}

}  // namespace Zorlo::LScriptUtils
