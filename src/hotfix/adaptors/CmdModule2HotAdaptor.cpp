/*
 * Asks the interpreted KillInstance, answering true when none ran and false when it returned
 * nothing.
 */
#include "hotfix/adaptors/CmdModule2HotAdaptor.h"

#include "framework/core/events/Unbox.h"

namespace Zorlo {

bool CmdModule2HotAdaptor::Adaptor::KillInstance() {
    std::any answer;
    if (!Forward(2, answer))
        return true;
    return answer.has_value() && Unbox<bool>(answer);
}

}  // namespace Zorlo
