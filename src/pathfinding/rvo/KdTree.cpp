#include "pathfinding/rvo/KdTree.h"

#include <algorithm>

#include "pathfinding/rvo/Agent.h"
#include "pathfinding/rvo/RVOMath.h"
#include "pathfinding/rvo/Simulator.h"

namespace Zorlo::RVO {

using namespace RVOMath;

namespace {

/// How far `point` lies from the line through a and b, squared. Dividing by the length before squaring keeps
/// the map's long border edges inside Fix64's range.
Fix64 DistSqToLine(const Vector2& a, const Vector2& b, Fix64 pointLeftOfLine) {
    return sqr(pointLeftOfLine / abs(b - a));
}

/// Squared distance from a point to a box, 0 inside it.
Fix64 DistSqToBox(const Vector2& point, const KdTree::AgentTreeNode& box) {
    const auto outside = [](Fix64 low, Fix64 value, Fix64 high) {
        return sqr(Max(Fix64::Zero, low - value)) + sqr(Max(Fix64::Zero, value - high));
    };
    return outside(box.m_minX, point.x(), box.m_maxX) + outside(box.m_minY, point.y(), box.m_maxY);
}

}  // namespace

void KdTree::Clear() {
    m_agents.clear();
    m_agentTree.clear();
    m_obstacleTree.reset();
}

void KdTree::buildAgentTree() {
    m_agents = m_simulator.Agents();
    m_agentTree.assign(m_agents.empty() ? 0 : 2 * m_agents.size() - 1, {});
    if (!m_agents.empty())
        BuildAgentTreeRecursive(0, m_agents.size(), 0);
}

// A node's halves follow it: the left one at node + 1, the right one after the whole left subtree, which has
// 2 × (its agents) − 1 nodes.
void KdTree::BuildAgentTreeRecursive(size_t begin, size_t end, size_t node) {
    AgentTreeNode& box = m_agentTree[node];
    box.m_begin = begin;
    box.m_end = end;
    box.m_minX = box.m_maxX = m_agents[begin]->m_position.x();
    box.m_minY = box.m_maxY = m_agents[begin]->m_position.y();
    for (size_t i = begin + 1; i < end; ++i) {
        const Vector2& position = m_agents[i]->m_position;
        box.m_maxX = Max(box.m_maxX, position.x());
        box.m_minX = Min(box.m_minX, position.x());
        box.m_maxY = Max(box.m_maxY, position.y());
        box.m_minY = Min(box.m_minY, position.y());
    }
    if (end - begin <= MAX_LEAF_SIZE)
        return;

    // Halve the box across its longer side; the agents below the middle go first.
    const bool splitsX = box.m_maxX - box.m_minX > box.m_maxY - box.m_minY;
    const Fix64 middle = Fix64::Half * (splitsX ? box.m_maxX + box.m_minX : box.m_maxY + box.m_minY);
    const auto coordinate = [&](size_t i) {
        return splitsX ? m_agents[i]->m_position.x() : m_agents[i]->m_position.y();
    };
    size_t left = begin;
    size_t right = end;
    while (left < right) {
        if (coordinate(left) < middle)
            ++left;
        else if (coordinate(right - 1) >= middle)
            --right;
        else
            std::swap(m_agents[left++], m_agents[--right]);
    }
    // All agents on one spot: split off the first, so that each half has some.
    const size_t split = left == begin ? begin + 1 : left == end ? end - 1 : left;

    const size_t leftNode = node + 1;
    const size_t rightNode = node + 2 * (split - begin);
    box.m_left = leftNode;
    box.m_right = rightNode;
    BuildAgentTreeRecursive(begin, split, leftNode);
    BuildAgentTreeRecursive(split, end, rightNode);
}

void KdTree::computeAgentNeighbors(Agent& agent, Fix64& rangeSq) const {
    if (!m_agentTree.empty())
        QueryAgentTreeRecursive(agent, rangeSq, 0);
}

void KdTree::QueryAgentTreeRecursive(Agent& agent, Fix64& rangeSq, size_t node) const {
    const AgentTreeNode& box = m_agentTree[node];
    if (box.m_end - box.m_begin <= MAX_LEAF_SIZE) {
        for (size_t i = box.m_begin; i < box.m_end; ++i)
            agent.insertAgentNeighbor(m_agents[i].get(), rangeSq);
        return;
    }
    // The nearer half first, so that the range has shrunk by the time the other is looked at.
    const Fix64 distSqLeft = DistSqToBox(agent.m_position, m_agentTree[box.m_left]);
    const Fix64 distSqRight = DistSqToBox(agent.m_position, m_agentTree[box.m_right]);
    const bool leftFirst = distSqLeft < distSqRight;
    const std::array order{
        std::pair(leftFirst ? box.m_left : box.m_right, leftFirst ? distSqLeft : distSqRight),
        std::pair(leftFirst ? box.m_right : box.m_left, leftFirst ? distSqRight : distSqLeft)};
    for (const auto& [half, distSq] : order) {
        if (distSq < rangeSq)
            QueryAgentTreeRecursive(agent, rangeSq, half);
    }
}

void KdTree::buildObstacleTree() {
    const auto& vertices = m_simulator.Obstacles();
    std::vector<Obstacle*> obstacles;
    obstacles.reserve(vertices.size());
    for (const auto& vertex : vertices)
        obstacles.push_back(vertex.get());
    m_obstacleTree = BuildObstacleTreeRecursive(std::move(obstacles));
}

namespace {

enum class Side { Left, Right, Both };

/// Where the edge from `vertex` lies seen from the line of the edge from `splitter`. Touching the line
/// counts as lying on either side.
Side SideOf(const Obstacle& splitter, const Obstacle& vertex) {
    const Fix64 startLeftOf = leftOf(splitter.m_point, splitter.m_next->m_point, vertex.m_point);
    const Fix64 endLeftOf = leftOf(splitter.m_point, splitter.m_next->m_point, vertex.m_next->m_point);
    if (startLeftOf >= -RVO_EPSILON && endLeftOf >= -RVO_EPSILON)
        return Side::Left;
    if (startLeftOf <= RVO_EPSILON && endLeftOf <= RVO_EPSILON)
        return Side::Right;
    return Side::Both;
}

}  // namespace

// The splitting edge is the one that leaves the larger side smallest, then the smaller side smallest; the
// first such edge in the list wins.
std::unique_ptr<KdTree::ObstacleTreeNode> KdTree::BuildObstacleTreeRecursive(
    std::vector<Obstacle*> obstacles) {
    if (obstacles.empty())
        return nullptr;

    size_t best = 0;
    std::pair<size_t, size_t> bestSizes{obstacles.size(), obstacles.size()};
    for (size_t i = 0; i < obstacles.size(); ++i) {
        size_t leftSize = 0;
        size_t rightSize = 0;
        for (size_t j = 0; j < obstacles.size() && std::max(leftSize, rightSize) <= bestSizes.first; ++j) {
            if (j == i)
                continue;
            const Side side = SideOf(*obstacles[i], *obstacles[j]);
            leftSize += side != Side::Right;
            rightSize += side != Side::Left;
        }
        const std::pair sizes{std::max(leftSize, rightSize), std::min(leftSize, rightSize)};
        if (sizes < bestSizes) {
            bestSizes = sizes;
            best = i;
        }
    }

    Obstacle& splitter = *obstacles[best];
    std::vector<Obstacle*> leftObstacles;
    std::vector<Obstacle*> rightObstacles;
    for (size_t j = 0; j < obstacles.size(); ++j) {
        if (j == best)
            continue;
        Obstacle& vertex = *obstacles[j];
        switch (SideOf(splitter, vertex)) {
            case Side::Left: leftObstacles.push_back(&vertex); break;
            case Side::Right: rightObstacles.push_back(&vertex); break;
            case Side::Both: {
                // Cut the edge where it crosses the splitter's line; the new vertex carries on the edge.
                const Vector2 splitDirection = splitter.m_next->m_point - splitter.m_point;
                const Vector2& start = vertex.m_point;
                const Vector2& end = vertex.m_next->m_point;
                const Fix64 t =
                    det(splitDirection, start - splitter.m_point) / det(splitDirection, start - end);
                Obstacle& cut = m_simulator.AddCutVertex(vertex, start + t * (end - start));
                const bool startsLeft =
                    leftOf(splitter.m_point, splitter.m_next->m_point, start) > Fix64::Zero;
                (startsLeft ? leftObstacles : rightObstacles).push_back(&vertex);
                (startsLeft ? rightObstacles : leftObstacles).push_back(&cut);
                break;
            }
        }
    }

    auto node = std::make_unique<ObstacleTreeNode>();
    node->m_obstacle = &splitter;
    node->m_left = BuildObstacleTreeRecursive(std::move(leftObstacles));
    node->m_right = BuildObstacleTreeRecursive(std::move(rightObstacles));
    return node;
}

void KdTree::computeObstacleNeighbors(Agent& agent, Fix64 rangeSq) const {
    QueryObstacleTreeRecursive(agent, rangeSq, m_obstacleTree.get());
}

// An edge is only seen from its right side, the outside of a counter-clockwise polygon.
void KdTree::QueryObstacleTreeRecursive(Agent& agent, Fix64 rangeSq, const ObstacleTreeNode* node) const {
    if (!node)
        return;
    const Obstacle& start = *node->m_obstacle;
    const Obstacle& end = *start.m_next;
    const Fix64 agentLeftOfLine = leftOf(start.m_point, end.m_point, agent.m_position);
    const bool onLeft = agentLeftOfLine >= Fix64::Zero;
    QueryObstacleTreeRecursive(agent, rangeSq, (onLeft ? node->m_left : node->m_right).get());
    if (DistSqToLine(start.m_point, end.m_point, agentLeftOfLine) >= rangeSq)
        return;  // The far side lies wholly out of range.
    if (agentLeftOfLine < Fix64::Zero)
        agent.insertObstacleNeighbor(&start, rangeSq);
    QueryObstacleTreeRecursive(agent, rangeSq, (onLeft ? node->m_right : node->m_left).get());
}

bool KdTree::queryVisibility(const Vector2& q1, const Vector2& q2, Fix64 radius) const {
    return QueryVisibilityRecursive(q1, q2, radius, m_obstacleTree.get());
}

bool KdTree::QueryVisibilityRecursive(const Vector2& q1, const Vector2& q2, Fix64 radius,
                                      const ObstacleTreeNode* node) const {
    if (!node)
        return true;
    const Obstacle& start = *node->m_obstacle;
    const Obstacle& end = *start.m_next;
    const Fix64 q1LeftOfI = leftOf(start.m_point, end.m_point, q1);
    const Fix64 q2LeftOfI = leftOf(start.m_point, end.m_point, q2);
    const Fix64 radiusSq = sqr(radius);
    const auto clearOfLine = [&] {
        return DistSqToLine(start.m_point, end.m_point, q1LeftOfI) >= radiusSq &&
               DistSqToLine(start.m_point, end.m_point, q2LeftOfI) >= radiusSq;
    };
    const ObstacleTreeNode* left = node->m_left.get();
    const ObstacleTreeNode* right = node->m_right.get();

    // Both ends on one side: that side decides, and the other too unless the widened segment keeps off the
    // line.
    if (q1LeftOfI >= Fix64::Zero && q2LeftOfI >= Fix64::Zero)
        return QueryVisibilityRecursive(q1, q2, radius, left) &&
               (clearOfLine() || QueryVisibilityRecursive(q1, q2, radius, right));
    if (q1LeftOfI <= Fix64::Zero && q2LeftOfI <= Fix64::Zero)
        return QueryVisibilityRecursive(q1, q2, radius, right) &&
               (clearOfLine() || QueryVisibilityRecursive(q1, q2, radius, left));
    // From the inside out, through the back of the edge, which blocks nothing.
    if (q1LeftOfI >= Fix64::Zero && q2LeftOfI <= Fix64::Zero)
        return QueryVisibilityRecursive(q1, q2, radius, left) &&
               QueryVisibilityRecursive(q1, q2, radius, right);

    // From the outside in: the edge blocks unless both its ends lie on one side of the segment, clear of it.
    const Fix64 point1LeftOfQ = leftOf(q1, q2, start.m_point);
    const Fix64 point2LeftOfQ = leftOf(q1, q2, end.m_point);
    const bool bothOnOneSide = Fix64::Sign(point1LeftOfQ) * Fix64::Sign(point2LeftOfQ) >= 0;
    return bothOnOneSide && DistSqToLine(q1, q2, point1LeftOfQ) > radiusSq &&
           DistSqToLine(q1, q2, point2LeftOfQ) > radiusSq && QueryVisibilityRecursive(q1, q2, radius, left) &&
           QueryVisibilityRecursive(q1, q2, radius, right);
}

}  // namespace Zorlo::RVO
