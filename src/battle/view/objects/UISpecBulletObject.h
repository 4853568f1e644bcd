/// A soldier's arrow or shell. It is only shown: the logic settles the damage on its own. It waits hidden for
/// the shooter's wind-up, flies, lands with its effects and is destroyed.
#pragma once

#include <memory>

#include "battle/view/objects/UIBaseObject.h"
#include "battle/view/objects/UIBulletMoveCtrl.h"
#include "config/Rows.h"
#include "config/Table.h"

namespace Zorlo {

class UISpecSoldierObject;

class UISpecBulletObject final : public UIBaseObject {
public:
    /// A shot this close to its target, in cm, has landed.
    static constexpr int32_t kLandingDistance = 6;
    /// Landing effects stand this high, in metres.
    static constexpr float kLandingEffectHeight = 0.1f;
    /// A shooter in every such column scatters a second landing effect.
    static constexpr int32_t kSpreadColumnStep = 3;

    explicit UISpecBulletObject(UIHolder& holder);
    ~UISpecBulletObject() override;

    /// False when the shooter has no bullet row; the shot is then not made.
    bool Init(UISpecSoldierObject& owner, const XVector3& target, int32_t timeOut, int32_t height,
              int32_t delayTime);
    void OnRun(int32_t deltaTimeMS) override;
    /// The same as Destroy.
    void DoDeath() { Destroy(); }
    /// Returns the shadow and the trail at once, then the model. Safe to call twice.
    void Destroy() override;

    bool IsLaunched() const { return m_bLaunch; }
    const XVector3& GetTargetPos() const { return m_targetPos; }
    const UIBulletMoveCtrl* GetMoveCtrl() const { return m_moveCtrl.get(); }
    Handle<Engine::SceneObject> GetTrailObj() const { return m_trailObj; }
    Handle<Engine::SceneObject> GetShadowObj() const { return m_shadowObj; }

    int32_t PosCol = 0;

private:
    void CreateEndEffect();

    XVector3 m_targetPos;
    Config::RowPtr<Config::CfgBattleBullet> m_cfgBullet;
    std::unique_ptr<UIBulletMoveCtrl> m_moveCtrl;
    Handle<Engine::SceneObject> m_trailObj;
    Handle<Engine::SceneObject> m_shadowObj;
    int32_t m_launchTime = 0;  ///< Battle time, ms.
    bool m_bLaunch = false;
};

}  // namespace Zorlo
