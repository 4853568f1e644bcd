/// A battle's crowd simulation, a widget of its logic core that no battle of the game has yet: it keeps the
/// agents and the obstacles and, each step, chooses new velocities for all agents. It moves nobody: each
/// agent's owner reads the velocity, moves its unit and tells its agent where it went.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "framework/core/pools/IHolderWidget.h"
#include "pathfinding/rvo/Agent.h"
#include "pathfinding/rvo/KdTree.h"

namespace Zorlo {
class RootHolder;
}

namespace Zorlo::RVO {

class Simulator final : public IHolderWidget {
public:
    explicit Simulator(RootHolder& holder);
    /// Outside any battle, for a test or a tool.
    Simulator();
    ~Simulator() override;

    /// Empties it, with a time step of 0.1 s.
    void DoBegin() override;
    void DoEnd() override;

    /// Its id is the number of agents before it.
    int32_t addAgent(const std::shared_ptr<Agent>& agent);
    /// A copy of the defaults at `position`; -1 without defaults.
    int32_t addAgent(const Vector2& position);
    int32_t addAgent(const Vector2& position, Fix64 neighborDist, int32_t maxNeighbors, Fix64 timeHorizon,
                     Fix64 timeHorizonObst, Fix64 radius, Fix64 maxSpeed, const Vector2& velocity = {});
    /// Leaves at the start of the next step; until then it is counted and may be a neighbour.
    void RemoveAgent(const std::shared_ptr<Agent>& agent);
    void setAgentDefaults(Fix64 neighborDist, int32_t maxNeighbors, Fix64 timeHorizon, Fix64 timeHorizonObst,
                          Fix64 radius, Fix64 maxSpeed, const Vector2& velocity = {});

    /// A polygon: counter-clockwise keeps agents out, clockwise keeps them in. Answers the index of its first
    /// vertex, or -1 for fewer than two vertices. Throws std::domain_error for two equal vertices in a row.
    int32_t addObstacle(std::span<const Vector2> vertices);
    /// Makes the obstacle tree, once every obstacle is in.
    void processObstacles();

    /// New velocities for all agents, in the order they were added. Answers the time after the step.
    Fix64 doStep();

    // By agent number (the position in the list, which removals shift).

    size_t getNumAgents() const { return m_agents.size(); }
    const std::shared_ptr<Agent>& getAgent(size_t agentNo) const { return m_agents.at(agentNo); }
    size_t getAgentAgentNeighbor(size_t agentNo, size_t neighborNo) const;
    size_t getAgentMaxNeighbors(size_t agentNo) const { return At(agentNo).m_maxNeighbors; }
    Fix64 getAgentMaxSpeed(size_t agentNo) const { return At(agentNo).m_maxSpeed; }
    Fix64 getAgentNeighborDist(size_t agentNo) const { return At(agentNo).m_neighborDist; }
    size_t getAgentNumAgentNeighbors(size_t agentNo) const { return At(agentNo).m_agentNeighbors.size(); }
    size_t getAgentNumObstacleNeighbors(size_t agentNo) const {
        return At(agentNo).m_obstacleNeighbors.size();
    }
    size_t getAgentNumORCALines(size_t agentNo) const { return At(agentNo).m_orcaLines.size(); }
    size_t getAgentObstacleNeighbor(size_t agentNo, size_t neighborNo) const;
    const Line& getAgentORCALine(size_t agentNo, size_t lineNo) const {
        return At(agentNo).m_orcaLines.at(lineNo);
    }
    Vector2 getAgentPosition(size_t agentNo) const { return At(agentNo).m_position; }
    Vector2 getAgentPrefVelocity(size_t agentNo) const { return At(agentNo).m_prefVelocity; }
    Fix64 getAgentRadius(size_t agentNo) const { return At(agentNo).m_radius; }
    Fix64 getAgentTimeHorizon(size_t agentNo) const { return At(agentNo).m_timeHorizon; }
    Fix64 getAgentTimeHorizonObst(size_t agentNo) const { return At(agentNo).m_timeHorizonObst; }
    Vector2 getAgentVelocity(size_t agentNo) const { return At(agentNo).m_velocity; }
    Fix64 getAgentWeight(size_t agentNo) const { return At(agentNo).m_weight; }

