/*
 * Holds the crowd's agents and obstacle vertices and drives them through time. Obstacles come in
 * as rings of linked vertices, and processObstacles then builds the search tree over the edges
 * present at that moment, so it has to follow the last addObstacle. Each doStep first drops the
 * agents marked by RemoveAgent, then rebuilds the agent tree, then has the agents choose their
 * velocities from it.
 */
#include "pathfinding/rvo/Simulator.h"

#include <algorithm>

#include "pathfinding/rvo/RVOMath.h"

namespace Zorlo::RVO {

namespace {

/// The length of a logic frame as the simulation counts it.
constexpr Fix64 kDefaultTimeStep = Fix64(0.1f);

/// What an agent is given when it is added, or what the agents added by position alone copy.
void Configure(Agent& agent, Fix64 neighborDist, int32_t maxNeighbors, Fix64 timeHorizon,
               Fix64 timeHorizonObst, Fix64 radius, Fix64 maxSpeed, const Vector2& velocity) {
    agent.m_neighborDist = neighborDist;
    agent.m_maxNeighbors = maxNeighbors;
    agent.m_timeHorizon = timeHorizon;
    agent.m_timeHorizonObst = timeHorizonObst;
    agent.m_radius = radius;
    agent.m_maxSpeed = maxSpeed;
    agent.m_velocity = velocity;
}

}  // namespace

Simulator::Simulator(RootHolder& holder) : Simulator() { m_holder = &holder; }

// The tree keeps a reference to this simulator and agents made here keep a pointer to it, so the
// simulator must stay at one address while they live.
Simulator::Simulator() : m_kdTree(*this), m_timeStep(kDefaultTimeStep) {}

Simulator::~Simulator() = default;

void Simulator::DoBegin() {
    m_agents.clear();
    m_obstacles.clear();
    m_kdTree.Clear();
    m_timeStep = kDefaultTimeStep;
    // The defaults go too: until setAgentDefaults is called again, adding by position alone
    // answers -1.
    m_defaultAgent.reset();
    m_globalTime = Fix64::Zero;
    m_listNeedRemoves.clear();
    m_numWorkers = 0;
}

// The tree points into the obstacles, so it goes first.
void Simulator::DoEnd() {
    m_agents.clear();
    m_defaultAgent.reset();
    m_kdTree.Clear();
    m_obstacles.clear();
    m_listNeedRemoves.clear();
}

int32_t Simulator::addAgent(const std::shared_ptr<Agent>& agent) {
    // The caller's object itself is stored, not a copy, and just its id is overwritten. Its time
    // horizon must be set before the next step, which throws on zero.
    agent->m_id = static_cast<int32_t>(m_agents.size());
    m_agents.push_back(agent);
    return agent->m_id;
}

int32_t Simulator::addAgent(const Vector2& position) {
    if (!m_defaultAgent)
        return -1;
    auto agent = std::make_shared<Agent>(*m_defaultAgent);
    agent->m_position = position;
    return addAgent(agent);
}

int32_t Simulator::addAgent(const Vector2& position, Fix64 neighborDist, int32_t maxNeighbors,
                            Fix64 timeHorizon, Fix64 timeHorizonObst, Fix64 radius, Fix64 maxSpeed,
                            const Vector2& velocity) {
    auto agent = std::make_shared<Agent>(this);
    agent->m_position = position;
    Configure(*agent, neighborDist, maxNeighbors, timeHorizon, timeHorizonObst, radius, maxSpeed, velocity);
    return addAgent(agent);
}

void Simulator::setAgentDefaults(Fix64 neighborDist, int32_t maxNeighbors, Fix64 timeHorizon,
                                 Fix64 timeHorizonObst, Fix64 radius, Fix64 maxSpeed,
                                 const Vector2& velocity) {
    m_defaultAgent = std::make_unique<Agent>(this);
    Configure(*m_defaultAgent, neighborDist, maxNeighbors, timeHorizon, timeHorizonObst, radius, maxSpeed,
              velocity);
}

void Simulator::RemoveAgent(const std::shared_ptr<Agent>& agent) {
    // The agent stays in the simulation until the next doStep begins. Marking it twice is
    // harmless, as the second erase finds nothing.
    agent->m_bNeedDestroy = true;
    m_listNeedRemoves.push_back(agent);
}

// The winding decides which side blocks, since an edge acts on agents to its right: a
// counter-clockwise ring keeps them out, a clockwise one keeps them in. Two vertices give an edge
// each way, a wall that blocks from both sides. Neighbouring points must differ, or normalize
// throws.
int32_t Simulator::addObstacle(std::span<const Vector2> vertices) {
    if (vertices.size() < 2)
        return -1;
    const size_t first = m_obstacles.size();
    for (size_t i = 0; i < vertices.size(); ++i) {
        // Each vertex has its own allocation, so the ring's links and the tree's pointers survive
        // the growth of the vector.
        auto& vertex = *m_obstacles.emplace_back(std::make_unique<Obstacle>());
        vertex.m_point = vertices[i];
        vertex.m_id = static_cast<int32_t>(first + i);
        if (i > 0) {
            vertex.m_previous = m_obstacles[first + i - 1].get();
            vertex.m_previous->m_next = &vertex;
        }
    }
    Obstacle& head = *m_obstacles[first];
    Obstacle& tail = *m_obstacles.back();
    tail.m_next = &head;
    head.m_previous = &tail;

    // This needs the closed ring, as the first vertex looks back to the last and the last ahead to
    // the first.
    for (size_t i = first; i < m_obstacles.size(); ++i) {
        Obstacle& vertex = *m_obstacles[i];
        vertex.m_direction = RVOMath::normalize(vertex.m_next->m_point - vertex.m_point);
        // For (0,0), (1,0), (1,1) leftOf gives 1, a left turn, so the middle vertex is convex; a
        // straight run gives 0 and counts as convex too.
        vertex.m_convex = vertices.size() == 2 || RVOMath::leftOf(vertex.m_previous->m_point, vertex.m_point,
                                                                  vertex.m_next->m_point) >= Fix64::Zero;
    }
    return static_cast<int32_t>(first);
}

Obstacle& Simulator::AddCutVertex(Obstacle& vertex, const Vector2& point) {
    auto& cut = *m_obstacles.emplace_back(std::make_unique<Obstacle>());
    cut.m_point = point;
    cut.m_previous = &vertex;
    cut.m_next = vertex.m_next;
    cut.m_convex = true;
    cut.m_direction = vertex.m_direction;
    cut.m_id = static_cast<int32_t>(m_obstacles.size() - 1);
    // Both links through the old successor are used before vertex.m_next is overwritten: A→B cut
    // at P becomes A→P→B.
    vertex.m_next->m_previous = &cut;
    vertex.m_next = &cut;
    return cut;
}

void Simulator::processObstacles() { m_kdTree.buildObstacleTree(); }

Fix64 Simulator::doStep() {
    for (const std::shared_ptr<Agent>& leaving : m_listNeedRemoves)
        std::erase(m_agents, leaving);
    m_listNeedRemoves.clear();

    // Built after the removals, so that no leaving agent is offered as a neighbour.
    m_kdTree.buildAgentTree();
    for (const std::shared_ptr<Agent>& agent : m_agents) {
        agent->computeNeighbors();
        agent->computeNewVelocity();
    }
    m_globalTime += m_timeStep;
    return m_globalTime;
}

size_t Simulator::getAgentAgentNeighbor(size_t agentNo, size_t neighborNo) const {
    // Number 0 is the nearest neighbour; a number past the end of the list throws
    // std::out_of_range.
    return static_cast<size_t>(At(agentNo).m_agentNeighbors.at(neighborNo).second->m_id);
}

size_t Simulator::getAgentObstacleNeighbor(size_t agentNo, size_t neighborNo) const {
    return static_cast<size_t>(At(agentNo).m_obstacleNeighbors.at(neighborNo).second->m_id);
}

}  // namespace Zorlo::RVO
