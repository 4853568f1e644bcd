/// A body of the crowd simulation. Each step it picks the velocity nearest to the one it prefers that keeps
/// it clear of its nearest neighbours and of the obstacles for a while: for each of them the velocities that
/// would lead to a collision within the time horizon form a cone (its velocity obstacle), and a half-plane
/// just outside the cone, shared between the two bodies by their weights, stands in for it. A small linear
/// program then finds the best velocity that all the half-planes allow.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "pathfinding/rvo/Line.h"
#include "pathfinding/rvo/Obstacle.h"

namespace Zorlo::RVO {

class Simulator;

class Agent {
public:
    /// The simulator may be absent; then a body in collision has no time step to leave it by.
    explicit Agent(Simulator* simulator) : m_simulator(simulator) {}

    /// The velocity that the last step chose, zero before the first.
    Vector2 targetVelocity() const { return m_newVelocity; }

    /// Fills the neighbour lists from the simulator's trees.
    void computeNeighbors();
    /// Needs computeNeighbors first. Throws std::domain_error for a zero time horizon.
    void computeNewVelocity();
    /// The share of the avoidance between `self` and `other` that `self` takes: the other's part of their
    /// weights, one half for two weightless bodies.
    static Fix64 computeWeight(const Agent& self, const Agent& other);
    /// Takes the chosen velocity and moves by one time step. The simulator's own step does not.
    void update();

    void insertAgentNeighbor(const Agent* agent, Fix64& rangeSq);
    void insertObstacleNeighbor(const Obstacle* obstacle, Fix64 rangeSq);

    // Each answers false when a half-plane leaves no room, and then leaves `result` as it was at that line.

    /// The best point on line `lineNo` within `radius` that the lines before it allow. With `directionOpt`,
    /// `optVelocity` is a direction to go as far as possible in.
    static bool linearProgram1(const std::vector<Line>& lines, size_t lineNo, Fix64 radius,
                               const Vector2& optVelocity, bool directionOpt, Vector2& result);
    /// The best point within `radius` that all lines allow. Answers lines.size(), or the first line that
    /// could not be met.
    static size_t linearProgram2(const std::vector<Line>& lines, Fix64 radius, const Vector2& optVelocity,
                                 bool directionOpt, Vector2& result);
    /// When no velocity meets every line: the one that trespasses least on the lines of other agents from
    /// `beginLine` on, the first `numObstLines` lines (of obstacles) kept as they are.
    static void linearProgram3(const std::vector<Line>& lines, size_t numObstLines, size_t beginLine,
                               Fix64 radius, Vector2& result);

    std::vector<std::pair<Fix64, const Agent*>> m_agentNeighbors;  ///< Nearest first, by squared distance.
    std::vector<std::pair<Fix64, const Obstacle*>> m_obstacleNeighbors;
    std::vector<Line> m_orcaLines;
    Vector2 m_position;
    Vector2 m_prefVelocity;
    Vector2 m_velocity;
    int32_t m_id = 0;  ///< The number of agents when it was added.
    int32_t m_maxNeighbors = 0;
    Fix64 m_maxSpeed;
    Fix64 m_neighborDist;
    Fix64 m_radius;
    Fix64 m_timeHorizon;      ///< Seconds, toward other agents.
    Fix64 m_timeHorizonObst;  ///< Seconds, toward obstacles.
    Simulator* m_simulator;
    Vector2 m_newVelocity;
    bool m_bNeedDestroy = false;
    Fix64 m_weight;

private:
    void AddObstacleLines();
    void AddAgentLines();
    /// Null when the obstacle edge is already kept out by the lines so far, or cannot be reached.
    std::optional<Line> ObstacleLine(const Obstacle& left, const Obstacle& right) const;
    Line AgentLine(const Agent& other) const;
};

}  // namespace Zorlo::RVO
