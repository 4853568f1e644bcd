/*
 * Steps an interpreted task through Forward, whose numbers are places in Methods(): 2 is MoveNext,
 * 0 is Current.
 */
#include "hotfix/adaptors/IEnumeratorAdaptor.h"

#include "framework/core/events/Unbox.h"

namespace Zorlo {

bool IEnumeratorAdaptor::Adaptor::MoveNext() {
    std::any answer;
    return Forward(2, answer) && answer.has_value() && Unbox<bool>(answer);
}

Wait IEnumeratorAdaptor::Adaptor::Current() const {
    std::any value;
    if (!const_cast<Adaptor*>(this)->Forward(0, value))
        return {};
    // A null Wait pointer fails this test and ends in the empty Wait below.
    if (const auto* wait = std::any_cast<std::shared_ptr<Wait>>(&value); wait && *wait)
        return **wait;
    if (const auto* task = std::any_cast<std::shared_ptr<ITask>>(&value))
        return Wait(*task);
    return {};
}

}  // namespace Zorlo
