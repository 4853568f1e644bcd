/// The tutorial's trigger engine, as a battle sees it.
#pragma once

#include "framework/core/pools/IHolderWidget.h"

namespace Zorlo {

class ITriggerMgr : public IHolderWidget {
public:
    virtual bool IsGuideRunning() const = 0;
};

}  // namespace Zorlo
