/*
 * Mirrors one logic object in the scene. InitObject subscribes to the object's events, copies its
 * state and takes a model; from then on the events drive position, facing and size. Animation and
 * gliding moves are passed on to the GameObjCtrl on the model, while this class chooses how they
 * are played. A death motion starts a timer that sinks the body, and Destroy stops the listening
 * and gives the model back after a delay that leaves room for the sinking. Destroy also clears the
 * node and the controller, which the handlers check before they touch the model.
 */
#include "battle/view/objects/UIBaseObject.h"

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>

#include "battle/flow/agency/IServerAgency.h"
#include "battle/flow/events/ObjectEvents.h"
#include "battle/flow/holders/RootHolder.h"
#include "battle/flow/keys/GlobalKeyGen.h"
#include "battle/flow/solo/SoloMgr.h"
#include "battle/flow/timers/ITimerMgr.h"
#include "battle/units/objects/ILFightObject.h"
#include "battle/units/skills/LBaseMotion.h"
#include "battle/view/ViewListener.h"
#include "battle/view/camera/BattleCamera.h"
#include "battle/view/field/BattleClientMgr.h"
#include "battle/view/field/BattleObjectExt.h"
#include "battle/view/field/UIGameObjSpeedCtrl.h"
#include "battle/view/field/UIHolder.h"
#include "battle/view/model/GameObjCtrl.h"
#include "config/proto/BattleEnums.pb.h"
#include "engine/animation/Animator.h"
#include "engine/base/Errors.h"
#include "engine/graphics/Renderers.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "framework/core/events/Unbox.h"
#include "framework/core/log/XLogInAbstract.h"
#include "framework/scene/XUtilsTrees.h"
#include "framework/scene/XUtilsViews.h"
#include "math/MathX.h"