    void setAgentMaxNeighbors(size_t agentNo, int32_t maxNeighbors) {
        At(agentNo).m_maxNeighbors = maxNeighbors;
    }
    void setAgentMaxSpeed(size_t agentNo, Fix64 maxSpeed) { At(agentNo).m_maxSpeed = maxSpeed; }
    void setAgentNeighborDist(size_t agentNo, Fix64 neighborDist) {
        At(agentNo).m_neighborDist = neighborDist;
    }
    void setAgentPosition(size_t agentNo, const Vector2& position) { At(agentNo).m_position = position; }
    void setAgentPrefVelocity(size_t agentNo, const Vector2& prefVelocity) {
        At(agentNo).m_prefVelocity = prefVelocity;
    }
    void setAgentRadius(size_t agentNo, Fix64 radius) { At(agentNo).m_radius = radius; }
    void setAgentTimeHorizon(size_t agentNo, Fix64 timeHorizon) { At(agentNo).m_timeHorizon = timeHorizon; }
    void setAgentTimeHorizonObst(size_t agentNo, Fix64 timeHorizonObst) {
        At(agentNo).m_timeHorizonObst = timeHorizonObst;
    }
    void setAgentVelocity(size_t agentNo, const Vector2& velocity) { At(agentNo).m_velocity = velocity; }
    void setAgentWeight(size_t agentNo, Fix64 weight) { At(agentNo).m_weight = weight; }

    // By obstacle vertex number.

    size_t getNumObstacleVertices() const { return m_obstacles.size(); }
    Vector2 getObstacleVertex(size_t vertexNo) const { return m_obstacles.at(vertexNo)->m_point; }
    size_t getNextObstacleVertexNo(size_t vertexNo) const { return m_obstacles.at(vertexNo)->m_next->m_id; }
    size_t getPrevObstacleVertexNo(size_t vertexNo) const {
        return m_obstacles.at(vertexNo)->m_previous->m_id;
    }
    const Obstacle& getObstacle(size_t vertexNo) const { return *m_obstacles.at(vertexNo); }
    /// Whether the two points see each other past the obstacles, with `radius` to spare.
    bool queryVisibility(const Vector2& point1, const Vector2& point2, Fix64 radius = {}) const {
        return m_kdTree.queryVisibility(point1, point2, radius);
    }

    Fix64 getGlobalTime() const { return m_globalTime; }
    void setGlobalTime(Fix64 globalTime) { m_globalTime = globalTime; }
    Fix64 getTimeStep() const { return m_timeStep; }
    void setTimeStep(Fix64 timeStep) { m_timeStep = timeStep; }
    /// The step runs on the logic's own thread whatever this says.
    void SetNumWorkers(int32_t numWorkers) { m_numWorkers = numWorkers; }
    int32_t GetNumWorkers() const { return m_numWorkers; }

    // For the agents and their trees.

    /// Null outside a battle.
    RootHolder* Holder() const { return m_holder; }
    const std::vector<std::shared_ptr<Agent>>& Agents() const { return m_agents; }
    const std::vector<std::unique_ptr<Obstacle>>& Obstacles() const { return m_obstacles; }
    const RVO::KdTree& KdTree() const { return m_kdTree; }
    /// Cuts the edge from `vertex` at `point`: the new vertex takes the edge's second part.
    Obstacle& AddCutVertex(Obstacle& vertex, const Vector2& point);

private:
    Agent& At(size_t agentNo) const { return *m_agents.at(agentNo); }

    std::vector<std::shared_ptr<Agent>> m_agents;
    std::vector<std::unique_ptr<Obstacle>> m_obstacles;
    RVO::KdTree m_kdTree;
    Fix64 m_timeStep;
    std::unique_ptr<Agent> m_defaultAgent;
    int32_t m_numWorkers = 0;
    Fix64 m_globalTime;
    std::vector<std::shared_ptr<Agent>> m_listNeedRemoves;
    RootHolder* m_holder = nullptr;
};

}  // namespace Zorlo::RVO
