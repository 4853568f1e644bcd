/*
 * Places a pooled particle model according to its effect row and the view of the object that owns
 * it. Set-up runs in a fixed order: the logic effect is stored, the base takes the model, the
 * attach step places and turns it, and the animation speed goes to the speed controller last. The
 * attach step needs the owner's view to be registered with the client field already. A separate
 * static path plays an effect from its row alone, with no logic object, owner or view behind it.
 */
#include "battle/view/objects/UIEffectObject.h"

#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>

#include "battle/units/objects/ILEffectObject.h"
#include "battle/view/field/BattleClientField.h"
#include "battle/view/field/BattleObjectExt.h"
#include "battle/view/field/UIGameObjSpeedCtrl.h"
#include "battle/view/field/UIHolder.h"
#include "battle/view/objects/UIFightObject.h"
#include "config/PBData.h"
#include "config/proto/Effects.pb.h"
#include "config/proto/Units.pb.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Renderers.h"
#include "engine/scene/SceneObject.h"
#include "framework/core/log/XLog.h"
#include "math/Collision2DTools.h"

namespace Zorlo {

namespace {

constexpr int32_t kNeverRemoved = -1;
constexpr float kMSPerSecond = 1000;
const Engine::Vector3 kWorldUp{0, 1, 0};

/// Gives every particle renderer in the model that sorting order.
void SetParticleOrder(const Engine::SceneObject& model, int32_t order) {
    for (const Handle<Engine::ParticleRenderer>& renderer :
         model.GetComponentsInChildren<Engine::ParticleRenderer>())
        renderer->sortingOrder = order;
}

/// The rotation whose forward axis points along `forward`, with its up as near `up` as it can be.
Engine::Quaternion LookRotation(Engine::Vector3 forward, Engine::Vector3 up) {
    // A zero vector has no direction and cannot be normalized, so it gives the neutral rotation.
    if (glm::length(forward) == 0)
        return Engine::kNoRotation;
    const Engine::Vector3 z = glm::normalize(forward);
    Engine::Vector3 x = glm::cross(up, z);
    // The cross product vanishes when forward is parallel to up. For forward and up both (0, 1,
    // 0), the z axis steps in and x becomes (-1, 0, 0).
    if (glm::length(x) == 0)
        x = glm::cross(Engine::Vector3(0, 0, 1), z);
    x = glm::normalize(x);
    const Engine::Vector3 y = glm::cross(z, x);
    return glm::quat_cast(glm::mat3(x, y, z));
}

}  // namespace

UIEffectObject::UIEffectObject(UIHolder& holder) : UIBaseObject(holder) {}

UIEffectObject::~UIEffectObject() = default;

void UIEffectObject::InitObject(const std::shared_ptr<ILBaseObject>& obj) {
    // Stored before the base set-up, because GetInitTemplatePath reads it when the model is
    // chosen.
    m_shadowEffectObject = std::dynamic_pointer_cast<ILEffectObject>(obj);
    UIBaseObject::InitObject(obj);
    InitAttachPosition();
    if (m_shadowEffectObject)
        m_speed = m_shadowEffectObject->GetAnimSpeed();
    m_goSpeedCtrl = m_holder.ClientField().AddTemporaryObject(m_sceneObject);
    if (UIGameObjSpeedCtrl* speedCtrl = m_goSpeedCtrl.Get())
        speedCtrl->UpdateSpeed(m_speed);
}

std::string UIEffectObject::GetInitTemplatePath() const {
    if (!m_shadowEffectObject || !m_shadowEffectObject->GetCfgEffect())
        return {};
    return m_shadowEffectObject->GetCfgEffect()->templatepath();
}

void UIEffectObject::Destroy() {
    m_shadowEffectObject.reset();
    UIBaseObject::Destroy();
}

void UIEffectObject::InitOther(int32_t /*effectId*/, float /*size*/, int32_t /*inSkillID*/,
                               int32_t /*inSkillLevel*/, int32_t inRotate) {
    // Zero means no turn is wanted, so a yaw of exactly 0 degrees cannot be requested through this
    // argument.
    if (inRotate == 0 || IsDestroyed() || !m_sceneNode)
        return;
    Engine::Vector3 angles = Engine::ToEulerDegrees(m_sceneNode->LocalRotation());
    angles.y = static_cast<float>(inRotate);
    m_sceneNode->SetLocalRotation(Engine::FromEulerDegrees(angles));
}

void UIEffectObject::InitAttachPosition() {
    if (!m_shadowEffectObject || !m_sceneNode)
        return;
    // Each early return from here on leaves the effect as the base set-up placed it.
    const std::shared_ptr<ILBaseObject> owner = m_shadowEffectObject->GetOwner();
    if (!owner)
        return;
    const std::shared_ptr<UIFightObject> ownerView = std::dynamic_pointer_cast<UIFightObject>(
        m_holder.ClientField().GetObjectByKey(owner->GetObjectKey()));
    if (!ownerView)
        return;
    const Config::RowPtr<Config::CfgEffect>& effectRow = m_shadowEffectObject->GetCfgEffect();
    if (!effectRow)
        return;
    const Config::RowPtr<Config::CfgUnit>& unitRow = ownerView->GetCfgUnit();
    const Handle<Engine::Transform> ownerNode = ownerView->GetSceneNode();
    Engine::Transform& effect = *m_sceneNode;
    // Takes the owner model's rotation, when the owner still has its model.
    const auto takeOwnerRotation = [&ownerNode, &effect] {
        if (ownerNode)
            effect.SetRotation(ownerNode->Rotation());
    };

    const Config::ECAttachId attach = effectRow->position();
    bool rotateAtEnd = true;
    if (attach != Config::AttachNone) {
        // This default holds when the owner has no unit row, or when its unit has no row for this
        // attach point.
        Config::ECInitPosType posType = Config::PosOriginOfParent;
        if (unitRow) {
            const int64_t key = Config::PBData::GenKey(unitRow->id(), attach);
            if (const auto& attachRow = Config::PBData::UnitAttachesDic().TryGetValue(key))
                posType = attachRow->initpostype();
        }
        // A model without that bone offers its root node instead.
        Handle<Engine::Transform> bone = ownerView->GetBoneNode(attach);
        if (!bone)
            bone = ownerNode;

        const bool ownerIs3D = ownerView->Is3DModel();
        float angle2D = 0;
        if (!ownerIs3D) {
            const float degrees = ownerView->GetXAngle().engineDegree();
            const Config::ECArmyType armyType = unitRow ? unitRow->army() : Config::ArmyPass;
            // Only 2D owners need this angle. Infantry and cavalry use the direct conversion;
            // other armies, and an owner without a unit row, use the forward one.
            angle2D = armyType == Config::ArmyInfantry || armyType == Config::ArmyCavalry
                          ? Collision2DTools::EngineDegreeTo2DDirectAngle(degrees)
                          : Collision2DTools::EngineDegreeTo2DForwardAngle(degrees);
        }

        // A bound effect becomes a child of the bone and follows it. The parent is set before the
        // world position, so the position written last decides where the effect ends up.
        if (effectRow->binding() == 1) {
            effect.SetLocalScale(Engine::Vector3(1));
            if (!ownerIs3D)
                effect.SetRotation(Engine::FromEulerDegrees({0, angle2D, 0}));
            if (bone)
                effect.SetParent(bone);
            if (posType == Config::PosOriginOfParent)
                takeOwnerRotation();
            // This replaces the owner's rotation that may just have been taken: on a 3D owner the
            // effect lines up with its bone.
            if (ownerIs3D)
                effect.SetLocalRotation(Engine::kNoRotation);
            const XVector3 place = ownerView->GetPosition() + ownerView->GetAttachPoint(attach);
            // An unbound effect keeps its place and gets no parent, so it does not follow the
            // owner afterwards.
            effect.SetPosition(place.ToEngineVector3());
        } else if (posType == Config::PosOriginOfParent) {
            takeOwnerRotation();
        }

        if (effectRow->orderinlayer() != 0)
            SetParticleOrder(effect.Owner(), effectRow->orderinlayer());

        // A hit effect takes only its height from the attach point; x and z stay. With the effect
        // at (4, 0, 7) and the hit point at height 1.2, it moves to (4, 1.2, 7).
        if (attach == Config::AttachBeHit && unitRow) {
            const XVector3 hit = ownerView->GetPosition() + ownerView->GetAttachPoint(Config::AttachBeHit);
            const Engine::Vector3 position = effect.Position();
            effect.SetPosition({position.x, hit.ToEngineVector3().y, position.z});
            takeOwnerRotation();
        } else if (attach != Config::AttachBuff && effectRow->useownerangle() == 1) {
            if (ownerIs3D)
                takeOwnerRotation();
            else
                effect.SetRotation(Engine::FromEulerDegrees({0, angle2D, 0}));
        }
        // The attach branch has settled the rotation, so the owner's must not be applied again
        // below; only facing the camera may still override it.
        rotateAtEnd = false;
    }

    if (effectRow->lookatcamera() >= 1)
        LookAtCamera(effect);
    else if (rotateAtEnd)
        takeOwnerRotation();
    UpdateAnimationSpeed();
}

void UIEffectObject::LookAtCamera(Engine::Transform& transform) {
    const Handle<Engine::Camera> camera = Engine::Camera::Main();
    if (!camera)
        return;
    const Engine::Vector3 toCamera = camera->GetTransform().Position() - transform.Position();
    // The first product is level and square to the line of sight, the second square to the
    // effect's own up. For an upright effect at the origin and a camera at (0, 5, 5) they are (5,
    // 0, 0) and (0, 0, -5). With the camera straight above, both are zero and the effect ends
    // unturned.
    const Engine::Vector3 across = glm::cross(kWorldUp, toCamera);
    const Engine::Vector3 forward = glm::cross(transform.Up(), across);
    transform.SetRotation(LookRotation(forward, kWorldUp));
}

Handle<Engine::SceneObject> UIEffectObject::CreatePureUIEffect(UIHolder* /*holder*/, int32_t effectId,
                                                               Engine::Vector3 position,
                                                               Handle<Engine::Transform> parent) {
    const Config::RowPtr<Config::CfgEffect>& row = Config::PBData::EffectDic().TryGetValue(effectId);
    if (!row) {
        XLog::LogError(fmt::format("EffectId is not exist !!! ID:{}", effectId));
        return {};
    }
    // The instance is asked for by template name alone, without a side or a holder, so this works
    // outside any view.
    const Handle<Engine::SceneObject> instance = BattleObjectExt::TakeObjInstance(row->templatename());
    Engine::SceneObject* effect = instance.Get();
    if (!effect)
        return {};
    Engine::Transform& transform = effect->GetTransform();
    transform.SetPosition(position);
    transform.SetRotation(Engine::kNoRotation);
    effect->SetActive(true);
    // The row's time is in milliseconds and the removal takes seconds: 1500 gives 1.5. For -1 no
    // removal is scheduled, and the caller has to return the instance.
    if (row->timeoutms() != kNeverRemoved)
        BattleObjectExt::Destroy(instance, static_cast<float>(row->timeoutms()) / kMSPerSecond);
    if (row->orderinlayer() != 0)
        SetParticleOrder(*effect, row->orderinlayer());
    // The parent comes after the placement and keeps the world placement, so the position passed
    // in stays a world position under any parent.
    if (parent)
        transform.SetParent(parent, Engine::Transform::Keep::WorldPlacement);
    return instance;
}

}  // namespace Zorlo
