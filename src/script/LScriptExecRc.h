/// How a statement, a built-in or a tag came out.
#pragma once

#include "engine/base/Enum.h"

namespace Zorlo {

/// UNKNOW means that nothing was reported, which ends the tag like ERR. RUN comes with a wait handle. EXIT
/// ends the tag without an error. BREAK and CONTINUE act on the enclosing loop.
ZORLO_ENUM(LScriptExecRc, EXECUTE_RESULT_UNKNOW = 0, EXECUTE_RESULT_FINISH = 1, EXECUTE_RESULT_RUN = 2,
           EXECUTE_RESULT_ERR = 3, EXECUTE_RESULT_EXIT = 4, EXECUTE_RESULT_BREAK = 5,
           EXECUTE_RESULT_CONTINUE = 6);

}  // namespace Zorlo
