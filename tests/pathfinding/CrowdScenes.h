/// Small crowds stepped as a game would step them: each frame every agent wishes to head straight for its
/// goal, the simulator chooses, and each agent then moves by what was chosen.
#pragma once

#include <vector>

#include "pathfinding/rvo/RVOMath.h"
#include "pathfinding/rvo/Simulator.h"

namespace Zorlo::Testing {

using RVO::Vector2;

struct CrowdScene {
    RVO::Simulator simulator;
    std::vector<RVO::Vector2> goals;
    /// The least distance between two agents so far, over their combined radius.
    Fix64 leastGapShare = Fix64::MaxValue;
    /// Metres per second.
    static constexpr Fix64 kWobble = Fix64::FromRaw(Fix64::ONE / 100);
    size_t m_frame = 0;

    /// Metres and seconds.
    RVO::Agent& Add(RVO::Vector2 position, RVO::Vector2 goal, Fix64 radius = Fix64::Half,
                    Fix64 weight = Fix64::One) {
        simulator.addAgent(position, Fix64(10), 10, Fix64(2), Fix64(2), radius, Fix64(2));
        RVO::Agent& agent = *simulator.Agents().back();
        agent.m_weight = weight;
        goals.push_back(goal);
        return agent;
    }

    bool HasArrived(size_t i, Fix64 within) const {
        return RVO::RVOMath::absSq(goals[i] - simulator.getAgentPosition(i)) <= within * within;
    }

    bool AllArrived(Fix64 within) const {
        for (size_t i = 0; i < goals.size(); ++i) {
            if (!HasArrived(i, within))
                return false;
        }
        return true;
    }

    void Step() {
        using namespace RVO::RVOMath;
        for (size_t i = 0; i < goals.size(); ++i) {
            RVO::Agent& agent = *simulator.getAgent(i);
            const RVO::Vector2 toGoal = goals[i] - agent.m_position;
            // Slower at the end, so as to stop on the goal.
            const Fix64 reach = agent.m_maxSpeed * simulator.getTimeStep();
            agent.m_prefVelocity = absSq(toGoal) > sqr(reach) ? normalize(toGoal) * agent.m_maxSpeed
                                                              : toGoal / simulator.getTimeStep();
            // A perfectly even crowd can stand still in perfect balance; a wobble of its own for each agent
            // and frame tips it, as the game's movers do with their random one.
            const Fix64 angle =
                Fix64::FromRaw(static_cast<int64_t>((i * 7919 + m_frame * 104729) % 6283) << 22);
            agent.m_prefVelocity += Vector2(Fix64::FastCos(angle), Fix64::FastSin(angle)) * kWobble;
        }
        ++m_frame;
        simulator.doStep();
        for (const auto& agent : simulator.Agents())
            agent->update();
        NoteGaps();
    }

    void NoteGaps() {
        using namespace RVO::RVOMath;
        const auto& agents = simulator.Agents();
        for (size_t i = 0; i < agents.size(); ++i) {
            for (size_t j = i + 1; j < agents.size(); ++j) {
                const Fix64 gap = abs(agents[i]->m_position - agents[j]->m_position);
                leastGapShare = Min(leastGapShare, gap / (agents[i]->m_radius + agents[j]->m_radius));
            }
        }
    }

    /// Fifty agents on a circle of 20 m, each bound for the point opposite.
    static void CrossCircle(CrowdScene& scene, int32_t count = 50) {
        const Fix64 circle(20);
        for (int32_t i = 0; i < count; ++i) {
            const Fix64 angle = Fix64::PiTimes2 * Fix64(i) / Fix64(count);
            const RVO::Vector2 place(circle * Fix64::Cos(angle), circle * Fix64::Sin(angle));
            scene.Add(place, -place);
        }
    }
};

}  // namespace Zorlo::Testing
