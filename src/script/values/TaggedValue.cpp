/*
 * Forwards the value getters' complaints to XLog, which keeps that include out of the template
 * header.
 */
#include "script/values/TaggedValue.h"

#include "framework/core/log/XLog.h"

namespace Zorlo {

void Detail::LogValueError(std::string_view message) { XLog::LogError(message); }

}  // namespace Zorlo
