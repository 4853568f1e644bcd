/// A battle's message agency: every input passes through it, and its frame messages grant the logic frames.
#pragma once

#include <cstdint>

#include "framework/core/pools/IHolderWidget.h"

namespace Zorlo {

class IServerAgency : public IHolderWidget {
public:
    /// The number of logic frames granted so far.
    virtual int32_t GetCurFrame() const = 0;
    /// Handles waiting control messages, up to and including one frame message. It may end the holder.
    virtual void OnRunDirectMsg() = 0;
    /// Handles the inputs that are stamped with an earlier frame than this one.
    virtual void OnLogicSync(int32_t syncCnt) = 0;
};

}  // namespace Zorlo
