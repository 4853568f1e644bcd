/// What XTaskMgr needs of the logic holder that owns it.
#pragma once

#include <cstdint>

namespace Zorlo {

class ITaskHolder {
public:
    /// True while a solo performance runs in which the task has no part.
    virtual bool IsPauseTask(int32_t lcoKey) const = 0;

protected:
    virtual ~ITaskHolder() = default;
};

}  // namespace Zorlo
