/*
 * Shows a flying bullet with up to three pooled instances: the model that the base set-up takes, a
 * ground shadow and a trail. Set-up hooks the arc event and fetches the shadow; the trail comes
 * later through its own call and hangs on the model. A lobbed bullet's moves go to the model
 * controller as corrections of its arc, other moves to the base view. Destroy gives each instance
 * back on its own schedule and must empty the model's handle before the base clean-up runs.
 */
#include "battle/view/objects/UIBulletObject.h"

#include "battle/flow/events/ObjectEvents.h"
#include "battle/flow/holders/RootHolder.h"
#include "battle/units/skills/ILBulletObject.h"
#include "battle/view/field/BattleClientField.h"
#include "battle/view/field/BattleObjectExt.h"
#include "battle/view/field/UIGameObjSpeedCtrl.h"
#include "battle/view/field/UIHolder.h"
#include "battle/view/model/GameObjCtrl.h"
#include "config/PBData.h"
#include "config/proto/BattleEnums.pb.h"
#include "config/proto/Effects.pb.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"
#include "framework/core/events/Unbox.h"
#include "framework/scene/XUtilsTrees.h"

namespace Zorlo {

namespace {

constexpr std::string_view kLoopPart = "loop";
constexpr std::string_view kDeathPart = "death";
/// The first step of a lobbed flight, in ms: the model starts a frame into its arc.
constexpr int32_t kParabolaFirstStepMS = 100;
constexpr float kShadowScaleUnit = 0.01f;
constexpr float kMSPerSecond = 1000;

}  // namespace

UIBulletObject::UIBulletObject(UIHolder& holder) : UIFightObject(holder) {}

UIBulletObject::~UIBulletObject() = default;

void UIBulletObject::InitObject(const std::shared_ptr<ILBaseObject>& obj) {
    UIFightObject::InitObject(obj);
    ListenObject(ColdEventId::Bullet_SetParabolanMove, Bind<&UIBulletObject::OnParabolaMove>(*this));
    // The base set-up has to come first, because it takes the scene object that is registered
    // here.
    m_goSpeedCtrl = m_holder.ClientField().AddTemporaryObject(m_sceneObject);
    m_bulletObj = std::dynamic_pointer_cast<ILBulletObject>(obj);

    const Config::RowPtr<Config::CfgBattleBullet> row = m_bulletObj ? m_bulletObj->GetCfgBullet() : nullptr;
    // A bullet without a row, or whose row names no shadow model, flies without a shadow; the rest
    // of the set-up is already done by now.
    if (!row || row->shadowmodelname().empty())
        return;
    m_shadow = BattleObjectExt::TakeObjInstance(m_holder, LBattleSide::ASide, Config::UtUndefine,
                                                row->shadowmodelname());
    if (m_shadow) {
        m_shadowTrans = m_shadow->GetTransform();
        // The row holds the scale in hundredths, so 150 gives a factor of 1.5.
        if (m_objCtrl)
            m_objCtrl->InitShadow(m_shadow, static_cast<float>(row->shadowscale()) * kShadowScaleUnit, false);
    }
}

void UIBulletObject::OnParabolaMove(const EventPtr& evt) {
    if (!evt || !m_objCtrl)
        return;
    const auto start = Unbox<XVector3>(evt->data());
    const auto target = Unbox<XVector3>(evt->param1());
    const auto rise = Unbox<int32_t>(evt->param2());
    const auto flightMS = Unbox<int32_t>(evt->param3());
    m_objCtrl->InitParabolaMove(start, target, rise, flightMS);
    // The arc is built first and then given its first step from the same start point, so the model
    // is already under way before the first move event arrives.
    m_objCtrl->UpdateParabolaMoveTime(start, kParabolaFirstStepMS);
}

void UIBulletObject::SetSmoothMove(const EventPtr& evt) {
    // An object that is not a logic bullet also takes this path, since the cast in InitObject left
    // the pointer null.
    if (!m_bulletObj || m_bulletObj->GetDirectionType() != LDirectionType::PARABOLA) {
        UIFightObject::SetSmoothMove(evt);
        return;
    }
    const auto* args = dynamic_cast<const BattleEventArgs_SetSmoothMove*>(evt.get());
    if (!args || !m_objCtrl)
        return;
    // The base handler is not called for a lobbed bullet, so the position that GetPosition answers
    // has to be recorded here.
    m_position = args->m_toPos;
    m_objCtrl->UpdateParabolaMoveTime(args->m_toPos, ShownDuration(args->m_diffTime));
}

void UIBulletObject::CreateTrailingEffect(int32_t bulletId) {
    const Config::RowPtr<Config::CfgBattleBullet>& bullet = Config::PBData::BattleBulletDic()[bulletId];
    const Config::RowPtr<Config::CfgEffect>& effect =
        Config::PBData::EffectDic().TryGetValue(bullet->traileffect());
    // Both checks come before the pool is asked, so leaving here holds no instance that would have
    // to be returned.
    if (!effect || !m_sceneNode)
        return;
    const Handle<Engine::SceneObject> trail = BattleObjectExt::TakeObjInstance(
        m_holder, m_battleSide, Config::UtEffect, effect->templatename(), effect->templatepath());
    if (!trail)
        return;
    // A second trail takes the place of the first, which goes back at once.
    if (m_trailingEffectObj)
        BattleObjectExt::Destroy(std::exchange(m_trailingEffectObj, {}), 0);

    m_cfgSelfEffect = effect;
    m_trailingEffectObj = trail;
    if (m_holder.Root().IsClientReplay())
        m_holder.ClientField().AddTemporaryObject(trail);
    Engine::Transform& transform = trail->GetTransform();
    // Position and rotation are cleared after the parenting, so the trail sits on the model's
    // origin and turns with it, whatever placement the instance brought along.
    transform.SetParent(m_sceneNode, Engine::Transform::Keep::LocalPlacement);
    transform.SetLocalPosition(Engine::Vector3(0));
    transform.SetLocalRotation(Engine::kNoRotation);
    XUtils::ChangeLayer(Engine::NameToLayer("SceneEffect"), *trail, false);
}

void UIBulletObject::Destroy() {
    // On a repeated call the handles are already empty, so only the base is told.
    if (IsDestroyed()) {
        UIFightObject::Destroy();
        return;
    }
    // Each pooled part goes back once: the shadow now, the trail after its own time, the model after its
    // death part has played. The base removal must not hand the model back a second time.
    if (m_shadow) {
        BattleObjectExt::Destroy(std::exchange(m_shadow, {}), 0);
        m_shadowTrans = {};
    }

    if (Engine::SceneObject* trail = m_trailingEffectObj.Get()) {
        // The trail leaves the model before its lingering starts; as a child it would share the
        // fate of the model, which may go back earlier. A row time of 500 ms lingers 0.5 seconds.
        trail->GetTransform().SetParent(nullptr);
        const float linger = m_cfgSelfEffect ? static_cast<float>(m_cfgSelfEffect->timeoutms()) / kMSPerSecond
                                             : kUnknownTrailSeconds;
        BattleObjectExt::Destroy(m_trailingEffectObj, linger);
    }
    m_trailingEffectObj = {};
    m_cfgSelfEffect.reset();

    // Emptying the member keeps the base Destroy from returning the model; the local handle
    // carries it to the last line. The scene node stays set and is still needed for the part
    // lookup below.
    const Handle<Engine::SceneObject> model = std::exchange(m_sceneObject, {});
    float modelLinger = 0;
    if (m_sceneNode) {
        const Handle<Engine::Transform> loop = m_sceneNode->Find(kLoopPart);
        const Handle<Engine::Transform> death = m_sceneNode->Find(kDeathPart);
        // The swap needs both parts. A model with only one of them, or none, keeps its look and
        // goes back with no delay.
        if (loop && death) {
            loop->Owner().SetActive(false);
            death->Owner().SetActive(true);
            modelLinger = kDeathLingerSeconds;
        }
    }
    m_goSpeedCtrl = {};
    m_bulletObj.reset();
    UIFightObject::Destroy();
    BattleObjectExt::Destroy(model, modelLinger);
}

}  // namespace Zorlo
