/*
 * Builds, flies and retires the visible model of one shot. Init takes the model, trail and shadow
 * through BattleObjectExt, attaches a GameObjCtrl and a UIBulletMoveCtrl, and leaves the model
 * hidden. OnRun then waits for the launch time, asks the move controller for the next logical
 * position and lets GameObjCtrl smooth the model toward it. Close to the target or below the
 * ground it calls CreateEndEffect and then Destroy, in that order, because Destroy drops the
 * bullet row that the effects are read from.
 */
#include "battle/view/objects/UISpecBulletObject.h"

#include <fmt/format.h>

#include "battle/view/army/UISpecSoldierObject.h"
#include "battle/view/field/BattleObjectExt.h"
#include "battle/view/field/UIHolder.h"
#include "battle/view/model/GameObjCtrl.h"
#include "battle/view/objects/UIEffectObject.h"
#include "config/PBData.h"
#include "config/proto/BattleEnums.pb.h"
#include "config/proto/Effects.pb.h"
#include "config/proto/Units.pb.h"
#include "engine/scene/SceneObject.h"
#include "framework/core/log/XLog.h"

namespace Zorlo {

namespace {

// The row gives the shadow scale in hundredths: 150 becomes 1.5.
constexpr float kShadowScaleUnit = 0.01f;
/// A spread effect lands up to this far from the first, in metres: away from the centre line in x.
constexpr float kSpreadReach = 2.0f;

}  // namespace

UISpecBulletObject::UISpecBulletObject(UIHolder& holder) : UIBaseObject(holder) {}

UISpecBulletObject::~UISpecBulletObject() = default;

bool UISpecBulletObject::Init(UISpecSoldierObject& owner, const XVector3& target, int32_t timeOut,
                              int32_t height, int32_t delayTime) {
    m_battleSide = owner.GetBattleSide();
    m_objectType = LObjectType::TYPE_SPEC_BULLET;
    m_unitType = Config::UtBullet;
    m_cfgBullet = owner.GetCfgBullet();
    const int32_t radius = owner.GetCfgUnit() ? owner.GetCfgUnit()->radius() : 0;
    // The shot starts two radii above the shooter's position: a radius of 30 lifts it by 60.
    // Without a unit row the radius is 0 and it starts at the position itself.
    m_position = owner.GetPosition() + XVector3(0, 2 * radius, 0);
    PosCol = owner.PosCol;
    m_targetPos = target;
    // Battle time, not a countdown: a shot made at 5000 with a delay of 300 is released on the
    // first run at 5300 or later.
    m_launchTime = m_holder.GetBattleTimeMS() + delayTime;
    if (!m_cfgBullet) {
        XLog::LogError("CfgBullet is null !!!");
        return false;
    }

    const std::string& modelName = m_cfgBullet->bulletmodelname();
    m_sceneObject = BattleObjectExt::TakeObjInstance(m_holder, m_battleSide, Config::UtBullet, modelName);
    // A model missing from the cache is logged but does not stop the shot: a new one is created in
    // its place.
    if (!m_sceneObject) {
        m_sceneObject = Engine::SceneObject::Create(modelName);
        XLog::LogError(
            fmt::format("UISpecBulletObject.CreateSceneObject failed,{} not in cache!!!!! ", modelName));
    }
    Engine::SceneObject& model = *m_sceneObject;
    m_sceneNode = model.GetTransform();
    const Engine::Vector3 place = m_position.ToEngineVector3();
    m_sceneNode->SetPosition(place);
    m_sceneNode->SetRotation(Engine::kNoRotation);
    // A model taken from the cache may still carry the controller of an earlier shot. That one is
    // reset and used again, so the model does not collect a second.
    if (const Handle<GameObjCtrl> existing = model.GetComponent<GameObjCtrl>()) {
        existing->Reset();
        m_objCtrl = existing;
    } else {
        m_objCtrl = model.AddComponent<GameObjCtrl>();
    }

    // The trail is optional: without an effect row, or without an instance to take, the shot flies
    // on with no trail.
    if (const auto& trail = Config::PBData::EffectDic().TryGetValue(m_cfgBullet->traileffect())) {
        m_trailObj =
            BattleObjectExt::TakeObjInstance(m_holder, m_battleSide, Config::UtEffect, trail->templatename());
        if (Engine::SceneObject* trailObj = m_trailObj.Get()) {
            Engine::Transform& transform = trailObj->GetTransform();
            // Placed in the world first and parented afterwards, so that the trail starts where
            // the model stands.
            transform.SetPosition(place);
            transform.SetRotation(Engine::kNoRotation);
            transform.SetParent(m_sceneNode);
        }
    }
    if (!m_cfgBullet->shadowmodelname().empty()) {
        m_shadowObj = BattleObjectExt::TakeObjInstance(m_cfgBullet->shadowmodelname());
        if (m_shadowObj)
            m_objCtrl->InitShadow(m_shadowObj,
                                  static_cast<float>(m_cfgBullet->shadowscale()) * kShadowScaleUnit, true);
    }
    m_objCtrl->Init(m_holder, nullptr, false);

    m_moveCtrl = std::make_unique<UIBulletMoveCtrl>();
    m_moveCtrl->Init(m_position, target, timeOut, height);
    // Hidden until OnRun reaches the launch time, which is also where m_bLaunch turns true.
    model.SetActive(false);
    m_bLaunch = false;
    m_moveCtrl->Launch();
    return true;
}

void UISpecBulletObject::OnRun(int32_t deltaTimeMS) {
    // Once the launch time is reached, control falls through to the movement below, so the first
    // step is made in the same run that shows the model.
    if (!m_bLaunch) {
        if (m_holder.GetBattleTimeMS() < m_launchTime || IsDestroyed())
            return;
        m_moveCtrl->Launch();
        m_bLaunch = true;
        if (Engine::SceneObject* model = m_sceneObject.Get())
            model->SetActive(true);
    }
    if (IsDestroyed() || !m_moveCtrl)
        return;

    const XVector3 next = m_moveCtrl->OnRun(deltaTimeMS);
    if (GameObjCtrl* ctrl = m_objCtrl.Get()) {
        // With no movement there is no direction to face, so the model keeps its heading.
        if (next != m_position)
            ctrl->SetSmoothLookAt(next.ToEngineVector3(), deltaTimeMS);
        ctrl->SetSmoothMove(m_position.ToEngineVector3(), next.ToEngineVector3(), deltaTimeMS);
    }
    // The test reads the position from before this step, and the effects are placed there too. A
    // height below 0 ends a shot that passes its target without coming within the landing
    // distance.
    if (XVector3::Distance(m_position, m_targetPos) < kLandingDistance || m_position.y < 0) {
        CreateEndEffect();
        Destroy();
        return;
    }
    m_position = next;
}

void UISpecBulletObject::CreateEndEffect() {
    if (!m_cfgBullet || m_cfgBullet->endposeffect() == 0)
        return;
    const Engine::Vector3 at = m_position.ToEngineVector3();
    const Handle<Engine::SceneObject> landing = UIEffectObject::CreatePureUIEffect(
        &m_holder, m_cfgBullet->endposeffect(), {at.x, kLandingEffectHeight, at.z});
    // The second effect depends on the first having been made. With a step of 3, shooters in
    // columns 0, 3 and 6 scatter one, and those in 1, 2, 4 and 5 do not.
    if (!landing || m_cfgBullet->spreadeffect() == 0 || PosCol % kSpreadColumnStep != 0)
        return;
    // The sign of x picks the side: a landing at x 3 scatters to between 3 and 5, one at -3 to
    // between -5 and -3. An x of exactly 0 counts as the negative side.
    const float dx = at.x > 0 ? MathX::Random(0.0f, kSpreadReach) : MathX::Random(-kSpreadReach, 0.0f);
    const float dz = MathX::Random(-kSpreadReach, kSpreadReach);
    UIEffectObject::CreatePureUIEffect(&m_holder, m_cfgBullet->spreadeffect(),
                                       {at.x + dx, kLandingEffectHeight, at.z + dz});
}

void UISpecBulletObject::Destroy() {
    // OnRun and DoDeath can both lead here, so a second call must do nothing.
    if (IsDestroyed())
        return;
    m_cfgBullet.reset();
    if (m_moveCtrl) {
        m_moveCtrl->Destroy();
        m_moveCtrl.reset();
    }
    // The shadow and the trail hang under the model: each goes back on its own, once, before the model.
    if (m_shadowObj)
        BattleObjectExt::Destroy(std::exchange(m_shadowObj, {}), 0);
    if (m_trailObj)
        BattleObjectExt::Destroy(std::exchange(m_trailObj, {}), 0);
    // The base class goes last, once nothing of this class still hangs under the model.
    UIBaseObject::Destroy();
}

}  // namespace Zorlo
