/// The depth mover of the main camera rig. From the stage layout it works out how far the rig may travel
/// along z, from its start to where the own deployment zone would meet the opponent's, and which rig depth
/// matches the own front line; it places the rig there on request.
///
/// Its automatic mode waits for the notice that the chief has been made (InitChiefObjCallback), which
/// nothing sends yet: until then the frame step does nothing.
#pragma once

#include "battle/flow/LBattleSide.h"
#include "battle/flow/layout/MapRecords.h"
#include "engine/scene/Transform.h"

namespace Zorlo {

class CameraMoveComponent : public Engine::Component {
public:
    /// Takes the rig, where it heads first (metres) and its start depth as `minZ`, reads the own and the
    /// opponent's birth scopes and the stage's camera row, and works out the depth ranges. The lateral range
    /// and the approach rate serve only the automatic mode.
    void Init(Engine::Vector3 initPos, Engine::Transform& cameraTrans, float minZ, float minX, float maxX,
              LBattleSide battleSide, float tweenSpeed);

    /// The rig's z becomes the camera depth of the current front line; x and y stay.
    void SetCameraPosImmeditately();
    /// The player has touched: every tween of the rig pauses, the destination is where the rig stands, and
    /// the battle time is noted.
    void ResetLastOperateime();
    /// Moves end for good, and the rig's tweens pause.
    void StopMove();
    /// Pauses the rig's tweens and forgets the rig.
    virtual void Destroy();

    /// The frame step and the linear depth move of the automatic mode, which waits for the notice that the
    /// chief has been made. Nothing sends that notice yet, so both leave the rig where it is.
    void CaculateCamera();
    void UpdateLinearMove();

    /// The front line of the own birth scope, in metres along z; it remembers the reading.
    float GetTargetPosZ();
    /// The rig depth that shows a front at depth `f`, clamped to the range once the chief's notice has
    /// come.
    float GetCameraZbyTarget(float f, bool bCameraPosZ) const;

    float InitPosZ() const { return m_initPosZ; }
    float FirstTargetPosZ() const { return m_firstTargetPosZ; }
    float MinZ() const { return m_minZ; }
    float MaxZ() const { return m_maxZ; }
    float LegalMinZ() const { return m_legalMinZ; }
    float LegalMaxZ() const { return m_legalMaxZ; }
    bool CanMove() const { return m_canMove; }
    bool IsOpenAutoMove() const { return m_bOpenAutoMove; }
    int32_t LastOperateTime() const { return m_lastOperateTime; }
    Engine::Vector3 DestinationPos() const { return m_destinationPos; }

protected:
    /// Where a kind of mover listens for what moves it; this one listens for nothing.
    virtual void InitEvent() {}

private:
    void OnLateUpdate() override;

    /// The front line of a birth scope.
    float FrontLineOf(const MapScopeData& scope) const;
    void PauseRigTweens();

    Handle<Engine::Transform> m_cameraTrans;
    LBattleSide m_battleSide = LBattleSide::ASide;
    float m_initPosZ = 0;
    float m_firstTargetPosZ = 0;
    float m_minZ = 0;
    float m_maxZ = 0;
    float m_legalMinZ = 0;
    float m_legalMaxZ = 0;
    MapScopeData m_scopeData;
    bool m_hasScope = false;
    float m_preFramePos = 0;
    Engine::Vector3 m_destinationPos{0};
    bool m_canMove = false;
    bool m_bOpenAutoMove = true;
    int32_t m_lastOperateTime = 0;
    bool m_bInitFinish = false;
};

}  // namespace Zorlo
