/// The base of the movers that walk a unit under its own power. By itself it follows a path of the walk grid.
#pragma once

#include <limits>

#include "battle/units/movement/LMoveCtrl.h"

namespace Zorlo {

class LFightObject;
enum class LDeployType : int32_t;

class LPathMoveCtrl : public LMoveCtrl {
public:
    explicit LPathMoveCtrl(LHolder& holder) : LMoveCtrl(holder, XVector3::undefined) {}
    virtual ~LPathMoveCtrl() = default;

    virtual void UpdateSpeed(int32_t speed) { m_speed = speed; }
    /// `bDeath`: the owner is dead or gone.
    virtual void Reset(bool bDeath);
    virtual void Destroy() { DropPath(); }
    /// Lets go of what the mover holds outside itself (a crowd agent, a boid, a mesh finder) when another
    /// mover takes its place without its `Destroy`.
    virtual void ReleaseOnReplace() {}
    /// Starts a walk. Speed 0 is logged and refused.
    virtual bool ResetPathMove(const XVector3& beginPos, int32_t pathKey, const XVector3& targetPos,
                               int32_t speed, int32_t minDistanceCM, LFightObject& ownerObj,
                               LFightObject* targetObj);
    /// True when the unit was walked.
    virtual bool OnRun(int32_t deltaTimeMS, LFightObject& ownerObj);
    /// The key that a script needs to start a walk there. Units refuse keys below 1, such as this mover's.
    virtual int32_t GetPathKey(const XVector3& /*targetPos*/) { return -1; }
    /// Whether the unit walks as an agent of the crowd simulator, which has to hear where it is put.
    virtual bool IsCrowdMover() const { return false; }
    virtual void UpdateAgentPosition(const XVector3& /*newPos*/) {}
    /// The battle is over: drops its shares in other objects.
    virtual void CutLinks() {}

    XVector3 GetLookAtFinalPos() const { return m_lookAtFinalPos; }
    XVector3 GetVelocity() const { return m_velocity; }
    /// Ends the walk at `endPos`, unless others have taken that cell.
    bool TryStopMoving(LDeployType deployType, const XVector3& endPos, const LFightObject& ownerObj);

protected:
    /// No arrival distance is shorter.
    static constexpr int32_t kLeastDistanceCM = 10;
    /// The key of the movers that need no path.
    static constexpr int32_t kPathlessKey = std::numeric_limits<int32_t>::max();

    /// A logic frame's length stands in for a time that is not positive.
    static int32_t TimeOrFrame(int32_t deltaTimeMS);
    /// False, with an error line, for speed 0.
    bool CheckSpeed(int32_t speed) const;
    void BeginWalk(const XVector3& beginPos, int32_t pathKey, const XVector3& targetPos, int32_t speed,
                   int32_t minDistanceCM);
    void DropPath();
    bool IsWalking() const { return IsRunning() && m_speed != 0; }
    bool IsNearTarget() const;
    /// In centimetres.
    int32_t StepLength(int32_t deltaTimeMS) const;

    int32_t m_minDistanceCM = kLeastDistanceCM;
    int32_t m_speed = 0;
    XVector3 m_lookAtFinalPos = XVector3::undefined;
    XVector3 m_targetPos = XVector3::undefined;
    int32_t m_pathKey = 0;  ///< 0 for none.
    XVector3 m_velocity;
};

}  // namespace Zorlo
