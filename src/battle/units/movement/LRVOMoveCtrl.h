/// Walks a unit as an agent of the battle's crowd simulation: each frame it takes the velocity that the
/// simulation chose, and tells its agent where that brought the unit and where it wants to go next. A unit
/// that the crowd holds up for three frames in a row may push, and walks as it wishes for that frame.
/// Without a simulator the unit has no agent, and so counts as held up in every frame.
#pragma once

#include <memory>

#include "battle/units/movement/LPathMoveCtrl.h"
#include "pathfinding/rvo/Vector2.h"

namespace Zorlo {

class XFlock;
namespace RVO {
class Agent;
}

class LRVOMoveCtrl final : public LPathMoveCtrl {
public:
    /// Slower than this share of its speed, a unit counts as held up.
    static constexpr float CROWED_SPEED_RATE = 0.9f;
    /// Frames held up that a unit bears before it pushes.
    static constexpr int32_t MAX_CROWED_CNT = 2;

    using LPathMoveCtrl::LPathMoveCtrl;
    ~LRVOMoveCtrl() override;

    /// Gives the owner its agent. The flock and the member index are not used.
    void Init(LFightObject& ownerObj, XFlock* flock, int32_t memberIndex);

    void UpdateSpeed(int32_t speed) override;
    void Reset(bool bDeath) override;
    void Destroy() override;
    void ReleaseOnReplace() override { RemoveAgent(); }
    bool ResetPathMove(const XVector3& beginPos, int32_t pathKey, const XVector3& targetPos, int32_t speed,
                       int32_t minDistanceCM, LFightObject& ownerObj, LFightObject* targetObj) override;
    bool OnRun(int32_t deltaTimeMS, LFightObject& ownerObj) override;
    int32_t GetPathKey(const XVector3& /*targetPos*/) override { return kPathlessKey; }
    bool IsCrowdMover() const override { return true; }
    void UpdateAgentPosition(const XVector3& newPos) override;
    void CutLinks() override { m_ownerObj = nullptr; }

    /// Always stops, and where it is.
    bool TryStopMoving(const XVector3& endPos, int32_t objectKey);

    const std::shared_ptr<RVO::Agent>& Agent() const { return m_rvoAgent; }
    /// In centimetres per second.
    XVector3 GetPreferredVelocity() const { return m_preferredVelocity; }

    /// Centimetres on the ground to the simulation's metres.
    static RVO::Vector2 ToRVOVector2(const XVector3& centimetres);
    static XVector3 ToXVector3(const RVO::Vector2& metres);

private:
    void CreateAgent();
    void RemoveAgent();
    /// Where it heads for, its wish and its place, with a little jitter so that two agents never wish
    /// exactly opposite things.
    void UpdateAgent();
    void SetCrowdSpeed(int32_t speed);
    bool IsBuildingAttacker() const;

    std::shared_ptr<RVO::Agent> m_rvoAgent;
    LFightObject* m_ownerObj = nullptr;  ///< Its owner holds it.
    Fix64 m_crowedSqSpeed;               ///< (m/s)².
    int32_t m_crowedCnt = 0;
    XVector3 m_preferredVelocity;  ///< Centimetres per second.
};

}  // namespace Zorlo
