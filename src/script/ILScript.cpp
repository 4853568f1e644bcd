/*
 * Adapts an argument array to the span overload, which the concrete script class implements.
 */
#include "script/ILScript.h"

#include "script/values/LRVRun.h"

namespace Zorlo {

LScriptExecRc ILScript::StartTaskTag(std::string_view tag, const LROArray& tagArgs, bool bForce) {
    LRVRun args(tagArgs);
    return StartTaskTag(tag, args.span(), bForce);
}

}  // namespace Zorlo
