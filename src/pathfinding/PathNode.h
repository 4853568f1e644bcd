/// One cell of the walk grid: its state, the units that stand in it, its links and its marks from the last
/// search. Every deploy type but GROUND counts as air.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "math/XVector2.h"
#include "pathfinding/IPathNode.h"

namespace Zorlo {

class LFightObject;
class PathNode;
enum class LDeployType : int32_t;

struct PathLink {
    int32_t cost = 0;
    PathNode* toNode = nullptr;
};

class PathNode final : public IPathNode {
public:
    /// Never cleared: they count only while a version equals the running search's.
    struct SearchMarks {
        PathNode* parent = nullptr;
        int32_t F = 0;  ///< G + H.
        int32_t H = 0;  ///< The estimate of the cost to come.
        int32_t G = 0;  ///< The cost so far.
        int32_t openVersion = 0;
        int32_t closeVersion = 0;
    };

    static PathNode CreatePathNode(int32_t gridId, int32_t gridX, int32_t gridZ, int32_t posX, int32_t posZ,
                                   PathNodeState state);
    void Destroy() {}

    int32_t gridId() const { return m_gridId; }
    int32_t gridX() const { return m_gridX; }
    int32_t gridZ() const { return m_gridZ; }
    // Its centre, in centimetres.
    XVector2 pos2D() const { return m_pos2D; }
    int32_t posX() const { return m_pos2D.x; }
    int32_t posZ() const { return m_pos2D.y; }
    XVector3 CenterAtHeight(int32_t y) const { return {posX(), y, posZ()}; }

    PathNodeState mixState() const override { return m_mixState; }
    void SetMixState(PathNodeState state) override { m_mixState = state; }
    void AddState(PathNodeState state) override { m_mixState = m_mixState | state; }
    void RemoveState(PathNodeState state) override { m_mixState = WithoutFlags(m_mixState, state); }
    bool ContainState(PathNodeState state) const override { return HasAnyFlag(m_mixState, state); }
    bool CrossMask(int32_t mask) const { return ContainState(static_cast<PathNodeState>(mask)); }

    /// Any air unit blocks the air. On the ground a dead or moving unit does not block, unless
    /// `bNeedCheckObjectsCountOnly`.
    bool IsWalkable(LDeployType deployType, bool bNeedCheckObjectsCountOnly,
                    PathNodeState forbidState = PathNodeState::UNDEFINED) const;
    /// Whether it is vacant and open to that type, or units of that type stand in it already.
    bool CanHold(LDeployType deployType) const;

    bool ContainsObject(LDeployType deployType) const { return GetObjectCount(deployType) > 0; }
    bool ContainsObject(const LFightObject& fightObj) const;
    int32_t GetObjectCount(LDeployType deployType) const;
    /// Lists it once, and only if the cell can hold its type.
    void AddObject(LFightObject& fightObj);
    void RemoveObject(const LFightObject& fightObj);
    void ClearObjects();

    std::span<const PathLink> Links(LDeployType deployType) const;
    void AddLink(LDeployType deployType, const PathLink& link);

    std::string ToString() const;

    SearchMarks search;

private:
    /// The cell as one kind of unit sees it.
    struct Layer {
        std::vector<std::shared_ptr<LFightObject>> objs;
        std::vector<PathLink> links;
    };

    Layer& LayerOf(LDeployType deployType);
    const Layer& LayerOf(LDeployType deployType) const;

    Layer m_ground;
    Layer m_air;
    int32_t m_gridId = 0;
    int32_t m_gridX = 0;
    int32_t m_gridZ = 0;
    XVector2 m_pos2D;
    PathNodeState m_mixState = PathNodeState::EMPTY;
};

}  // namespace Zorlo
