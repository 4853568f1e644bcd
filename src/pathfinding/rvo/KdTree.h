/// The two search trees of the crowd simulation: one over the agents, made anew each step, and one over the
/// obstacle edges, made once the map's obstacles are in.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "math/Fix64.h"

namespace Zorlo::RVO {

class Agent;
class Simulator;
class Vector2;
struct Obstacle;

class KdTree {
public:
    /// No leaf holds more agents.
    static constexpr size_t MAX_LEAF_SIZE = 10;

    /// A box of agents [m_begin, m_end) of the tree's agent array; m_left and m_right index its halves.
    struct AgentTreeNode {
        size_t m_begin = 0;
        size_t m_end = 0;
        size_t m_left = 0;
        size_t m_right = 0;
        Fix64 m_maxX;
        Fix64 m_maxY;
        Fix64 m_minX;
        Fix64 m_minY;
    };

    /// An edge that splits the plane: the edges wholly on its left go to m_left, those on its right to
    /// m_right, and one that crosses it is cut in two.
    struct ObstacleTreeNode {
        Obstacle* m_obstacle = nullptr;
        std::unique_ptr<ObstacleTreeNode> m_left;
        std::unique_ptr<ObstacleTreeNode> m_right;
    };

    /// Two numbers in lexicographic order. Nothing uses them.
    struct FloatPair {
        int32_t m_a = 0;
        int32_t m_b = 0;
        friend constexpr auto operator<=>(const FloatPair&, const FloatPair&) = default;
    };

    explicit KdTree(Simulator& simulator) : m_simulator(simulator) {}

    /// From the simulator's agents as they are now.
    void buildAgentTree();
    /// From the simulator's obstacle vertices. Cutting an edge adds vertices to the simulator.
    void buildObstacleTree();
    /// Drops the agents, both trees and what they hold.
    void Clear();

    /// Offers the agent every other agent within the range. The range shrinks as the agent's list fills.
    void computeAgentNeighbors(Agent& agent, Fix64& rangeSq) const;
    /// Offers the agent every obstacle edge within the range that faces it.
    void computeObstacleNeighbors(Agent& agent, Fix64 rangeSq) const;
    /// Whether the segment from q1 to q2, widened by `radius`, touches no obstacle edge.
    bool queryVisibility(const Vector2& q1, const Vector2& q2, Fix64 radius) const;

private:
    void BuildAgentTreeRecursive(size_t begin, size_t end, size_t node);
    std::unique_ptr<ObstacleTreeNode> BuildObstacleTreeRecursive(std::vector<Obstacle*> obstacles);
    void QueryAgentTreeRecursive(Agent& agent, Fix64& rangeSq, size_t node) const;
    void QueryObstacleTreeRecursive(Agent& agent, Fix64 rangeSq, const ObstacleTreeNode* node) const;
    bool QueryVisibilityRecursive(const Vector2& q1, const Vector2& q2, Fix64 radius,
                                  const ObstacleTreeNode* node) const;

    std::vector<std::shared_ptr<Agent>> m_agents;
    std::vector<AgentTreeNode> m_agentTree;
    std::unique_ptr<ObstacleTreeNode> m_obstacleTree;
    Simulator& m_simulator;
};

}  // namespace Zorlo::RVO
