#include "pathfinding/rvo/Agent.h"

#include "pathfinding/rvo/KdTree.h"
#include "pathfinding/rvo/RVOMath.h"
#include "pathfinding/rvo/Simulator.h"

namespace Zorlo::RVO {

using namespace RVOMath;

namespace {

/// Turned a quarter to the left.
Vector2 LeftNormal(const Vector2& v) { return {-v.y(), v.x()}; }
/// Turned a quarter to the right.
Vector2 RightNormal(const Vector2& v) { return {v.y(), -v.x()}; }

/// The two tangents from the origin to the circle of `radius` around `centre`, as unit directions; the
/// centre lies outside the circle. The left one passes the circle on its right side, the right one on its
/// left side.
struct Tangents {
    Vector2 left;
    Vector2 right;
};

Tangents TangentsTo(const Vector2& centre, Fix64 radius) {
    const Fix64 distSq = absSq(centre);
    const Fix64 leg = sqrt(distSq - sqr(radius));
    const Fix64 x = centre.x();
    const Fix64 y = centre.y();
    return {Vector2(x * leg - y * radius, x * radius + y * leg) / distSq,
            Vector2(x * leg + y * radius, -x * radius + y * leg) / distSq};
}

/// A value that no squared distance reaches.
constexpr Fix64 kFarAway = Fix64::MaxValue;

}  // namespace

void Agent::computeNeighbors() {
    const KdTree& tree = m_simulator->KdTree();
    m_obstacleNeighbors.clear();
    tree.computeObstacleNeighbors(*this, sqr(m_timeHorizonObst * m_maxSpeed + m_radius));
    m_agentNeighbors.clear();
    if (m_maxNeighbors > 0) {
        Fix64 rangeSq = sqr(m_neighborDist);
        tree.computeAgentNeighbors(*this, rangeSq);
    }
}

void Agent::computeNewVelocity() {
    m_orcaLines.clear();
    AddObstacleLines();
    const size_t numObstLines = m_orcaLines.size();
    AddAgentLines();

    const size_t lineFail = linearProgram2(m_orcaLines, m_maxSpeed, m_prefVelocity, false, m_newVelocity);
    if (lineFail < m_orcaLines.size())
        linearProgram3(m_orcaLines, numObstLines, lineFail, m_maxSpeed, m_newVelocity);
}

void Agent::AddObstacleLines() {
    for (const auto& [distSq, obstacle] : m_obstacleNeighbors) {
        if (std::optional<Line> line = ObstacleLine(*obstacle, *obstacle->m_next))
            m_orcaLines.push_back(*line);
    }
}

// Velocities are scaled by the time horizon: a velocity v reaches in that time the point v × horizon, so the
// obstacle seen from velocity space is the edge divided by the horizon, widened by the radius divided by it.
std::optional<Line> Agent::ObstacleLine(const Obstacle& leftVertex, const Obstacle& rightVertex) const {
    const Fix64 invTimeHorizonObst = Fix64::One / m_timeHorizonObst;
    const Vector2 relativePosition1 = leftVertex.m_point - m_position;
    const Vector2 relativePosition2 = rightVertex.m_point - m_position;

    // Lines of nearer edges may already keep the velocities out that would reach this edge.
    const Fix64 scaledRadius = invTimeHorizonObst * m_radius;
    for (const Line& line : m_orcaLines) {
        const bool keepsOut1 =
            det(invTimeHorizonObst * relativePosition1 - line.point, line.direction) - scaledRadius >=
            -RVO_EPSILON;
        const bool keepsOut2 =
            det(invTimeHorizonObst * relativePosition2 - line.point, line.direction) - scaledRadius >=
            -RVO_EPSILON;
        if (keepsOut1 && keepsOut2)
            return std::nullopt;
    }

    const Fix64 distSq1 = absSq(relativePosition1);
    const Fix64 distSq2 = absSq(relativePosition2);
    const Fix64 radiusSq = sqr(m_radius);
    const Vector2 edge = rightVertex.m_point - leftVertex.m_point;
    // Where along the edge the agent's position falls, 0 at the left vertex and 1 at the right.
    const Fix64 along = (-relativePosition1 * edge) / absSq(edge);
    const Fix64 distSqLine = absSq(-relativePosition1 - along * edge);

    // Already touching: the line forbids every velocity that goes further in.
    if (along < Fix64::Zero && distSq1 <= radiusSq) {
        if (!leftVertex.m_convex || HasNoLength(relativePosition1))
            return std::nullopt;
        return Line{normalize(LeftNormal(relativePosition1)), Vector2::zero};
    }
    if (along > Fix64::One && distSq2 <= radiusSq) {
        if (!rightVertex.m_convex || det(relativePosition2, rightVertex.m_direction) < Fix64::Zero ||
            HasNoLength(relativePosition2))
            return std::nullopt;
        return Line{normalize(LeftNormal(relativePosition2)), Vector2::zero};
    }
    if (along >= Fix64::Zero && along <= Fix64::One && distSqLine <= radiusSq)
        return Line{-leftVertex.m_direction, Vector2::zero};

    // Not touching: the velocity obstacle is bounded by two legs, tangent to the vertex circles, and the
    // cut-off of the edge between them.
    const Obstacle* obstacle1 = &leftVertex;
    const Obstacle* obstacle2 = &rightVertex;
    Vector2 leftLegDirection;
    Vector2 rightLegDirection;
    if (along < Fix64::Zero && distSqLine <= radiusSq) {
        // Seen end-on from the left: the left vertex alone is in the way.
        if (!leftVertex.m_convex)
            return std::nullopt;
        obstacle2 = obstacle1;
        const Tangents tangents = TangentsTo(relativePosition1, m_radius);
        leftLegDirection = tangents.left;
        rightLegDirection = tangents.right;
    } else if (along > Fix64::One && distSqLine <= radiusSq) {
        // Seen end-on from the right.
        if (!rightVertex.m_convex)
            return std::nullopt;
        obstacle1 = obstacle2;
        const Tangents tangents = TangentsTo(relativePosition2, m_radius);
        leftLegDirection = tangents.left;
        rightLegDirection = tangents.right;
    } else {
        // A vertex that is not convex lets the leg run on along the edge.
        leftLegDirection =
            leftVertex.m_convex ? TangentsTo(relativePosition1, m_radius).left : -leftVertex.m_direction;
        rightLegDirection =
            rightVertex.m_convex ? TangentsTo(relativePosition2, m_radius).right : leftVertex.m_direction;
    }

    // A leg that would point into a neighbouring edge is replaced by that edge: the neighbour's own line
    // covers it, so such a foreign leg never becomes a line of this edge.
    const Obstacle* const leftNeighbor = obstacle1->m_previous;
    bool isLeftLegForeign = false;
    bool isRightLegForeign = false;
    if (obstacle1->m_convex && det(leftLegDirection, -leftNeighbor->m_direction) >= Fix64::Zero) {
        leftLegDirection = -leftNeighbor->m_direction;
        isLeftLegForeign = true;
    }
    if (obstacle2->m_convex && det(rightLegDirection, obstacle2->m_direction) <= Fix64::Zero) {
        rightLegDirection = obstacle2->m_direction;
        isRightLegForeign = true;
    }

    const Vector2 leftCutoff = invTimeHorizonObst * (obstacle1->m_point - m_position);
    const Vector2 rightCutoff = invTimeHorizonObst * (obstacle2->m_point - m_position);
    const Vector2 cutoffVector = rightCutoff - leftCutoff;
    const bool isOneVertex = obstacle1 == obstacle2;

    // The current velocity goes to the nearest point of the obstacle's boundary.
    const Fix64 t =
        isOneVertex ? Fix64::Half : ((m_velocity - leftCutoff) * cutoffVector) / absSq(cutoffVector);
    const Fix64 tLeft = (m_velocity - leftCutoff) * leftLegDirection;
    const Fix64 tRight = (m_velocity - rightCutoff) * rightLegDirection;

    const auto onCutoffCircle = [&](const Vector2& cutoff) -> std::optional<Line> {
        const Vector2 w = m_velocity - cutoff;
        if (HasNoLength(w))
            return std::nullopt;
        const Vector2 unitW = normalize(w);
        return Line{RightNormal(unitW), cutoff + scaledRadius * unitW};
    };
    if ((t < Fix64::Zero && tLeft < Fix64::Zero) ||
        (isOneVertex && tLeft < Fix64::Zero && tRight < Fix64::Zero))
        return onCutoffCircle(leftCutoff);
    if (t > Fix64::One && tRight < Fix64::Zero)
        return onCutoffCircle(rightCutoff);

    const Fix64 distSqCutoff = (t < Fix64::Zero || t > Fix64::One || isOneVertex)
                                   ? kFarAway
                                   : absSq(m_velocity - (leftCutoff + t * cutoffVector));
    const Fix64 distSqLeft =
        tLeft < Fix64::Zero ? kFarAway : absSq(m_velocity - (leftCutoff + tLeft * leftLegDirection));
    const Fix64 distSqRight =
        tRight < Fix64::Zero ? kFarAway : absSq(m_velocity - (rightCutoff + tRight * rightLegDirection));

    const auto alongBoundary = [&](const Vector2& direction, const Vector2& cutoff) {
        return Line{direction, cutoff + scaledRadius * LeftNormal(direction)};
    };
    if (distSqCutoff <= distSqLeft && distSqCutoff <= distSqRight)
        return alongBoundary(-obstacle1->m_direction, leftCutoff);
    if (distSqLeft <= distSqRight) {
        if (isLeftLegForeign)
            return std::nullopt;
        return alongBoundary(leftLegDirection, leftCutoff);
    }
    if (isRightLegForeign)
        return std::nullopt;
    return alongBoundary(-rightLegDirection, rightCutoff);
}

void Agent::AddAgentLines() {
    for (const auto& [distSq, other] : m_agentNeighbors)
        m_orcaLines.push_back(AgentLine(*other));
}

// The velocity obstacle of a neighbour is a cone from the origin around its relative position, cut off by a
// circle at the time horizon. u is the smallest change of the relative velocity that leaves the cone; this
// agent makes its share of that change, and the neighbour, reckoning the same way, makes the rest.
Line Agent::AgentLine(const Agent& other) const {
    const Fix64 invTimeHorizon = Fix64::One / m_timeHorizon;
    const Vector2 relativePosition = other.m_position - m_position;
    const Vector2 relativeVelocity = m_velocity - other.m_velocity;
    const Fix64 distSq = absSq(relativePosition);
    const Fix64 combinedRadius = m_radius + other.m_radius;
    const Fix64 combinedRadiusSq = sqr(combinedRadius);

    Line line;
    Vector2 u;
    if (distSq > combinedRadiusSq) {
        // From the centre of the cut-off circle to the relative velocity.
        const Vector2 w = relativeVelocity - invTimeHorizon * relativePosition;
        const Fix64 wLengthSq = absSq(w);
        const Fix64 dotProduct1 = w * relativePosition;
        if (dotProduct1 < Fix64::Zero && sqr(dotProduct1) > combinedRadiusSq * wLengthSq &&
            wLengthSq > Fix64::Zero) {
            // Nearest to the cut-off circle.
            const Fix64 wLength = sqrt(wLengthSq);
            const Vector2 unitW = w / wLength;
            line.direction = RightNormal(unitW);
            u = (combinedRadius * invTimeHorizon - wLength) * unitW;
        } else {
            // Nearest to one of the legs: the one on the side of w.
            const Tangents tangents = TangentsTo(relativePosition, combinedRadius);
            line.direction = det(relativePosition, w) > Fix64::Zero ? tangents.left : -tangents.right;
            u = (relativeVelocity * line.direction) * line.direction - relativeVelocity;
        }
    } else {
        // Already overlapping: get out within one time step.
        const Fix64 invTimeStep = Fix64::One / m_simulator->getTimeStep();
        Vector2 w = relativeVelocity - invTimeStep * relativePosition;
        // Two bodies on one spot with one velocity have no direction to part in; the older one goes
        // toward positive x and the younger toward negative x.
        if (HasNoLength(w))
            w = Vector2(m_id < other.m_id ? Fix64::One : -Fix64::One, Fix64::Zero);
        const Fix64 wLength = abs(w);
        const Vector2 unitW = w / wLength;
        line.direction = RightNormal(unitW);
        u = (combinedRadius * invTimeStep - wLength) * unitW;
    }
    line.point = m_velocity + computeWeight(*this, other) * u;
    return line;
}

Fix64 Agent::computeWeight(const Agent& self, const Agent& other) {
    const Fix64 total = self.m_weight + other.m_weight;
    return total == Fix64::Zero ? Fix64::Half : other.m_weight / total;
}

void Agent::update() {
    m_velocity = m_newVelocity;
    m_position += m_velocity * m_simulator->getTimeStep();
}

void Agent::insertAgentNeighbor(const Agent* agent, Fix64& rangeSq) {
    if (agent == this)
        return;
    const Fix64 distSq = absSq(m_position - agent->m_position);
    if (distSq >= rangeSq)
        return;
    if (m_agentNeighbors.size() < static_cast<size_t>(m_maxNeighbors))
        m_agentNeighbors.emplace_back(distSq, agent);
    // Shift the farther ones up; a full list loses its farthest.
    size_t slot = m_agentNeighbors.size() - 1;
    for (; slot > 0 && distSq < m_agentNeighbors[slot - 1].first; --slot)
        m_agentNeighbors[slot] = m_agentNeighbors[slot - 1];
    m_agentNeighbors[slot] = {distSq, agent};
    // Once the list is full only a nearer agent can enter it.
    if (m_agentNeighbors.size() == static_cast<size_t>(m_maxNeighbors))
        rangeSq = m_agentNeighbors.back().first;
}

void Agent::insertObstacleNeighbor(const Obstacle* obstacle, Fix64 rangeSq) {
    const Fix64 distSq = distSqPointLineSegment(obstacle->m_point, obstacle->m_next->m_point, m_position);
    if (distSq >= rangeSq)
        return;
    m_obstacleNeighbors.emplace_back(distSq, obstacle);
    size_t slot = m_obstacleNeighbors.size() - 1;
    for (; slot > 0 && distSq < m_obstacleNeighbors[slot - 1].first; --slot)
        m_obstacleNeighbors[slot] = m_obstacleNeighbors[slot - 1];
    m_obstacleNeighbors[slot] = {distSq, obstacle};
}

// The line is a parameter t along its direction; the speed circle cuts an interval out of it, and each
// earlier line narrows the interval from one side.
bool Agent::linearProgram1(const std::vector<Line>& lines, size_t lineNo, Fix64 radius,
                           const Vector2& optVelocity, bool directionOpt, Vector2& result) {
    const Line& line = lines[lineNo];
    const Fix64 dotProduct = line.point * line.direction;
    const Fix64 discriminant = sqr(dotProduct) + sqr(radius) - absSq(line.point);
    if (discriminant < Fix64::Zero)
        return false;  // The speed circle lies wholly outside the half-plane.

    const Fix64 sqrtDiscriminant = sqrt(discriminant);
    Fix64 tLeft = -dotProduct - sqrtDiscriminant;
    Fix64 tRight = -dotProduct + sqrtDiscriminant;
    for (size_t i = 0; i < lineNo; ++i) {
        const Fix64 denominator = det(line.direction, lines[i].direction);
        const Fix64 numerator = det(lines[i].direction, line.point - lines[i].point);
        if (fabs(denominator) <= RVO_EPSILON) {
            // Parallel: the earlier line allows all of this one or none of it.
            if (numerator < Fix64::Zero)
                return false;
            continue;
        }
        const Fix64 t = numerator / denominator;
        if (denominator >= Fix64::Zero)
            tRight = Min(tRight, t);
        else
            tLeft = Max(tLeft, t);
        if (tLeft > tRight)
            return false;
    }

    if (directionOpt) {
        result = line.point + (optVelocity * line.direction > Fix64::Zero ? tRight : tLeft) * line.direction;
    } else {
        const Fix64 t = line.direction * (optVelocity - line.point);
        result = line.point + Max(tLeft, Min(t, tRight)) * line.direction;
    }
    return true;
}

// Incremental: the best point so far stays while each new line allows it, and otherwise the best point moves
// onto the new line, which is a problem of one dimension.
size_t Agent::linearProgram2(const std::vector<Line>& lines, Fix64 radius, const Vector2& optVelocity,
                             bool directionOpt, Vector2& result) {
    if (directionOpt)
        result = optVelocity * radius;
    else if (absSq(optVelocity) > sqr(radius))
        result = normalize(optVelocity) * radius;
    else
        result = optVelocity;

    for (size_t i = 0; i < lines.size(); ++i) {
        if (det(lines[i].direction, lines[i].point - result) <= Fix64::Zero)
            continue;
        const Vector2 before = result;
        if (!linearProgram1(lines, i, radius, optVelocity, directionOpt, result)) {
            result = before;
            return i;
        }
    }
    return lines.size();
}

// In three dimensions, the third being how far every agent line is moved outward: for each line that the
// current best point trespasses on by more than the least trespass so far, the point that trespasses least on
// the lines up to it is found on that line's boundary, by a problem of two dimensions whose lines are where
// the earlier lines trespass equally.
void Agent::linearProgram3(const std::vector<Line>& lines, size_t numObstLines, size_t beginLine,
                           Fix64 radius, Vector2& result) {
    Fix64 distance = Fix64::Zero;
    for (size_t i = beginLine; i < lines.size(); ++i) {
        const Line& line = lines[i];
        if (det(line.direction, line.point - result) <= distance)
            continue;

        std::vector<Line> projLines(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(numObstLines));
        for (size_t j = numObstLines; j < i; ++j) {
            const Line& earlier = lines[j];
            Line bisector;
            const Fix64 determinant = det(line.direction, earlier.direction);
            if (fabs(determinant) <= RVO_EPSILON) {
                if (line.direction * earlier.direction > Fix64::Zero)
                    continue;  // Same direction: the earlier one is never the tighter one here.
                bisector.point = Fix64::Half * (line.point + earlier.point);
            } else {
                const Fix64 t = det(earlier.direction, line.point - earlier.point) / determinant;
                bisector.point = line.point + t * line.direction;
            }
            // Directions an ulp apart are the same direction to `Fix64`.
            const Vector2 between = earlier.direction - line.direction;
            if (HasNoLength(between))
                continue;
            bisector.direction = normalize(between);
            projLines.push_back(bisector);
        }

        const Vector2 before = result;
        // Toward the inside of line i as far as the speed allows.
        if (linearProgram2(projLines, radius, LeftNormal(line.direction), true, result) < projLines.size())
            result = before;  // Only rounding can bring this about; the point stays as it was.
        distance = det(line.direction, line.point - result);
    }
}

}  // namespace Zorlo::RVO
