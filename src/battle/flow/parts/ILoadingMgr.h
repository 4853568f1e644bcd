/// The loading window's progress, as a battle reports to it.
#pragma once

#include "engine/base/Enum.h"
#include "framework/core/pools/IHolderWidget.h"

namespace Zorlo {

/// The steps of which a loading can consist.
ZORLO_ENUM(ResId, LoginServer = 1, MainUI = 2, Scene = 3, Armys = 4);

class ILoadingMgr : public IHolderWidget {
public:
    /// Adds to the step's percentage. A step that is no part of the running loading is ignored.
    virtual void SetProgress(ResId resId, int32_t progress) = 0;
};

}  // namespace Zorlo
