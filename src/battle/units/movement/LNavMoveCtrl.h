/// Walks a unit over the battle scene's navigation mesh with a finder of its own. The route work is float
/// work of the presentation: no battle selects this mover.
#pragma once

#include "battle/units/movement/LPathMoveCtrl.h"
#include "engine/base/Handle.h"

namespace Zorlo {

class NavMeshFinder;

class LNavMoveCtrl final : public LPathMoveCtrl {
public:
    explicit LNavMoveCtrl(LHolder& holder);

    /// Makes the owner's finder; without a live navigation mesh manager that is logged and the mover stays
    /// still.
    void Init(LFightObject& ownerObj);
    void UpdateSpeed(int32_t speed) override;
    void Reset(bool bDeath) override;
    void Destroy() override;
    void ReleaseOnReplace() override;
    bool ResetPathMove(const XVector3& beginPos, int32_t pathKey, const XVector3& targetPos, int32_t speed,
                       int32_t minDistanceCM, LFightObject& ownerObj, LFightObject* targetObj) override;
    /// After arrival it answers false each frame and stays running until it is reset.
    bool OnRun(int32_t deltaTimeMS, LFightObject& ownerObj) override;
    /// A new key each time, or 0 when the finder has no route there.
    int32_t GetPathKey(const XVector3& targetPos) override;
    void CutLinks() override { m_ownerObj = nullptr; }

    const Handle<NavMeshFinder>& Finder() const { return m_finder; }

private:
    /// Shared by every battle of the process.
    static int32_t s_currPathKey;

    Handle<NavMeshFinder> m_finder;
    LFightObject* m_ownerObj = nullptr;
};

}  // namespace Zorlo
