/*
 * Drives a hero's model from set-up to death. InitObject finds the skin and stores its handle and
 * resting height, and ShowSkin later uses both to hide the body and bring it back. Death takes two
 * routes: DoDeath ends with the view's own removal, while DestroyView plays the same effect but
 * only switches the model off. The skill-animation chance is a pair of calls, a check and a
 * cool-down start, which share m_isInShowTimeCD.
 */
#include "battle/view/objects/UIHeroObject.h"

#include "assets/ABMgr.h"
#include "battle/flow/records/StageInfo.h"
#include "battle/flow/timers/ITimerMgr.h"
#include "battle/units/objects/ILFightObject.h"
#include "battle/view/debug/PathFindRange.h"
#include "battle/view/field/BattleClientMgr.h"
#include "battle/view/field/BattleObjectExt.h"
#include "battle/view/field/UIHolder.h"
#include "battle/view/objects/UIEffectObject.h"
#include "config/PBData.h"
#include "config/proto/BattleEnums.pb.h"
#include "config/proto/Stages.pb.h"
#include "config/proto/Units.pb.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "framework/core/facades/GUInterface.h"
#include "framework/core/log/XLogInAbstract.h"
#include "math/MathX.h"

namespace Zorlo {

UIHeroObject::UIHeroObject(UIHolder& holder) : UIFightObject(holder) {}

void UIHeroObject::InitObject(const std::shared_ptr<ILBaseObject>& logicObject) {
    UIFightObject::InitObject(logicObject);
    AddRangeGizmo();
    ListenObject(ColdEventId::HeroObj_OnHeroRebirth, Bind<&UIHeroObject::OnRebirth>(*this));
    ListenObject(ColdEventId::ShowDeadHeroCountTime, Bind<&UIHeroObject::OnShowDeadHeroCountTime>(*this));

    if (m_cfgUnit)
        SetModelScale(m_cfgUnit->modelscale());
    if (m_sceneNode) {
        Engine::Transform& node = *m_sceneNode;
        // Only the turn about the vertical axis is taken from the logic angle; the other two
        // angles are set to 0.
        node.SetLocalRotation(Engine::FromEulerDegrees(Engine::Vector3(0, GetXAngle().ToEngineDegree(), 0)));
        if (node.ChildCount() > 0) {
            // The resting height must be read before ShowSkin first moves the skin, because m_y is
            // what puts it back at the right level. A model without a "skin" node leaves m_smr
            // null, and ShowSkin then does nothing.
            const Handle<Engine::Transform> skin = node.Find("skin");
            m_smr = skin ? Handle<Engine::SceneObject>(skin->Owner()) : nullptr;
            if (skin)
                m_y = skin->LocalPosition().y;
        }
    }
    ShowSkin(m_isVisible);
    if (m_unitType == Config::UtHero)
        InitSkillAnimConditions();
}

void UIHeroObject::InitSkillAnimConditions() {
    const int32_t stageId = m_holder.StageInfo().m_stageId;
    // With no entry for the stage, the members keep their defaults: 60 seconds and a threshold of
    // 60. A known stage lowers the threshold to 30 and keeps the 60 seconds.
    if (!Config::PBData::BattleStageDic().TryGetValue(stageId)) {
        m_holder.Logger().LogError("no this copy data");
        return;
    }
    m_cdTime = kSkillAnimCDSeconds;
    m_skillAnimCondition2 = kSkillAnimChanceInStage;
}

void UIHeroObject::ShowSkin(bool bVisible) {
    if (!m_smr)
        return;
    const Engine::Vector3 place = bVisible ? Engine::Vector3(0, m_y, 0) : Engine::Vector3(kHiddenSkinOffset);
    m_smr->GetTransform().SetLocalPosition(place);
    if (m_shadow)
        m_shadow->SetActive(bVisible);
}

void UIHeroObject::InitHpBar() {
    Init3dHpBar();
    ShowHpMp(m_isVisible);
}

// The bar's share is set straight to full, which also meets the health part of
// CheckSkillAnimCondition, and the skin is shown again in case it was hidden.
void UIHeroObject::OnRebirth(const EventPtr& /*evt*/) {
    m_currTo = 1;
    ShowSkin(true);
}

void UIHeroObject::OnShowDeadHeroCountTime(const EventPtr& /*evt*/) {}

void UIHeroObject::DoDeath(bool /*bShowEffect*/) {
    m_bDead = true;
    // The event carries this view's key, so that listeners can tell whose range has to go.
    const auto told = std::make_shared<GameEventArgs>(ColdEventId::DestroySkillRange, m_objectKey);
    m_holder.SendEvent(ColdEventId::DestroySkillRange, told);
    ShowHpMp(false);
    PlayDeadEffect(m_position);
    // Removal comes last, since the steps above still work with the view's bar, unit row and
    // position.
    Destroy();
}

void UIHeroObject::PlayDeadEffect(XVector3 /*position*/) {
    if (!m_cfgUnit)
        return;
    UIEffectObject::CreatePureUIEffect(&m_holder, m_cfgUnit->deatheffectid(), m_position.ToEngineVector3());
}

// Unlike DoDeath, this sets no dead flag, sends no event and keeps the skin and shadow handles.
void UIHeroObject::DestroyView() {
    PlayDeadEffect(m_position);
    if (m_sceneObject)
        m_sceneObject->SetActive(false);
}

// The part is looked up in the source view's model, not in this one. A source of another kind, a
// source without a model and an unknown part name are all ignored.
void UIHeroObject::SetModelPart(bool value, IUIBaseObject& scrObj, std::string_view partName) {
    auto* source = dynamic_cast<UIBaseObject*>(&scrObj);
    if (!source || !source->GetSceneNode())
        return;
    if (const Handle<Engine::Transform> part = source->GetSceneNode()->Find(partName))
        part->Owner().SetActive(value);
}

void UIHeroObject::PlayBehurtEffect(const std::string& hurtEffectName) {
    const auto hero = std::dynamic_pointer_cast<ILFightObject>(m_shadowObject);
    // These tests come before the asset is loaded, so a call that cannot show an effect costs no
    // load.
    if (!hero || !hero->IsHero() || hurtEffectName.empty() || !m_sceneNode)
        return;
    const std::string path = GUInterface::GetCacheTemplate(hurtEffectName);
    const Handle<Engine::SceneObject> original = ABMgr::instance().LoadAsset<Engine::SceneObject>(path);
    if (!original)
        return;
    const Handle<Engine::SceneObject> obj = m_holder.ClientField().CloneTemporaryObject(*original);
    ABMgr::instance().RequireAsset(path, obj);
    Engine::Transform& node = obj->GetTransform();
    node.SetParent(m_sceneNode, Engine::Transform::Keep::WorldPlacement);
    // Position and scale are relative to the parent, so they are set after SetParent.
    node.SetLocalPosition(hero->GetAttachDiffPos(Config::AttachBeHit).ToEngineVector3());
    node.SetLocalScale(Engine::Vector3(1));
    obj->SetActive(true);
    BattleObjectExt::Destroy(obj, kHitEffectSeconds);
}

std::string UIHeroObject::GetCommonBrithEffectName() const { return {}; }

void UIHeroObject::PlayBirthEffect() {
    if (m_smr)
        UIFightObject::PlayBirthEffect(m_smr->GetTransform());
}

void UIHeroObject::Destroy() {
    m_smr = nullptr;
    m_shadow = nullptr;
    UIFightObject::Destroy();
}

// Health of exactly 0.75 still passes, as only a smaller share is refused. With the stage
// threshold of 30, a draw of 29 allows the animation and a draw of 30 does not. The check changes
// no state of the view; the cool-down starts only through BeginSkillAnimCD.
bool UIHeroObject::CheckSkillAnimCondition() const {
    if (m_currTo < m_skillAnimCondition1 || m_isInShowTimeCD)
        return false;
    // Presentation only: the battle's own generator must not move.
    return MathX::Random(1, 101) < m_skillAnimCondition2;
}

void UIHeroObject::BeginSkillAnimCD() {
    m_isInShowTimeCD = true;
    ITimerMgr* timers = ViewTimerMgr();
    if (!timers)
        return;
    // The timer holds the view weakly: a pending cool-down does not keep a removed hero alive, and
    // the callback does nothing once the view is gone. The delay is in milliseconds, so 60 seconds
    // become 60000.
    const std::weak_ptr<UIBaseObject> weak = weak_from_this();
    timers->RegisterTimer(
        m_cdTime * 1000,
        [weak] {
            if (const auto self = std::static_pointer_cast<UIHeroObject>(weak.lock()))
                self->m_isInShowTimeCD = false;
        },
        1);
}

}  // namespace Zorlo
