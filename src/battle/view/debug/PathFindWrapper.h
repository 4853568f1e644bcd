/// Sets a walk grid up from a scene's own numbers, for the level tools.
#pragma once

#include "framework/core/facades/XBehaviour.h"
#include "math/XVector2.h"

namespace Zorlo {

class LHolder;

class PathFindWrapper final : public XBehaviour {
public:
    static constexpr std::string_view PATH_FIND_TAG_NAME = "PathFindMgr";

    /// Builds a grid of the wrapper's numbers (taking the map's cell length where the battle has a map) and
    /// hands it to the holder, and puts the battle's own grid at the origin.
    void Init(LHolder& holder);

    int32_t m_gridLength = 100;
    int32_t m_xLength = 16000;
    int32_t m_zLength = 3000;
    int32_t m_maxWalkableHeight = 10;
    int32_t m_maxFindCnt = 1000;
    XVector2 m_heightRange{0, 100};

private:
    LHolder* m_holder = nullptr;
};

}  // namespace Zorlo
