// The short-lived effects that a fight view shows around its unit. None is tracked once made: each goes back
// through the unit pool after its time, and only the shadow stays with the view.
#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>

#include "assets/ABMgr.h"
#include "battle/flow/events/GameEvent_PlayCommonEffect.h"
#include "battle/view/field/BattleClientMgr.h"
#include "battle/view/field/BattleObjectExt.h"
#include "battle/view/field/UIHolder.h"
#include "battle/view/objects/UIFightObject.h"
#include "config/PBData.h"
#include "config/proto/BattleEnums.pb.h"
#include "config/proto/Effects.pb.h"
#include "config/proto/Skills.pb.h"
#include "engine/resources/Instantiate.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "framework/core/facades/GUInterface.h"
#include "framework/core/log/XLogInAbstract.h"
#include "framework/scene/XUtilsTrees.h"
#include "math/Collision2DTools.h"

namespace Zorlo {

namespace {

constexpr float kMSPerSecond = 1000;

/// A template loaded now, or none, with the failure logged by the asset manager.
Handle<Engine::SceneObject> LoadTemplate(const std::string& path) {
    return ABMgr::instance().LoadAsset<Engine::SceneObject>(path);
}

/// Turns a node about the vertical axis only, to face the point.
void FaceOnGround(Engine::Transform& node, Engine::Vector3 point) {
    // The turn stays about the vertical axis only as long as the point is given at the node's own
    // height, which OnPlayBulletCastEffect sees to; a point above or below would tilt the node.
    const Engine::Vector3 toward = point - node.Position();
    // Two equal points have no direction between them, and normalising a zero vector would give
    // values that are not numbers.
    if (glm::length(toward) > 0)
        node.SetRotation(glm::quatLookAtLH(glm::normalize(toward), Engine::Vector3(0, 1, 0)));
}

}  // namespace

void UIFightObject::PlayCommonEffect(const EventPtr& evt) {
    // A null event gives null here too, so it ends in the same exception as a record of another
    // type.
    const auto* record = dynamic_cast<const GameEvent_PlayCommonEffect*>(evt.get());
    if (!record)
        throw CastError("The common-effect event carries no GameEvent_PlayCommonEffect.");
    for (const CommonEffectArgs& request : record->m_argList) {
        // A clear request does nothing else. Ahead of a gun-fire request in the list it removes
        // the old effects and leaves the new one; behind it, it can take the new one off its bone
        // as well.
        if (request.m_bClear) {
            ClearEffect(request.m_effectType);
            continue;
        }
        switch (request.m_effectType) {
            case Config::EffectGunfire:
                OnPlayBulletCastEffect(request.m_targetObjKey, request.m_skillId, request.m_ownerObjKey);
                break;
            case Config::EffectTrailing: CreateTrailingEffect(request.m_bulletId); break;
            default: break;
        }
    }
}

void UIFightObject::OnPlayBulletCastEffect(int32_t targetKey, int32_t skillId, int32_t ownerObjKey) {
    BattleClientField& field = m_holder.ClientField();
    // Key 0 means that there is no target, and the effect is then left unturned.
    const std::shared_ptr<UIBaseObject> target = targetKey != 0 ? field.GetObjectByKey(targetKey) : nullptr;

    const Config::RowPtr<Config::CfgSkill>& skill = Config::PBData::SkillDic().TryGetValue(skillId);
    if (!skill)
        return;
    const int32_t effectId = skill->startposeffect();
    if (effectId == 0)
        return;
    // The owner's bones, offsets and node place the effect; an owner without a view shows none.
    const std::shared_ptr<UIFightObject> owner = field.GetFightObject(ownerObjKey);
    const Config::RowPtr<Config::CfgEffect>& row = Config::PBData::EffectDic().TryGetValue(effectId);
    if (!row) {
        m_holder.Logger().LogError(fmt::format("Effect Id is not exist !!!, startEffectId:{}", effectId));
        return;
    }
    if (!owner || !owner->GetSceneNode())
        return;

    const Handle<Engine::Transform> bone = owner->GetBoneNode(row->position());
    Handle<Engine::SceneObject> obj;
    // In 3D with a bone, a fresh clone is hung on that bone. Without a bone, and in 2D, the place
    // is worked out from the owner's offset and the effect is asked of the pool. The bone is the
    // owner's, but the 3D flag is this view's.
    if (bone && m_b3DModel) {
        const std::string path = BattleObjectExt::GetCacheUnitTemplate(
            m_holder, m_battleSide, Config::UtEffect, row->templatename(), row->templatepath());
        const Handle<Engine::SceneObject> original = LoadTemplate(path);
        if (!original)
            return;
        obj = field.CloneTemporaryObject(*original);
        obj->GetTransform().SetParent(bone, Engine::Transform::Keep::WorldPlacement);
        ABMgr::instance().RequireAsset(path, obj);
    } else {
        Engine::Transform& ownerNode = *owner->GetSceneNode();
        const Engine::Vector3 offset = owner->GetAttachPoint(row->position()).ToEngineVector3();
        Engine::Quaternion rotation = ownerNode.Rotation();
        if (!m_b3DModel) {
            // A 2D view takes its direction from the owner's logic angle, converted to a yaw,
            // instead of from the node's rotation.
            const float yaw =
                Collision2DTools::EngineDegreeTo2DDirectAngle(owner->GetXAngle().ToEngineDegree());
            rotation = Engine::FromEulerDegrees(Engine::Vector3(0, yaw, 0));
        }
        // The offset is turned first and then added: with a yaw of 90 degrees and the owner at
        // (10, 0, 5), an offset of (0, 0, 1) becomes (1, 0, 0) and the effect stands at (11, 0,
        // 5).
        const Engine::Vector3 position = rotation * offset + ownerNode.Position();
        obj = BattleObjectExt::TakeObjInstance(m_holder, m_battleSide, Config::UtEffect, row->templatename(),
                                               row->templatepath());
        // An empty object stands in, so the steps below need no test for null; it shows nothing
        // and runs out like a real effect.
        if (!obj) {
            obj = Engine::SceneObject::Create();
            m_holder.Logger().LogError(
                fmt::format("UIFightObject.OnPlayBulletCastEffect failed,{} not in cache!!!!! effectId:{}",
                            row->templatename(), row->effectid()));
        }
        obj->GetTransform().SetPosition(position);
        // Binding 1 makes the effect follow the bone, or this view's own node when there is none;
        // with another value it is given no parent here. The position has to be set first, as the
        // parenting keeps the place in the world.
        if (row->binding() == 1) {
            const Handle<Engine::Transform> follow = bone ? bone : m_sceneNode;
            if (follow)
                obj->GetTransform().SetParent(follow, Engine::Transform::Keep::WorldPlacement);
        }
    }
    XUtils::ChangeLayer(Engine::NameToLayer("SceneEffect"), *obj, false);

    Engine::Transform& node = obj->GetTransform();
    if (target && !node.Parent() && m_b3DModel) {
        if (const Handle<Engine::Transform> targetNode = target->GetSceneNode()) {
            const Engine::Vector3 aim = targetNode->Position();
            // The target gives x and z, the effect keeps its own height: a node at height 1 and a
            // target at (3, 2, 4) give the point (3, 1, 4), so the turn stays level.
            FaceOnGround(node, Engine::Vector3(aim.x, node.Position().y, aim.z));
        }
    }
    // A timeout of 2500 gives 2.5 seconds; 0 gives the default of 4, not an effect that lasts for
    // ever.
    const float lifetime = row->timeoutms() == 0 ? kDefaultCastEffectSeconds
                                                 : static_cast<float>(row->timeoutms()) / kMSPerSecond;
    BattleObjectExt::Destroy(obj, lifetime);
}

void UIFightObject::PlayBirthEffect(Handle<Engine::Transform> node) {
    const std::string name = GetCommonBrithEffectName();
    if (name.empty() || !node)
        return;
    const std::string path = GUInterface::GetCacheTemplate(name);
    const Handle<Engine::SceneObject> original = LoadTemplate(path);
    if (!original)
        return;
    const Handle<Engine::SceneObject> obj = m_holder.ClientField().CloneTemporaryObject(*original);
    ABMgr::instance().RequireAsset(path, obj);
    Engine::Transform& effect = obj->GetTransform();
    // Parenting keeps the clone's world placement, but position and scale are then set in the
    // node's terms, so only its rotation remains from before.
    effect.SetParent(node, Engine::Transform::Keep::WorldPlacement);
    effect.SetLocalPosition(Engine::Vector3(0, kBirthEffectHeight, 0));
    effect.SetLocalScale(Engine::Vector3(1));
    XUtils::ChangeLayer(Engine::NameToLayer("SceneEffect"), *obj, false);
    BattleObjectExt::Destroy(obj, kBirthEffectSeconds);
}

void UIFightObject::InitShadow(int32_t /*radius*/) {
    if (!m_sceneNode)
        return;
    const bool heroLike =
        m_unitType == Config::UtHero || m_unitType == Config::UtChief || m_unitType == Config::UtHeroMirror;
    const std::string path = GUInterface::GetCacheTemplate(heroLike ? "shadow_hero" : "shadow_soldier");
    const Handle<Engine::SceneObject> original = LoadTemplate(path);
    // A shadow whose template cannot be loaded is left out.
    if (!original)
        return;
    // A view has one shadow: another call replaces it rather than leave one more that nothing follows.
    if (m_shadow)
        Engine::Destroy(std::exchange(m_shadow, {}));
    // Cleared with the old shadow, so that OnRunShaodw is not left with the node of a destroyed
    // object.
    m_shadowTrans = {};
    Engine::SceneObject& shadow = Engine::Instantiate(*original);
    ABMgr::instance().RequireAsset(path, shadow);
    shadow.SetName("shadow");
    Engine::Transform& node = shadow.GetTransform();
    // Laid flat before the parenting, which keeps the world placement; later turns of the unit are
    // undone by OnRunShaodw.
    node.SetRotation(Engine::kNoRotation);
    node.SetParent(m_sceneNode, Engine::Transform::Keep::WorldPlacement);
    node.SetLocalPosition(GetAttachPoint(Config::AttachBack).ToEngineVector3());
    shadow.SetActive(true);
    m_shadow = shadow;
    m_shadowTrans = node;
}

void UIFightObject::OnRunShaodw() {
    if (m_shadowTrans)
        m_shadowTrans->SetRotation(Engine::kNoRotation);
}

void UIFightObject::ClearEffect(Config::ECEffectType effectType) {
    if (effectType != Config::EffectGunfire)
        return;
    for (const Config::ECAttachId attachId :
         {Config::AttachAtkGunfire, Config::AttachSkillGunfire, Config::AttachBuff}) {
        // Only what hangs on these three bones is reached. An effect bound to the unit's node, or
        // one standing free, ends by its own time instead, and a view whose bones are gone clears
        // nothing.
        if (const Handle<Engine::Transform> bone = GetBoneNode(attachId))
            BattleObjectExt::ClearChild(bone);
    }
}

}  // namespace Zorlo