namespace Zorlo {

namespace {

/// Unit types that never play an animation: their models stand still.
bool PlaysNoAnimation(Config::ECUnitType unitType) {
    return unitType == Config::UtTower || unitType == Config::UtChief;
}

}  // namespace

UIBaseObject::UIBaseObject(UIHolder& holder) : m_holder(holder) {}

// The listeners are bound to this object, so they have to be gone before it is. After Destroy the
// list is already empty and this call does nothing. The holder must still be alive here if a
// subscription on it remains.
UIBaseObject::~UIBaseObject() { StopListening(); }

// What the logic and the scripts see.

void UIBaseObject::PlayAnimation(float speed, int32_t stateNameHash, float transitionDuration) {
    PlayAnimation(speed, stateNameHash, transitionDuration, false, false);
}

void UIBaseObject::PlayAnimation(float speed, int32_t stateNameHash, float transitionDuration,
                                 bool bPlayImdiately, bool ignorePause) {
    // Towers and chiefs are turned away here, so callers such as ChangeMotion need not check the
    // unit type themselves.
    if (PlaysNoAnimation(m_unitType) || !m_objCtrl)
        return;
    m_objCtrl->PlayAnimation(speed, stateNameHash, transitionDuration, bPlayImdiately, ignorePause);
}

void UIBaseObject::SetTowerAtkLine(IUIBaseObject& /*scrObj*/, IUIBaseObject& /*targetObj*/) {}

void UIBaseObject::CloseTowerAtkLine() {}

void UIBaseObject::SetModelPart(bool /*value*/, IUIBaseObject& /*scrObj*/, std::string_view /*partName*/) {}

void UIBaseObject::SetLayer(int32_t layer) {
    if (m_bDestroyed || !m_objCtrl)
        return;
    m_objCtrl->SetModelLayer(layer);
}

// The set-up.

void UIBaseObject::InitObject(const std::shared_ptr<ILBaseObject>& logicObject) {
    if (!logicObject)
        throw NullError("A view needs the logic object that it shows.");
    m_shadowObject = logicObject;
    // Must be set before the first ListenObject, which throws when it finds no hub. It is a weak
    // reference and does not keep the logic object alive; m_shadowObject does that until Destroy.
    m_subscribedHub = logicObject;
    // The cast picks the overload that takes an event. Another ShowHpMp takes a bool, so the bare
    // name would be ambiguous; the same goes for ShowSkin below.
    ListenObject(ColdEventId::BaseObject_ShowHpMp,
                 Bind<static_cast<void (UIBaseObject::*)(const EventPtr&)>(&UIBaseObject::ShowHpMp)>(*this));
    ListenObject(ColdEventId::BaseObject_ShowSkin,
                 Bind<static_cast<void (UIBaseObject::*)(const EventPtr&)>(&UIBaseObject::ShowSkin)>(*this));
    ListenObject(ColdEventId::BaseObject_LookAt, Bind<&UIBaseObject::LookAt>(*this));
    ListenObject(ColdEventId::BaseObject_LookTo, Bind<&UIBaseObject::LookTo>(*this));
    ListenObject(ColdEventId::BaseObject_SetPosition, Bind<&UIBaseObject::SetPosition>(*this));
    ListenObject(ColdEventId::BaseObject_SetSmoothMove, Bind<&UIBaseObject::OnSmoothMove>(*this));
    ListenObject(ColdEventId::BaseObject_SetSize, Bind<&UIBaseObject::SetSize>(*this));

    // These copies have to be made before CreateSceneObject, which chooses the model by side, unit
    // type and template name and places it at m_position. They also remain readable after Destroy
    // has let the logic object go.
    m_objectKey = logicObject->GetObjectKey();
    m_objectType = logicObject->GetObjectType();
    m_position = logicObject->GetPosition();
    m_templateName = logicObject->GetTemplateName();
    m_battleSide = logicObject->GetBattleSide();
    m_baseState = logicObject->GetBaseState();
    m_unitType = logicObject->GetUnitType();
    m_isVisible = logicObject->IsVisible();

    m_sceneObject = CreateSceneObject();
    Engine::SceneObject& sceneObject = *m_sceneObject;
    Engine::Transform& node = sceneObject.GetTransform();
    m_sceneNode = node;
    // The order matters: detaching while keeping the world placement can write the old parent's
    // scale into the local one, so the scale is set to 1 afterwards. That also clears a scale that
    // SetSize gave the model for an earlier unit.
    node.SetParent(nullptr, Engine::Transform::Keep::WorldPlacement);
    node.SetLocalScale(Engine::Vector3(1));

    // A pooled model comes back with the controller of its last unit, which only needs resetting.
    if (const Handle<GameObjCtrl> existing = sceneObject.GetComponent<GameObjCtrl>()) {
        existing->Reset();
        m_objCtrl = existing;
    } else {
        m_objCtrl = sceneObject.AddComponent<GameObjCtrl>();
    }

    Handle<Engine::Animator> animator;
    // Bullets are not searched for an animator at all, and an effect may lack one without a word.
    // For the other types a missing animator is logged and a fresh one is added, so that Init
    // still receives one.
    if (m_objectType != LObjectType::TYPE_BULLET) {
        animator = sceneObject.GetComponentInChildren<Engine::Animator>();
        if (!animator && m_objectType != LObjectType::TYPE_EFFECT) {
            m_holder.Logger().LogWarning("The model has no animation controller: " + ToString());
            animator = sceneObject.AddComponent<Engine::Animator>();
        }
    }
    const bool isHero = m_objectType == LObjectType::TYPE_HERO;
    m_objCtrl->Init(m_holder, animator, isHero);
    m_b3DModel = m_objCtrl->Is3DModel();
    m_objCtrl->UpdateLuaPosition(m_position);
    m_objCtrl->SetIsHero(isHero);

    // Just the one sprite renderer that the search returns gets the order of its unit type; other
    // renderers below the model keep theirs.
    if (const Handle<Engine::SpriteRenderer> sprite =
            sceneObject.GetComponentInChildren<Engine::SpriteRenderer>())
        sprite->sortingOrder = m_holder.keyGen().GenObjectOrderLayer(m_unitType);
}

std::string UIBaseObject::GetInitTemplatePath() const { return {}; }

// The event handler of the same name unpacks the flag and passes it to this overload, which shows
// nothing in this class. ShowHpMp works the same way.
void UIBaseObject::ShowSkin(bool /*bVisible*/) {}

void UIBaseObject::ShowHpMp(bool /*bVisible*/) {}

void UIBaseObject::OnRun(int32_t /*deltaTimeMS*/) {}

// Does not return an empty handle: when no instance can be taken, an empty scene object stands in
// and an error is logged. InitObject relies on this when it dereferences the result without a
// check.
Handle<Engine::SceneObject> UIBaseObject::CreateSceneObject() {
    const std::string path = GetInitTemplatePath();
    Handle<Engine::SceneObject> obj =
        BattleObjectExt::TakeObjInstance(m_holder, m_battleSide, m_unitType, m_templateName, path);
    if (!obj) {
        obj = Engine::SceneObject::Create();
        const int32_t unitId = m_shadowObject ? m_shadowObject->GetUnitId() : 0;
        m_holder.Logger().LogError(fmt::format("CreateSceneObject failed,{} not in cache!!!!! unitId:{} {}",
                                               m_templateName, unitId, Config::ECUnitType_Name(m_unitType)));
    }
    Engine::Transform& node = obj->GetTransform();
    node.SetPosition(m_position.ToEngineVector3());
    node.SetRotation(Engine::kNoRotation);
    obj->SetActive(true);
    // A model on the SceneEffect layer keeps it; one on another layer is moved to SceneObjs.
    if (obj->Layer() != Engine::NameToLayer("SceneEffect"))
        XUtils::ChangeLayer(Engine::NameToLayer("SceneObjs"), *obj, false);
    return obj;
}

// The hubs.

void UIBaseObject::ListenObject(ColdEventId eventId, EventListener listener) {
    const std::shared_ptr<ILBaseObject> hub = m_subscribedHub.lock();
    if (!hub)
        throw NullError("The view listens to no logic object.");
    // Only a subscription that the hub accepted is recorded, so StopListening removes just what
    // this view added. Registering comes first because the move afterwards empties the local
    // listener.
    if (hub->RegisterEvent(eventId, ViewListener(listener)))
        m_subscriptions.push_back({eventId, std::move(listener), false});
}

void UIBaseObject::ListenHolder(ColdEventId eventId, EventListener listener) {
    if (m_holder.RegisterEvent(eventId, ViewListener(listener)))
        m_subscriptions.push_back({eventId, std::move(listener), true});
}

void UIBaseObject::StopListening() {
    const std::shared_ptr<ILBaseObject> hub = m_subscribedHub.lock();
    // The list is emptied before the loop, which makes a repeated call harmless. If the logic
    // object is already gone, its entries are simply dropped, while those on the holder are still
    // unregistered.
    for (const Subscription& subscription : std::exchange(m_subscriptions, {})) {
        if (subscription.onHolder)
            m_holder.UnregisterEvent(subscription.eventId, subscription.listener);
        else if (hub)
            hub->UnregisterEvent(subscription.eventId, subscription.listener);
    }
    m_subscribedHub.reset();
}

// The handlers. None but the placement's releases its record: the others belong to their senders.

void UIBaseObject::ShowHpMp(const EventPtr& evt) {
    ShowHpMp(RecordOf<BattleEventArgs_ShowHpMp>(evt).bVisible);
}

void UIBaseObject::ShowSkin(const EventPtr& evt) {
    ShowSkin(RecordOf<BattleEventArgs_ShowSkin>(evt).bVisible);
}

void UIBaseObject::LookAt(const EventPtr& evt) {
    if (m_bDestroyed || !m_sceneNode)
        return;
    Engine::Transform& node = *m_sceneNode;
    Engine::Vector3 target = RecordOf<BattleEventArgs_LookAt>(evt).m_targetPos.ToEngineVector3();
    // Taking over the node's own height keeps the turn level, so a unit does not tilt toward a
    // higher or lower target. Bullets keep the real height and may point up or down.
    if (m_objectType != LObjectType::TYPE_BULLET)
        target.y = node.Position().y;
    // Bullets and effects turn at once; the other unit types turn over kSmoothTurnMS through the
    // controller.
    if (m_unitType == Config::UtBullet || m_unitType == Config::UtEffect) {
        const Engine::Vector3 toward = target - node.Position();
        // A target at the node's own position has no direction, and normalizing a zero vector
        // would give an invalid rotation, so the old facing stays.
        if (glm::length(toward) > 0)
            node.SetRotation(glm::quatLookAtLH(glm::normalize(toward), Engine::Vector3(0, 1, 0)));
        return;
    }
    if (m_objCtrl)
        m_objCtrl->SetSmoothLookAt(target, kSmoothTurnMS);
}

void UIBaseObject::LookTo(const EventPtr& evt) {
    if (m_bDestroyed || !m_sceneNode)
        return;
    const XAngle angle = RecordOf<BattleEventArgs_LookTo>(evt).m_targetAngle;
    // The turn still to be made, not the final angle: a model at 30 degrees that is told to face
    // 90 gets 60, which is what RotateY is given below.
    const float diff = angle.ToEngineDegree() - Engine::ToEulerDegrees(m_sceneNode->LocalRotation()).y;
    if (!m_objCtrl)
        return;
    // Heroes and monsters stop a turn under way even when they already face the wanted angle. For
    // the other types a difference of 0 returns first and leaves such a turn running. Only heroes
    // and monsters honour the angle's smooth flag.
    if (m_unitType == Config::UtHero || m_unitType == Config::UtMonster) {
        m_objCtrl->StopRotate();
        if (diff == 0)
            return;
        if (angle.smooth())
            m_objCtrl->SetSmoothLookTo(angle, kSmoothTurnMS);
        else
            m_objCtrl->RotateY(diff);
        return;
    }
    if (diff == 0)
        return;
    m_objCtrl->StopRotate();
    m_objCtrl->RotateY(diff);
}

void UIBaseObject::SetPosition(const EventPtr& evt) {
    auto& record = RecordOf<BattleEventArgs_SetPosition>(evt);
    // The position is copied before Release, after which the record must not be read. The release
    // comes ahead of the checks below so that it happens even when the view is already destroyed.
    const XVector3 newPos = record.m_newPos;
    record.Release();
    // The view of a destroyed object has let its node go; the logic may still move it once.
    if (m_bDestroyed || !m_sceneNode)
        return;
    m_position = newPos;
    const Engine::Vector3 metres = newPos.ToEngineVector3();
    m_sceneNode->SetPosition(metres);
    if (m_objCtrl)
        m_objCtrl->UpdateLuaPosition(newPos);
    if (TellsWhereItGoes()) {
        const auto told =
            std::make_shared<GameEventArgs>(ColdEventId::BattleClient_ObjSetPosition, m_objectKey);
        told->SetParam1(metres);
        m_holder.SendEvent(ColdEventId::BattleClient_ObjSetPosition, told);
    }
}

void UIBaseObject::OnSmoothMove(const EventPtr& evt) { SetSmoothMove(evt); }

int32_t UIBaseObject::ShownDuration(int32_t battleMS) const {
    if (!m_holder.Root().IsClientReplay())
        return battleMS;
    // During a client replay the time shrinks with the playback speed: 600 ms of battle at double
    // speed are shown in 300 ms. Outside a replay the battle time is used unchanged.
    return MathX::FixToInt(static_cast<float>(battleMS) / m_holder.ServerAgencyShadow().GetVideoSpeedTimes());
}

void UIBaseObject::SetSmoothMove(const EventPtr& evt) {
    const auto& record = RecordOf<BattleEventArgs_SetSmoothMove>(evt);
    if (!m_objCtrl)
        return;
    const Engine::Vector3 from = record.m_fromPos.ToEngineVector3();
    const Engine::Vector3 to = record.m_toPos.ToEngineVector3();
    const int32_t shownMS = ShownDuration(record.m_diffTime);
    m_objCtrl->SetSmoothMove(from, to, shownMS);
    // The stored position jumps to the end of the move at once, while the model is still gliding
    // there. Code that reads m_position therefore gets the destination, not the place seen on
    // screen.
    m_position = record.m_toPos;
    if (TellsWhereItGoes()) {
        const auto told =
            std::make_shared<GameEventArgs>(ColdEventId::BattleClient_ObjSmoothMove, m_objectKey);
        told->SetParam1(from);
        told->SetParam2(to);
        // Listeners receive the shown duration rather than the battle's, so that whatever follows
        // the unit can keep pace with the model in a replay.
        told->SetParam3(shownMS);
        m_holder.SendEvent(ColdEventId::BattleClient_ObjSmoothMove, told);
    }
}

void UIBaseObject::SetSize(const EventPtr& evt) {
    if (m_bDestroyed || !m_sceneNode)
        return;
    // Percent of the natural size.
    const float scale = static_cast<float>(RecordOf<BattleEventArgs_SetSize>(evt).m_size) * 0.01f;
    // The scale is absolute, so repeated events do not multiply: 150 gives 1.5, and a later 100
    // brings back 1.
    m_sceneNode->SetLocalScale(Engine::Vector3(scale));
}

// For these four kinds SetPosition and SetSmoothMove repeat each move on the holder under the
// object's key. Others, such as bullets and effects, move without telling anyone.
bool UIBaseObject::TellsWhereItGoes() const {
    switch (m_objectType) {
        case LObjectType::TYPE_MONSTER:
        case LObjectType::TYPE_HERO:
        case LObjectType::TYPE_CHIEF:
        case LObjectType::TYPE_SPEC_SOLDIER: return true;
        default: return false;
    }
}

// Motions.

void UIBaseObject::ChangeMotion(float speed, MotionId motionId) {
    if (m_bDestroyed)
        return;
    int32_t stateHash = 0;
    // A controlled unit has no single animation: the fighter's current sub-state names it. If the
    // logic object is no fighter or has been let go, the hash stays 0.
    if (motionId == MotionId::MOTION_BECONTROLLED) {
        if (const auto fighter = std::dynamic_pointer_cast<ILFightObject>(m_shadowObject))
            stateHash = LBaseMotion::GetHashByAnimationName(fighter->GetSubStateAnimation());
    } else {
        stateHash = LBaseMotion::GetMotionHashById(motionId);
    }

    float transition = kMotionTransition;
    bool atOnce = true;
    // By default only a death is played regardless of a pause. Of the special cases below, the win
    // motion in the win state does so too.
    bool ignorePause = m_baseState == LBaseState::STATE_DEATH || motionId == MotionId::MOTION_DEATH;
    if (m_baseState == LBaseState::STATE_IDLE && motionId == MotionId::MOTION_IDLE &&
        m_lastState == LBaseState::STATE_IDLE) {
        // A transition of 0 means no blending. An idle that follows an idle also does not ask to
        // be played at once.
        transition = 0, atOnce = false, ignorePause = false;
    } else if (m_baseState == LBaseState::STATE_REBIRTH && motionId == MotionId::MOTION_IDLE &&
               m_lastState == LBaseState::STATE_DEATH) {
        // A revived unit goes straight to idle instead of blending out of its death pose.
        transition = 0, atOnce = false, ignorePause = false;
    } else if (m_baseState == LBaseState::STATE_DEPLOY && motionId == MotionId::MOTION_DEPLOY &&
               m_lastState == LBaseState::STATE_NONE) {
        transition = 0, atOnce = true, ignorePause = false;
    } else if (motionId == MotionId::MOTION_WIN && m_baseState == LBaseState::STATE_WIN) {
        transition = 0, atOnce = true, ignorePause = true;
    }
    PlayAnimation(speed, stateHash, transition, atOnce, ignorePause);

    const bool dying = motionId == MotionId::MOTION_DEATH || m_baseState == LBaseState::STATE_DEATH;
    // Either the motion or the base state is enough to count as dying. Chiefs are left standing; a
    // tower passes through here although PlayAnimation ignored it.
    if (dying && m_unitType != Config::UtChief) {
        // Tells Destroy to keep m_sceneObject, which the timer set up in the next call still
        // needs.
        m_bPlayingDieAnimation = true;
        PlayDisappearTween(m_bodyFlowTime - transition);
    }
}

bool UIBaseObject::CheckCompleteAniamtion(int32_t stateNameHash) const {
    return m_objCtrl && m_objCtrl->CheckCompleteAniamtion(stateNameHash);
}

void UIBaseObject::UpdateAnimationSpeed() {
    if (m_objCtrl)
        m_objCtrl->UpdateAnimationSpeed(false);
}

void UIBaseObject::UpdateAnimationSpeed(float speed) {
    if (m_bDestroyed || !m_objCtrl)
        return;
    m_objCtrl->SetAnimationSpeed(speed);
}

// Read live from the logic object, so it can be ahead of a model that is still turning smoothly.
// Once Destroy has run, it is a default angle.
XAngle UIBaseObject::GetXAngle() const { return m_shadowObject ? m_shadowObject->GetAngle() : XAngle(); }

// The body's end.

ITimerMgr* UIBaseObject::ViewTimerMgr() const {
    const SoloMgr& solo = m_holder.Root().SoloMgr();
    return solo.GetTimerMgr(solo.GetTimeAxis(this));
}

// Waits m_deathAnimTime seconds, then sinks the body over the given time. With a death of 1.5 s, a
// body time of 2 s and a transition of 0.1 s, the sinking runs from 1.5 s to 3.4 s. Destroy's
// delay outside a replay is 1.5 + 2 = 3.5 s, which covers it. Without a death time there is no
// sinking, but the controller is stopped all the same.
void UIBaseObject::PlayDisappearTween(float time) {
    if (m_objCtrl)
        m_objCtrl->Stop();
    if (m_deathAnimTime <= 0)
        return;
    ITimerMgr* timers = ViewTimerMgr();
    if (!timers)
        return;
    const auto delayMS = static_cast<int32_t>(m_deathAnimTime * 1000);
    // The registry lets a destroyed view go at once; the timer keeps it until its body has sunk.
    const std::shared_ptr<UIBaseObject> self = shared_from_this();
    // Noted at the moment of death and compared when the timer fires; a different count means that
    // the model has been given out again since.
    const uint32_t takes = BattleObjectExt::TakeCount(m_sceneObject);
    timers->RegisterTimer(
        delayMS,
        [self, time, takes] {
            // A body that its pool has taken back, and maybe handed to another unit, is no longer this one's.
            if (!self->m_sceneObject || !self->m_sceneObject->IsActiveSelf() ||
                BattleObjectExt::TakeCount(self->m_sceneObject) != takes)
                return;
            Engine::SceneObject& body = *self->m_sceneObject;
            XUtils::ChangeLayer(Engine::NameToLayer("SceneWorld"), body, true);
            const Handle<BattleCamera> camera = self->m_holder.ClientField().GetBattleCamera();
            if (!camera || !camera->GetMainCamera() || !camera->GetMapCamera())
                return;
            // Has to come before the tween, which only moves Y and starts from wherever this step
            // leaves the body. If a camera is missing, the body changes layer but does not sink.
            XUtils::ChangeTransBetweenCameras(*camera->GetMainCamera(), *camera->GetMapCamera(),
                                              body.GetTransform());
            Engine::MoveAxisTo(body.GetTransform(), Engine::Axis::Y, kSunkHeight, std::max(time, 0.0f));
        },
        1);
}

void UIBaseObject::Destroy() {
    // Runs while m_shadowObject still keeps the logic object alive, so that the hub can be reached
    // and the listeners taken off it.
    StopListening();
    const LObjectType objectType = m_objectType;
    m_shadowObject.reset();
    m_sceneNode = nullptr;
    m_bDestroyed = true;
    if (m_objCtrl) {
        // The controller stays on the model and may come back with it for another unit, so a pause
        // is lifted before it is let go.
        m_objCtrl->Resume();
        m_objCtrl->Stop();
        m_objCtrl = nullptr;
    }

    // Only monsters, heroes and special soldiers leave a body behind; the others are given back
    // without delay. In a replay the wait shrinks with the speed, 3.5 s at double speed becoming
    // 1.75 s, and a factor of 0 is not divided by.
    float delay = 0;
    if (objectType == LObjectType::TYPE_MONSTER || objectType == LObjectType::TYPE_HERO ||
        objectType == LObjectType::TYPE_SPEC_SOLDIER) {
        delay = m_deathAnimTime + m_bodyFlowTime;
        if (m_holder.Root().IsClientReplay()) {
            const float factor = m_holder.ServerAgencyShadow().GetVideoSpeedTimes();
            if (factor > 0)
                delay /= factor;
        }
    }
    BattleObjectExt::Destroy(m_sceneObject, delay);
    // A dying view keeps the handle because its timer has yet to sink the body; the timer checks
    // for itself whether the model is still this view's.
    if (!m_bPlayingDieAnimation)
        m_sceneObject = nullptr;
}

// Pause, visibility and drawing order.

void UIBaseObject::Pause() {
    if (m_sceneObject && m_goSpeedCtrl)
        m_goSpeedCtrl->Pause();
}

void UIBaseObject::Resume() {
    if (m_sceneObject && m_goSpeedCtrl)
        m_goSpeedCtrl->Resume();
}

void UIBaseObject::Hide() {
    if (m_sceneObject)
        m_sceneObject->SetActive(false);
}

void UIBaseObject::Show() {
    if (m_sceneObject)
        m_sceneObject->SetActive(true);
}

// Fills two parallel lists in which the same index means the same renderer and its former order.
// Call ResetSortingOrder before calling this again, since a second call records the solo orders as
// the former ones.
void UIBaseObject::SetSoloSortingOrder() {
    m_renderer.clear();
    m_rendererSortOrder.clear();
    if (!m_sceneObject)
        return;
    m_renderer = m_sceneObject->GetComponentsInChildren<Engine::Renderer>(true);
    for (const Handle<Engine::Renderer>& renderer : m_renderer) {
        m_rendererSortOrder.push_back(renderer->sortingOrder);
        renderer->sortingOrder = GlobalKeyGen::GetSoloSortingOrder(renderer->sortingOrder);
    }
}

// Does nothing after Destroy, when the renderers may already belong to another unit. The lists are
// kept, so a repeated call just writes the same orders again.
void UIBaseObject::ResetSortingOrder() {
    if (m_bDestroyed || m_rendererSortOrder.empty())
        return;
    for (size_t i = 0; i < m_renderer.size() && i < m_rendererSortOrder.size(); ++i) {
        if (const Handle<Engine::Renderer>& renderer = m_renderer[i])
            renderer->sortingOrder = m_rendererSortOrder[i];
    }
}

void UIBaseObject::SetLayer(Handle<Engine::Transform> node, int32_t layer, bool changeChild) {
    if (!node)
        return;
    node->Owner().SetLayer(layer);
    if (!changeChild)
        return;
    // Passing true on carries the layer down through the whole subtree, not just to the direct
    // children.
    for (size_t i = 0; i < node->ChildCount(); ++i)
        SetLayer(node->Child(i), layer, true);
}

std::string UIBaseObject::ToString() const { return Describe("UIBaseObject"); }

std::string UIBaseObject::Describe(std::string_view className) const {
    // The unit id is the one value read from the logic object, and it becomes 0 after Destroy. The
    // rest comes from the copies made in InitObject, so a log line can still identify a destroyed
    // view.
    const int32_t unitId = m_shadowObject ? m_shadowObject->GetUnitId() : 0;
    return fmt::format("{} side:{} unitType:{} unitId:{} templateName:{} objectKey:{}", className,
                       EnumName(m_battleSide), Config::ECUnitType_Name(m_unitType), unitId, m_templateName,
                       m_objectKey);
}

}  // namespace Zorlo
