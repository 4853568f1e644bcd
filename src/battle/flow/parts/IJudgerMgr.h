/// Takes the digests by which peers notice that their battles have drifted apart.
#pragma once

#include "framework/core/pools/IHolderWidget.h"

namespace Zorlo {

class IJudgerMgr : public IHolderWidget {
public:
    /// Takes a digest if one is due.
    virtual void OnRun() = 0;
};

}  // namespace Zorlo
