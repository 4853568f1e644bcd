/*
 * Draws the path finder's grid as coloured cells for debugging. SetPathFindMgr connects the grid
 * and fixes its origin; after that OnDrawGizmos reads the cells on each draw and shows nothing
 * while the switch is off or no grid exists.
 */
#include "battle/view/debug/MonoPathFind.h"

#include "battle/units/objects/LDeployType.h"
#include "math/MathX.h"
#include "pathfinding/PathFindMgr.h"
#include "pathfinding/PathNode.h"

namespace Zorlo {

namespace {

constexpr Engine::Color kBridge{0, 0, 1, 0.8f};
constexpr Engine::Color kOpen{1, 1, 1, 0.3f};
constexpr Engine::Color kBlocked{1, 0, 0, 0.8f};
constexpr float kCellThickness = 0.1f;
constexpr float kCentimetresPerMetre = 100.0f;

}  // namespace

void MonoPathFind::SetPathFindMgr(PathFindMgr* pathMgr, const XVector3& origin) {
    XVector3 placed = origin;
    // A zero origin means that the grid starts at this object's own position, so the world origin
    // cannot be asked for explicitly.
    if (placed == XVector3::zero)
        placed = XVector3(Float3(GetTransform().Position()));
    if (pathMgr)
        pathMgr->SetOrigin(placed);
    // Only the pointer is kept, so the manager must outlive this component or be replaced with
    // null first.
    m_pathMgr = pathMgr;
}

void MonoPathFind::OnDrawGizmos(Engine::DebugDraw& draw) {
    if (!m_bShowGrid || !m_pathMgr || !m_pathMgr->MapGrids())
        return;
    const PathFindMgr::Grid& cells = *m_pathMgr->MapGrids();
    // A grid length of 50 cm draws cells with sides of 0.5 m.
    const float side = static_cast<float>(m_gridLength) / kCentimetresPerMetre;
    const Engine::Vector3 size(side, kCellThickness, side);
    // Every cell is drawn at this one height, not at the height of its ground.
    const float height = MathX::ConvertToEngineFloatValue(m_maxWalkableHeight);
    for (int32_t x = 0; x < cells.xCount(); ++x) {
        for (int32_t z = 0; z < cells.zCount(); ++z) {
            const PathNode& cell = cells.At(x, z);
            const Engine::Vector3 centre(static_cast<float>(cell.posX()) / kCentimetresPerMetre, height,
                                         static_cast<float>(cell.posZ()) / kCentimetresPerMetre);
            // The order decides the colour: a bridge cell is drawn as a bridge even if it is
            // blocked too. A cell blocked by something other than ground blocks or ground objects
            // is left undrawn.
            if (cell.ContainState(PathNodeState::BRIDGE)) {
                draw.color = kBridge;
                draw.DrawCube(centre, size);
            } else if (!cell.ContainState(PathNodeState::ALL_BLOCKS)) {
                draw.color = kOpen;
                draw.DrawWireCube(centre, size);
            } else if (cell.ContainState(PathNodeState::GROUND_BLOCKS) ||
                       cell.ContainsObject(LDeployType::GROUND)) {
                draw.color = kBlocked;
                draw.DrawCube(centre, size);
            }
        }
    }
}

void MonoPathFind::OnDrawGizmosSelected(Engine::DebugDraw& draw) {
    draw.matrix = GetTransform().LocalToWorld();
    draw.color = {1, 0, 0, 1};
}

}  // namespace Zorlo
