/// The stage that the fuzz targets' battles are fought on: one free cell, and a battle that ends by time.
#pragma once

#include <memory>

#include "battle/flow/layout/MapLayout.h"
#include "engine/base/Bytes.h"
#include "pathfinding/PathNodeState.h"

namespace Zorlo {

inline Bytes ArenaFile(int32_t timeLimitSeconds) {
    MapLayout layout;
    MapConditionData& limit = layout.m_lisCondition.emplace_back();
    limit.m_type = LFightConditionType::TIME_COUNTDOWN;
    limit.m_value = timeLimitSeconds;
    SceneGrid grid(1, 1);
    grid.At(0, 0).state = static_cast<int32_t>(PathNodeState::INIT_FREE);
    layout.m_gridData = std::make_shared<SceneGrid>(std::move(grid));
    return layout.ToBytes();
}

}  // namespace Zorlo
