/*
 * Keeps two separate layers per cell, ground and air, each with its own list of units and links,
 * while the state bits are common to both. Queries and changes pick a layer by deploy type, then
 * combine its list with the bits that block that type. The lists share ownership of their units,
 * so a listed unit stays alive until it is removed.
 */
#include "pathfinding/PathNode.h"

#include <fmt/format.h>

#include <algorithm>

#include "battle/units/objects/LDeployType.h"
#include "battle/units/objects/LFightObject.h"

namespace Zorlo {

namespace {

using ObjectShare = std::shared_ptr<LFightObject>;

// The test for ground units when the caller wants more than a count: only a living unit that
// stands still is an obstacle.
bool StandsInTheWay(const ObjectShare& obj) { return !obj->IsDeath() && !obj->IsMoving(); }

// Matches by address, so two units with equal contents are still different.
auto Find(const std::vector<ObjectShare>& objs, const LFightObject& fightObj) {
    return std::ranges::find(objs, &fightObj, &ObjectShare::get);
}

}  // namespace

PathNode PathNode::CreatePathNode(int32_t gridId, int32_t gridX, int32_t gridZ, int32_t posX, int32_t posZ,
                                  PathNodeState state) {
    PathNode node;
    node.m_gridId = gridId;
    node.m_gridX = gridX;
    node.m_gridZ = gridZ;
    node.m_pos2D = {posX, posZ};
    node.m_mixState = state;
    return node;
}

bool PathNode::IsWalkable(LDeployType deployType, bool bNeedCheckObjectsCountOnly,
                          PathNodeState forbidState) const {
    if (deployType != LDeployType::GROUND)
        return m_air.objs.empty() && !ContainState(forbidState | PathNodeState::AIR_BLOCKS);
    // GROUND_BLOCKS is 51 = 1 + 2 + 16 + 32, so EMPTY, BORDER or either ground bar is enough to
    // refuse, as is any bit of `forbidState`.
    if (ContainState(forbidState | PathNodeState::GROUND_BLOCKS))
        return false;
    if (bNeedCheckObjectsCountOnly)
        return m_ground.objs.empty();
    return std::ranges::none_of(m_ground.objs, StandsInTheWay);
}

bool PathNode::CanHold(LDeployType deployType) const {
    // An occupied layer accepts more units of its type whatever the state bits say; they matter
    // only for the first one. A dead unit that is still listed counts as an occupant.
    return ContainsObject(deployType) || IsWalkable(deployType, true);
}

bool PathNode::ContainsObject(const LFightObject& fightObj) const {
    const auto& objs = LayerOf(fightObj.GetDeployType()).objs;
    return Find(objs, fightObj) != objs.end();
}

int32_t PathNode::GetObjectCount(LDeployType deployType) const {
    return static_cast<int32_t>(LayerOf(deployType).objs.size());
}

void PathNode::AddObject(LFightObject& fightObj) {
    const LDeployType deployType = fightObj.GetDeployType();
    auto& objs = LayerOf(deployType).objs;
    if (CanHold(deployType) && Find(objs, fightObj) == objs.end())
        objs.push_back(Shared(fightObj));
}

void PathNode::RemoveObject(const LFightObject& fightObj) {
    // Looks only in the layer of the unit's current deploy type, so a unit must be removed before
    // it changes between ground and air.
    auto& objs = LayerOf(fightObj.GetDeployType()).objs;
    if (const auto listed = Find(objs, fightObj); listed != objs.end())
        objs.erase(listed);
}

void PathNode::ClearObjects() {
    m_ground.objs.clear();
    m_air.objs.clear();
}

// The span views the layer's vector, so a later AddLink to that layer may leave it dangling.
std::span<const PathLink> PathNode::Links(LDeployType deployType) const { return LayerOf(deployType).links; }

void PathNode::AddLink(LDeployType deployType, const PathLink& link) {
    LayerOf(deployType).links.push_back(link);
}

std::string PathNode::ToString() const {
    return fmt::format("m_gridId:{},m_gridX:{}m_gridZ:{},pos:{},mixState:{}", m_gridId, m_gridX, m_gridZ,
                       m_pos2D.ToString(), EnumName(m_mixState));
}

PathNode::Layer& PathNode::LayerOf(LDeployType deployType) {
    return deployType == LDeployType::GROUND ? m_ground : m_air;
}

const PathNode::Layer& PathNode::LayerOf(LDeployType deployType) const {
    return deployType == LDeployType::GROUND ? m_ground : m_air;
}

}  // namespace Zorlo
