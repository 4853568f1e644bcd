/// The tutorial's trigger engine, as a battle and the interface see it.
#pragma once

#include <cstdint>
#include <span>

#include "engine/base/Delegate.h"
#include "framework/core/pools/IHolderWidget.h"

namespace Zorlo {

namespace Config {
enum ECTrgType : int;
}

class ITriggerMgr : public IHolderWidget {
public:
    virtual bool IsGuideRunning() const = 0;
    /// Reports that a condition has come about, such as a window's opening with its id as the argument. True
    /// when triggers were queued for it; `onResult` runs once they are done.
    virtual bool DoTrigger(Config::ECTrgType condition, Action onResult, std::span<const int32_t> args) = 0;
};

}  // namespace Zorlo
