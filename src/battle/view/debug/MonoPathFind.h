/// Shows a walk grid's cells for developers: bridges blue, open cells as white outlines, blocked or
/// occupied cells red.
#pragma once

#include "engine/graphics/DebugDraw.h"
#include "math/XVector3.h"

namespace Zorlo {

class PathFindMgr;

class MonoPathFind final : public Engine::Component, public Engine::DebugDrawn {
public:
    /// An origin of zero stands for this object's own position. The grid is moved there and remembered.
    void SetPathFindMgr(PathFindMgr* pathMgr, const XVector3& origin);
    void SetShowGrid(bool bShowGrid) { m_bShowGrid = bShowGrid; }
    void DrawPath() {}

    /// The cells as boxes of this view's own cell length, which is not the grid's business: the grid is
    /// left as it is.
    void OnDrawGizmos(Engine::DebugDraw& draw) override;
    void OnDrawGizmosSelected(Engine::DebugDraw& draw) override;

    int32_t m_gridLength = 50;         ///< Centimetres.
    int32_t m_maxWalkableHeight = 10;  ///< Thousandths of a metre.

private:
    PathFindMgr* m_pathMgr = nullptr;
    bool m_bShowGrid = false;
};

}  // namespace Zorlo
