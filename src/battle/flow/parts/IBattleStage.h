/// A battle's stage: its time limit, triggers and end conditions.
#pragma once

#include <cstdint>

#include "battle/flow/stage/IBattleStageShadow.h"
#include "framework/core/pools/IHolderWidget.h"

namespace Zorlo {

/// Both steps come just before the battlefield's. No holder calls DoEnd: the next DoBegin resets the stage.
class IBattleStage : public IBattleStageShadow, public IHolderWidget {
public:
    virtual void OnBattleStart() = 0;
    virtual void OnRun(int32_t deltaTimeMS) = 0;
};

}  // namespace Zorlo
