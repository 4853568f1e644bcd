/*
 * Ties one unit to its RVO agent and converts between the map's centimetres and the simulation's
 * metres. ResetPathMove starts a walk and makes the agent if there is none; each OnRun reads the
 * velocity that the simulation has chosen, moves m_currPos by it and calls UpdateAgent, which
 * writes the new place and wish for the simulation to use next. The agent outlives single walks
 * and leaves the simulator on death, Destroy or replacement.
 */
#include "battle/units/movement/LRVOMoveCtrl.h"

#include "battle/flow/holders/LHolder.h"
#include "battle/flow/holders/LogicCoreWidget.h"
#include "battle/units/attributes/LObjectAttr.h"
#include "battle/units/objects/LFightObject.h"
#include "battle/units/skills/EAttackTarget.h"
#include "pathfinding/PathFindMgr.h"
#include "pathfinding/rvo/RVOMath.h"
#include "pathfinding/rvo/Simulator.h"

namespace Zorlo {

namespace {

constexpr int32_t kCentimetresPerMetre = 100;
constexpr int32_t kMsPerSecond = 1000;
// An attacker of buildings takes half as many neighbours into account as other units do.
constexpr int32_t kBuildingAttackerNeighbors = 10;
constexpr int32_t kNeighbors = 20;
/// An attacker of buildings weighs this many times its radius, so that others make way for it.
constexpr int32_t kBuildingAttackerWeight = 20;
constexpr float kPi = 3.1415927f;
/// The jitter of a wish is at most this many metres per second.
constexpr float kJitterSize = 0.001f;

Fix64 MetresOf(const LFightObject& obj, int32_t attribute) {
    return obj.GetCurrAttr(attribute) / kCentimetresPerMetre;
}

/// Centimetres or centimetres per second, on the ground.
RVO::Vector2 InMetres(const XVector3& centimetresPerSecond) {
    // The simulation is flat: its y is the map's z, and the height is dropped. A place of (250,
    // 40, 100) becomes (2.5, 1).
    return {static_cast<float>(centimetresPerSecond.x) / kCentimetresPerMetre,
            static_cast<float>(centimetresPerSecond.z) / kCentimetresPerMetre};
}

}  // namespace

LRVOMoveCtrl::~LRVOMoveCtrl() = default;

RVO::Vector2 LRVOMoveCtrl::ToRVOVector2(const XVector3& centimetres) { return InMetres(centimetres); }

XVector3 LRVOMoveCtrl::ToXVector3(const RVO::Vector2& metres) {
    return {(metres.x() * Fix64::Hundred).ToInt(), 0, (metres.y() * Fix64::Hundred).ToInt()};
}

void LRVOMoveCtrl::Init(LFightObject& ownerObj, XFlock* /*flock*/, int32_t /*memberIndex*/) {
    m_ownerObj = &ownerObj;
    CreateAgent();
}

bool LRVOMoveCtrl::IsBuildingAttacker() const {
    return m_ownerObj && m_ownerObj->GetAttackNote() == EAttackTarget::Build;
}

// A battle without a simulator gives no agent: nothing would step it.
void LRVOMoveCtrl::CreateAgent() {
    RVO::Simulator* const simulator = m_holder.Core().RvoSimulator();
    if (!simulator || !m_ownerObj)
        return;
    const LFightObject& owner = *m_ownerObj;
    auto agent = std::make_shared<RVO::Agent>(simulator);
    const bool isBuildingAttacker = IsBuildingAttacker();
    agent->m_maxNeighbors = isBuildingAttacker ? kBuildingAttackerNeighbors : kNeighbors;
    agent->m_radius = MetresOf(owner, LObjectAttr::ATTR_COLLISION);
    agent->m_weight = isBuildingAttacker ? agent->m_radius * kBuildingAttackerWeight : agent->m_radius;
    agent->m_neighborDist = MetresOf(owner, LObjectAttr::ATTR_SEARCH_RANGE);
    // The agent looks ahead by one logic frame, for other agents and for obstacles alike.
    agent->m_timeHorizon = agent->m_timeHorizonObst = XDefine::UNIT_SECOND_PER_FRAME;
    agent->m_maxSpeed = MetresOf(owner, LObjectAttr::ATTR_MOVE_SPEED);
    agent->m_position = ToRVOVector2(owner.GetPosition());
    simulator->addAgent(agent);
    m_rvoAgent = std::move(agent);
}

// An agent of a simulator that the battle no longer has is simply dropped.
void LRVOMoveCtrl::RemoveAgent() {
    RVO::Simulator* const simulator = m_holder.Core().RvoSimulator();
    // The local share keeps the agent alive through the removal, while m_rvoAgent is already
    // empty, so a second call does nothing.
    if (const std::shared_ptr<RVO::Agent> agent = std::exchange(m_rvoAgent, nullptr);
        agent && simulator && agent->m_simulator == simulator)
        simulator->RemoveAgent(agent);
}

void LRVOMoveCtrl::SetCrowdSpeed(int32_t speed) {
    // Squared here so that OnRun can compare without a root: 300 cm/s is 3 m/s, nine tenths of it
    // are 2.7, and the stored limit is 7.29.
    const float crowdSpeed = static_cast<float>(speed) / kCentimetresPerMetre * CROWED_SPEED_RATE;
    m_crowedSqSpeed = Fix64(crowdSpeed * crowdSpeed);
}

void LRVOMoveCtrl::UpdateSpeed(int32_t speed) {
    if (m_rvoAgent) {
        m_rvoAgent->m_maxSpeed = Fix64(static_cast<float>(speed) / kCentimetresPerMetre);
        SetCrowdSpeed(speed);
    }
    LPathMoveCtrl::UpdateSpeed(speed);
}

void LRVOMoveCtrl::Reset(bool bDeath) {
    // A living unit keeps its agent between walks, and ResetPathMove uses it again.
    if (bDeath)
        RemoveAgent();
    LPathMoveCtrl::Reset(bDeath);
}

void LRVOMoveCtrl::Destroy() {
    m_ownerObj = nullptr;
    RemoveAgent();
    LPathMoveCtrl::Destroy();
}

bool LRVOMoveCtrl::ResetPathMove(const XVector3& beginPos, int32_t pathKey, const XVector3& targetPos,
                                 int32_t speed, int32_t minDistanceCM, LFightObject& ownerObj,
                                 LFightObject* /*targetObj*/) {
    // Checked before anything changes, so speed 0 leaves a walk in progress as it was, unlike in
    // the base.
    if (!CheckSpeed(speed))
        return false;
    SetCrowdSpeed(speed);
    DropPath();
    BeginWalk(beginPos, pathKey, targetPos, speed, minDistanceCM);
    if (!m_ownerObj)
        m_ownerObj = &ownerObj;
    if (!m_rvoAgent)
        CreateAgent();
    // Must follow BeginWalk, whose places and speed it reads.
    UpdateAgent();
    return true;
}

void LRVOMoveCtrl::UpdateAgent() {
    // Across the middle of the map it heads for a bridge first.
    const XVector3 aim = m_holder.Core().PathFindMgr().RevisePos(m_currPos, m_targetPos);
    m_lookAtFinalPos = aim;
    const XVector3 wish = MetreAlong(aim - m_currPos) * m_speed;
    // MetreAlong gives a length of 100, so the division brings the wish back to centimetres per
    // second: along x at speed 300, 100 * 300 / 100 = 300.
    m_preferredVelocity = wish / kCentimetresPerMetre;
    if (!m_rvoAgent)
        return;
    m_rvoAgent->m_prefVelocity = InMetres(wish);
    m_rvoAgent->m_position = ToRVOVector2(m_currPos);

    LRandom& random = m_holder.Core().Random();
    // Both draws come from the battle's random source, so their number and order affect what later
    // users get from it. Samples of 0.25 and 0.5 make an angle of half pi and a size of 0.0005,
    // which adds 0.0005 m/s along the simulation's y.
    const double r1 = random.Sample();
    const double r2 = random.Sample();
    const Fix64 angle(static_cast<float>(r1 + r1) * kPi);
    const Fix64 size(static_cast<float>(r2) * kJitterSize);
    m_rvoAgent->m_prefVelocity += RVO::Vector2(Fix64::FastCos(angle), Fix64::FastSin(angle)) * size;
}

bool LRVOMoveCtrl::OnRun(int32_t deltaTimeMS, LFightObject& ownerObj) {
    deltaTimeMS = TimeOrFrame(deltaTimeMS);
    if (!IsWalking())
        return false;
    if (MathX::FlatSquareDistance(m_currPos, m_targetPos) <= int64_t{m_minDistanceCM} * m_minDistanceCM) {
        m_state = LMoveCtrlState::STATE_RUNEND;
        // Otherwise the simulation would still plan for the old wish of a unit that has arrived.
        if (m_rvoAgent)
            m_rvoAgent->m_prefVelocity = RVO::Vector2::zero;
        return false;
    }

    const RVO::Vector2 chosen = m_rvoAgent ? m_rvoAgent->targetVelocity() : RVO::Vector2::zero;
    const auto walkAsWished = [&] {
        if (m_rvoAgent)
            m_rvoAgent->m_velocity = InMetres(m_velocity);
        m_velocity = m_preferredVelocity;
    };
    bool isHeldUp = false;
    // In its first two slow frames a unit still takes the chosen velocity; the third brings the
    // count above MAX_CROWED_CNT, which starts it over and lets the unit push. An attacker of
    // buildings skips the count and walks as it wishes in every slow frame, without being allowed
    // to push here. One faster frame clears the count.
    if (RVO::RVOMath::absSq(chosen) <= m_crowedSqSpeed) {
        if (IsBuildingAttacker()) {
            isHeldUp = true;
        } else if (++m_crowedCnt > MAX_CROWED_CNT) {
            m_crowedCnt = 0;
            ownerObj.SetCanPush(true);
            isHeldUp = true;
        }
    } else {
        m_crowedCnt = 0;
    }
    if (isHeldUp) {
        walkAsWished();
    } else {
        if (m_rvoAgent)
            m_rvoAgent->m_velocity = chosen;
        m_velocity = ToXVector3(chosen);
    }

    m_velocity.y = 0;
    // Multiplying first keeps the whole centimetres: 300 cm/s over 50 ms is 15000 / 1000 = 15,
    // while 300 / 1000 would already be 0.
    m_currPos += m_velocity * deltaTimeMS / kMsPerSecond;
    UpdateAgent();
    return true;
}

// Its parameters differ from the base's TryStopMoving, so it hides that one and does not override
// it: a call through an LPathMoveCtrl still runs the cell check.
bool LRVOMoveCtrl::TryStopMoving(const XVector3& /*endPos*/, int32_t /*objectKey*/) {
    m_state = LMoveCtrlState::STATE_RUNEND;
    if (m_rvoAgent)
        m_rvoAgent->m_prefVelocity = RVO::Vector2::zero;
    return true;
}

void LRVOMoveCtrl::UpdateAgentPosition(const XVector3& newPos) {
    if (m_rvoAgent)
        m_rvoAgent->m_position = ToRVOVector2(newPos);
}

}  // namespace Zorlo
