/*
 * Asks the interpreted KillInstance, entry 3 of the method list; an empty answer counts as false.
 */
#include "hotfix/adaptors/ILogoutAdaptor.h"

#include "framework/core/events/Unbox.h"

namespace Zorlo {

bool ILogoutAdaptor::Adaptor::KillInstance() {
    const std::any answer = Invoke(3);
    return answer.has_value() && Unbox<bool>(answer);
}

}  // namespace Zorlo
