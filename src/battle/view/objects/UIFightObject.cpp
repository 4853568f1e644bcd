/*
 * Turns the events of one logic unit into what is seen of it: bar, floating texts, tint, scale,
 * motion and the look of its death. InitObject reads the unit's row and army, subscribes the
 * handlers and then builds attach points, bar and text list in that order, since the bar is placed
 * by an attach point. The parts are optional, so handlers test for theirs before they use it.
 * Destroy takes the parts down again and may leave a timer that holds the view until the body has
 * been darkened.
 */
#include "battle/view/objects/UIFightObject.h"

#include <fmt/format.h>

#include "battle/flow/events/ObjectEvents.h"
#include "battle/flow/holders/RootHolder.h"
#include "battle/flow/timers/ITimerMgr.h"
#include "battle/units/armies/ILArmyObject.h"
#include "battle/units/objects/ILSpecSoldierObject.h"
#include "battle/view/ViewListener.h"
#include "battle/view/field/BattleObjectExt.h"
#include "battle/view/field/UIGameObjSpeedCtrl.h"
#include "battle/view/field/UIHolder.h"
#include "battle/view/model/BeCoveredShine.h"
#include "battle/view/model/FlyText.h"
#include "battle/view/model/GameObjCtrl.h"
#include "battle/view/model/HpBar3D.h"
#include "config/CfgBattleSysParamsExtend.h"
#include "config/Decimals.h"
#include "config/PBData.h"
#include "config/proto/BattleEnums.pb.h"
#include "config/proto/Language.pb.h"
#include "config/proto/Presentation.pb.h"
#include "config/proto/Units.pb.h"
#include "engine/base/ProcessWide.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Renderers.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "framework/core/events/Unbox.h"
#include "framework/core/facades/XObject.h"
#include "framework/core/log/XLogInAbstract.h"
#include "framework/core/proto/At.h"
#include "math/MathX.h"
#include "ui/TextMgr.h"

namespace Zorlo {

namespace {

/// The floating-text template's path, looked up once and kept for the process.
struct FlyTextTemplate {
    std::string name;
};

const std::string& FlyTextName() {
    std::string& name = ProcessWide<FlyTextTemplate>().name;
    // Only a path that was found is kept: an empty result leaves the name empty, and the next call
    // looks it up again.
    if (name.empty())
        name = TextMgr::GetLanguageResPath(Config::CfgBattleSysParamsExtend::BtleFlyTextNameId().valueint());
    return name;
}

constexpr float kMSPerSecond = 1000;

/// A time parameter, which the table gives in milliseconds, in seconds.
float ParamSeconds(const Config::CfgBattleSysParams& param) {
    return static_cast<float>(param.valueint()) / kMSPerSecond;
}

float ParamSpeed(const Config::CfgBattleSysParams& param) {
    return Config::PBData::Value(param.valuefloat());
}

}  // namespace

UIFightObject::UIFightObject(UIHolder& holder) : UIBaseObject(holder) {}

UIFightObject::~UIFightObject() = default;

std::string UIFightObject::ToString() const { return Describe("UIFightObject"); }

bool UIFightObject::HasHud() const {
    // A negative type turns into a very large unsigned number here, so the one test below 32
    // covers both ends and keeps the shift within the word. Type 6 gives 0xC6 >> 6 = 3, whose
    // lowest bit is set, so it has a HUD; type 3 gives 0x18, whose lowest bit is clear, so it has
    // none.
    const auto bit = static_cast<uint32_t>(m_objectType);
    return bit < 32 && ((kHudObjectTypes >> bit) & 1u) != 0;
}

std::shared_ptr<ILFightObject> UIFightObject::LogicFightObject() const {
    return std::dynamic_pointer_cast<ILFightObject>(m_shadowObject);
}

// The set-up.

void UIFightObject::InitObject(const std::shared_ptr<ILBaseObject>& logicObject) {
    UIBaseObject::InitObject(logicObject);

    // A special soldier gives only its row, so m_armyObj stays empty and the bar has to do without
    // an army. An object of neither kind leaves the row empty too.
    if (const auto soldier = std::dynamic_pointer_cast<ILSpecSoldierObject>(logicObject)) {
        m_cfgUnit = soldier->GetCfgUnit();
    } else if (const auto fighter = std::dynamic_pointer_cast<ILFightObject>(logicObject)) {
        m_cfgUnit = fighter->GetCfgUnit();
        m_armyObj = fighter->GetArmyObject();
    }

    ListenObject(ColdEventId::FightObj_InitHud, Bind<&UIFightObject::OnShowInitHud>(*this));
    ListenObject(ColdEventId::FightObj_UpdateHp, Bind<&UIFightObject::UpdateHp>(*this));
    ListenObject(ColdEventId::FightObj_ShowShield, Bind<&UIFightObject::OnShowShield>(*this));
    ListenObject(ColdEventId::FightObj_DoDeath, Bind<&UIFightObject::OnDoDeath>(*this));
    ListenObject(ColdEventId::FightObj_ShowFlyText, Bind<&UIFightObject::ShowFlyText>(*this));
    // UpdateBaseState has two overloads, and the cast picks the one that takes an event.
    ListenObject(
        ColdEventId::FightObj_UpdateBaseState,
        Bind<static_cast<void (UIFightObject::*)(const EventPtr&)>(&UIFightObject::UpdateBaseState)>(*this));
    ListenObject(ColdEventId::FightObj_UpdateColor, Bind<&UIFightObject::UpdateColor>(*this));
    ListenObject(ColdEventId::FightObj_UpdateModelScale, Bind<&UIFightObject::OnUpdateModelScale>(*this));
    ListenObject(ColdEventId::FightObj_UpdateAnimSpeed, Bind<&UIFightObject::OnUpdateAnimSpeed>(*this));
    ListenObject(ColdEventId::DestroyLoseFlagView, Bind<&UIFightObject::OnDestroyLoseFlagView>(*this));
    ListenObject(ColdEventId::FightObj_AddBuffEffect, Bind<&UIFightObject::OnAddBuff>(*this));
    ListenObject(ColdEventId::FightObj_RemoveBuffEffect, Bind<&UIFightObject::OnRemoveBuff>(*this));
    ListenObject(ColdEventId::Effect_PlayCommonEffect, Bind<&UIFightObject::PlayCommonEffect>(*this));
    ListenHolder(ColdEventId::Battle_end, Bind<&UIFightObject::OnBattleEnd>(*this));

    // The points come before the bar, which asks GetAttachPoint for the hat point and would
    // otherwise read a zero offset. The text list doubles as a sign: ShowFlyText and OnAddBuff
    // show nothing in a view that has none.
    if (HasHud()) {
        InitDisplayAttachPoint();
        InitHpBar();
        m_affectTextList.emplace();
    }
    if (m_cfgUnit) {
        m_deathAnimTime = m_cfgUnit->deathanimtime();
        m_bodyFlowTime = m_cfgUnit->bodyflowtime();
    }
}

void UIFightObject::InitDisplayAttachPoint() {
    // A view without a scene object leaves the three maps unset, which GetAttachPoint and
    // GetBoneNode answer with zero and none.
    if (!m_sceneObject)
        return;
    const std::shared_ptr<ILFightObject> fighter = LogicFightObject();
    m_dicAttachPoints.emplace();
    m_dicInitAttachPoints.emplace();
    m_dicBones.emplace();

    Engine::Transform* root = m_sceneNode.Get();
    if (!root)
        return;
    // A 2D model hangs its new nodes under the "models" child when it has one, otherwise under the
    // unit's node; a 3D model is searched from the unit's node.
    if (!m_b3DModel) {
        if (const Handle<Engine::Transform> models = root->Find("models"))
            root = models.Get();
    }
    // The ids are walked as plain integers, so these two must stay the lowest and the highest
    // point; one numbered outside them would get neither offset nor bone.
    for (int32_t id = Config::AttachAtkInitBullet; id <= Config::AttachBuff; ++id) {
        const auto attachId = static_cast<Config::ECAttachId>(id);
        const XVector3 offset = fighter ? fighter->GetAttachDiffPos(attachId) : XVector3();
        m_dicInitAttachPoints->Set(attachId, offset);
        m_dicAttachPoints->Set(attachId, offset);
        if (m_b3DModel) {
            LAttachPoints::InitBones(*m_dicBones, attachId, *root);
            continue;
        }
        const std::optional<std::string_view> name = LAttachPoints::GetAttachName(attachId);
        if (!name) {
            m_dicBones->Set(attachId, nullptr);
            m_holder.Logger().LogError(
                fmt::format("InitBones error,boneId:{} {}", Config::ECAttachId_Name(attachId), root->Name()));
            continue;
        }
        Engine::SceneObject& bone = Engine::SceneObject::Create(std::string(*name));
        Engine::Transform& boneNode = bone.GetTransform();
        boneNode.SetParent(*root, Engine::Transform::Keep::LocalPlacement);
        boneNode.SetLocalPosition(Engine::Vector3(0));
        boneNode.SetLocalScale(Engine::Vector3(1));
        boneNode.SetRotation(Engine::kNoRotation);
        m_dicBones->Set(attachId, boneNode);
    }
}

XVector3 UIFightObject::GetAttachPoint(Config::ECAttachId attachId) const {
    if (!m_dicAttachPoints)
        return {};
    const XVector3* offset = m_dicAttachPoints->Find(attachId);
    return offset ? *offset : XVector3();
}

Handle<Engine::Transform> UIFightObject::GetBoneNode(Config::ECAttachId attachId) const {
    if (!m_dicBones)
        return nullptr;
    const Handle<Engine::Transform>* bone = m_dicBones->Find(attachId);
    return bone ? *bone : nullptr;
}

void UIFightObject::SetModelScale(int32_t scale) {
    // 150 gives a factor of 1.5, so an offset of 200 becomes 300. A later 100 gives 200 again,
    // since the offsets are worked out from the map at scale 1 and not from the last result;
    // repeated changes therefore do not add up.
    const float factor = MathX::ConvertToEngineValueFromCM(scale);
    if (m_sceneObject)
        m_sceneObject->GetTransform().SetLocalScale(Engine::Vector3(factor));
    if (!m_dicAttachPoints || !m_dicInitAttachPoints)
        return;
    // The vector's own product, which comes back to centimetres as the logic's do.
    for (auto& [attachId, offset] : *m_dicAttachPoints) {
        if (const XVector3* initial = m_dicInitAttachPoints->Find(attachId))
            offset = *initial * factor;
    }
}

// The bar.

void UIFightObject::InitHpBar() { Init3dHpBar(); }

void UIFightObject::Init3dHpBar() {
    // A chief and a special soldier get no bar even where HasHud lets them have texts; a chief's
    // health goes out as an event in OnShowInitHud instead.
    if (m_unitType == Config::UtChief || m_unitType == Config::UtSpecSoldier || !m_sceneNode)
        return;
    const auto& keys = Config::CfgBattleSysParamsExtend::BtleHpBarNameId().valuesint();
    const int32_t key = At(keys, m_battleSide == LBattleSide::ASide ? 0 : 1);
    const Config::RowPtr<Config::CfgResource>& row = Config::PBData::ResourceDic().TryGetValue(key);
    if (!row) {
        m_holder.Logger().LogError(fmt::format("CreateHpBar Error ! Id is not Exist ! ID:{}", key));
        return;
    }
    const Handle<Engine::SceneObject> bar = BattleObjectExt::TakeObjInstance(row->name());
    if (!bar) {
        m_holder.Logger().LogError("CreateHpBar Error ! no instance of " + row->name());
        return;
    }
    Engine::Transform& barNode = bar->GetTransform();
    barNode.SetParent(m_sceneNode, Engine::Transform::Keep::LocalPlacement);
    barNode.SetLocalPosition(Engine::Vector3(0));
    barNode.SetLocalScale(Engine::Vector3(1));
    bar->SetActive(true);
    // A bar from the pool carries the component of its last use, which is set up afresh.
    HpBar3D& hpBar = bar->GetOrAddComponent<HpBar3D>();
    m_hpMpGO = bar;
    m_hpMpBar = hpBar;

    // The sum is made in centimetres and converted once: a hat point 180 high with a setting of 20
    // puts the bar at 200.
    XVector3 offset = GetAttachPoint(Config::AttachHat);
    offset.y += Config::CfgBattleSysParamsExtend::HpBarPosDiffY().valueint();
    // A unit without an army shows the template's icon, no anger and the fewest cells.
    const auto armyType = m_armyObj ? m_armyObj->GetArmyType() : Config::ArmyPass;
    const int32_t soldiers = m_armyObj ? m_armyObj->GetSoldierNum() : 0;
    const float anger = m_armyObj ? m_armyObj->GetHeroAngerRate() : 0;
    hpBar.Init(offset.ToEngineVector3(), armyType, m_battleSide, soldiers, anger);
}

void UIFightObject::ShowHpMp(bool bVisible) { UIBaseObject::ShowHpMp(CheckIsShowHpMp(bVisible)); }

bool UIFightObject::CheckIsShowHpMp(bool bVisible) { return bVisible; }

void UIFightObject::UpdateHpIsShowHpBar() {}

void UIFightObject::UpdateHp(const EventPtr& evt) {
    // There is no bar for a chief or a special soldier, after a failed set-up, or once DestroyHud
    // has run; the event is then dropped unread.
    if (!m_hpMpBar)
        return;
    const auto& record = RecordOf<BattleEventArgs_UpdateHp>(evt);
    m_hpMpBar->UpdateHpAnger(record.m_hpFrom, record.angerRate, record.immediatelyAnger);
}

void UIFightObject::OnShowInitHud(const EventPtr& evt) {
    if (m_unitType != Config::UtChief)
        return;
    const int32_t value = Unbox<int32_t>(evt->data());
    const auto told = std::make_shared<GameEventArgs>(ColdEventId::ChangeChiefHp);
    // Side first, then the one number in both remaining places, so that a listener starts with two
    // equal values.
    told->SetParam1(m_battleSide);
    told->SetParam2(value);
    told->SetParam3(value);
    m_holder.SendEvent(ColdEventId::ChangeChiefHp, told);
}

void UIFightObject::OnShowShield(const EventPtr& /*evt*/) {}

glm::vec3 UIFightObject::CalcuHpBarPos() const {
    const Handle<Engine::Camera> camera = Engine::Camera::Main();
    if (!camera)
        return {0, -1, 0};
    return camera->WorldToScreenPoint(m_position.ToEngineVector3());
}

Fix64 UIFightObject::GetCurrAttr(int32_t index) const {
    const std::shared_ptr<ILFightObject> fighter = LogicFightObject();
    // A dead unit is treated like a missing one. Destroy lets go of the logic object, so a
    // question that comes after it gets zero as well.
    if (!fighter || fighter->IsDeath()) {
        m_holder.Logger().LogError("m_shadowObject is null");
        return Fix64();
    }
    return fighter->GetCurrAttr(index);
}

// Floating numbers and buff texts.

void UIFightObject::ShowFlyText(const EventPtr& evt) {
    // A bullet view has no points to show them at.
    if (!m_affectTextList || !m_sceneNode)
        return;
    const auto& record = RecordOf<BattleEventArgs_ShowFlyText>(evt);
    const Handle<Engine::SceneObject> obj = BattleObjectExt::TakeObjInstance(FlyTextName());
    const Handle<FlyText> text = obj ? obj->GetComponent<FlyText>() : nullptr;
    if (!text) {
        m_holder.Logger().LogError("FlyText Component is null !");
        // Not shown, so not kept out of its pool either.
        BattleObjectExt::Destroy(obj);
        return;
    }
    obj->GetTransform().SetLocalScale(Engine::Vector3(1));
    // The place is worked out once, in the world, and the text is not made a child of the unit
    // here. The offset is added without the unit's rotation, so the way the unit faces does not
    // shift the text.
    const Engine::Vector3 position =
        m_sceneNode->Position() + Engine::Vector3(GetAttachPoint(Config::AttachBeHit).ToEngineVector3());

    namespace Params = Config::CfgBattleSysParamsExtend;
    // A type without a case below keeps one second and a speed of 1.
    float lifetime = 1;
    float speed = 1;
    switch (record.m_type) {
        case FlyTextType::NorBSide:
            lifetime = ParamSeconds(Params::BtleFlyTextNorTime());
            speed = ParamSpeed(Params::BtleFlyTextNorSpeed());
            break;
        case FlyTextType::Crit:
        case FlyTextType::Dodge:
        case FlyTextType::Block:
            lifetime = ParamSeconds(Params::BtleFlyTextCritTime());
            speed = ParamSpeed(Params::BtleFlyTextCritSpeed());
            break;
        case FlyTextType::Cure:
            lifetime = ParamSeconds(Params::BtleFlyTextCureTime());
            speed = ParamSpeed(Params::BtleFlyTextCureSpeed());
            break;
        default: break;
    }
    BattleObjectExt::Destroy(obj, lifetime);
    text->SetNum(record.m_type, record.m_damage, position, speed, lifetime);
    obj->SetActive(true);
}

void UIFightObject::OnAddBuff(const EventPtr& evt) {
    const auto& record = RecordOf<BattleEventArgs_AddBuffEffect>(evt);
    if (record.m_iconId == 0 || !m_affectTextList || !m_sceneNode)
        return;
    // The pool takes a text back at the end of its life, which can come before the text hears of its end.
    std::erase_if(*m_affectTextList, [](const AffectText& shown) {
        // The order matters: the first test keeps the others from using an empty handle. An entry
        // noted at take 5 whose object is now at take 6 may be active again, but in another use,
        // so it no longer counts here.
        return !shown.text || !shown.text->Owner().IsActiveSelf() ||
               BattleObjectExt::TakeCount(shown.text->Owner()) != shown.takes;
    });
    const Handle<Engine::SceneObject> obj = BattleObjectExt::TakeObjInstance(FlyTextName());
    if (!obj) {
        m_holder.Logger().LogError("FlyText Component is null ! " + FlyTextName());
        return;
    }
    obj->SetActive(true);
    const Engine::Vector3 position =
        m_sceneNode->Position() + Engine::Vector3(GetAttachPoint(Config::AttachHat).ToEngineVector3());
    obj->GetTransform().SetLocalScale(Engine::Vector3(1));
    const Handle<FlyText> text = obj->GetComponent<FlyText>();
    if (!text) {
        m_holder.Logger().LogError("FlyText Component is null ! " + obj->Name());
        BattleObjectExt::Destroy(obj);
        return;
    }
    const float lifetime = ParamSeconds(Config::CfgBattleSysParamsExtend::BtleFlyTextAffectTime());
    BattleObjectExt::Destroy(obj, lifetime);
    // The text is entered before the count is read, so the count includes it: with two texts still
    // on screen the third gets 3. The stale entries had to go first, or the number would be too
    // high.
    m_affectTextList->push_back({text, BattleObjectExt::TakeCount(obj)});
    const auto count = static_cast<int32_t>(m_affectTextList->size());
    // The callback holds the view weakly, so a text still on screen does not keep a removed view
    // alive; once the view is gone the lock gives null and nothing is called. The cast down is
    // sound because the pointer comes from this very view.
    const std::weak_ptr<UIBaseObject> weak = weak_from_this();
    text->SetEffect(record.m_iconId, position, lifetime, count, record.effectType, [weak](FlyText& gone) {
        if (const auto self = std::static_pointer_cast<UIFightObject>(weak.lock()))
            self->OnFlyTextTimeout(gone);
    });
    obj->SetActive(true);
}

void UIFightObject::OnFlyTextTimeout(FlyText& text) {
    // Destroy drops the list while texts may still be running, so a late end finds nothing to do.
    if (!m_affectTextList)
        return;
    std::erase_if(*m_affectTextList, [&text](const AffectText& shown) { return shown.text == text; });
}

void UIFightObject::OnRemoveBuff(const EventPtr& /*evt*/) {}

// State, tint, scale and speed.

void UIFightObject::UpdateBaseState(const EventPtr& evt) {
    const auto& record = RecordOf<BattleEventArgs_UpdateBaseState>(evt);
    UpdateBaseState(record.m_newState, record.m_motionId, record.m_animatorSpeed);
}

void UIFightObject::UpdateBaseState(LBaseState baseState, MotionId motionId, float animatorSpeed) {
    // The old state must be saved before it is overwritten; with the two lines swapped, both would
    // hold the new one.
    m_lastState = m_baseState;
    m_baseState = baseState;
    // The flag follows the state both ways: a state other than death clears it, even when DoDeath
    // had set it.
    m_bDead = baseState == LBaseState::STATE_DEATH;
    ChangeMotion(animatorSpeed, motionId);
}

void UIFightObject::UpdateColor(const EventPtr& evt) {
    // After death neither additions nor removals are counted, and the tint stays as it is.
    if (m_bDead)
        return;
    const auto& record = RecordOf<BattleEventArgs_UpdateColor>(evt);
    int32_t colorId = record.colorId;
    if (record.bRemove) {
        // Colours are counted by their causes. Two adds of colour 3 give 2; the first removal
        // leaves 1 and 3 keeps showing, the second takes the entry out and the choice below
        // decides.
        if (int32_t* count = m_dicModelColor.Find(colorId)) {
            if (--*count <= 0) {
                m_dicModelColor.Remove(colorId);
            } else if (colorId != 0) {
                // Another cause still wants this colour, which keeps showing.
                if (m_objCtrl)
                    m_objCtrl->UpdateModelColor(ModelColor(colorId));
                return;
            }
        }
        // The first colour left takes over, or 0, which is white. The removal of a colour that was
        // not tracked also arrives here and changes no count.
        colorId = m_dicModelColor.IsEmpty() ? 0 : m_dicModelColor.begin()->first;
    } else {
        // An added colour shows at once, whatever else is tracked; the order of the ids counts
        // only when one goes.
        int32_t* count = m_dicModelColor.Find(colorId);
        if (count)
            ++*count;
        else
            m_dicModelColor.Add(colorId, 1);
    }
    if (m_objCtrl)
        m_objCtrl->UpdateModelColor(ModelColor(colorId));
}

Engine::Color UIFightObject::ModelColor(int32_t colorId) {
    if (colorId == 0)
        return {1, 1, 1, 1};
    const Config::RowPtr<Config::CfgColor>& row = Config::PBData::ColorDic().TryGetValue(colorId);
    if (!row)
        return {1, 1, 1, 1};
    return {static_cast<float>(row->red()), static_cast<float>(row->green()), static_cast<float>(row->blue()),
            static_cast<float>(row->alpha())};
}

void UIFightObject::OnUpdateModelScale(const EventPtr& evt) { SetModelScale(Unbox<int32_t>(evt->data())); }

void UIFightObject::OnUpdateAnimSpeed(const EventPtr& evt) {
    // The event carries the same record type as a base-state change, but only its speed is read;
    // state and motion stay as they are.
    UpdateAnimationSpeed(RecordOf<BattleEventArgs_UpdateBaseState>(evt).m_animatorSpeed);
}

void UIFightObject::OnDoDeath(const EventPtr& evt) { DoDeath(Unbox<bool>(evt->param1())); }

void UIFightObject::DoDeath(bool /*bShowEffect*/) { m_bDead = true; }

void UIFightObject::OnDestroyLoseFlagView(const EventPtr& /*evt*/) { DestroyView(); }

void UIFightObject::DestroyView() {}

void UIFightObject::PlayBehurtEffect(const std::string& /*hurtEffectName*/) {}

// An empty name makes PlayBirthEffect stop before it loads anything.
std::string UIFightObject::GetCommonBrithEffectName() const { return {}; }

void UIFightObject::CreateTrailingEffect(int32_t /*bulletId*/) {}

// The battle's end, pause and removal.

void UIFightObject::OnBattleEnd(const EventPtr& /*evt*/) {
    // Side A already faces the enemy's end; the others turn round.
    if (m_objCtrl)
        m_objCtrl->RotateY(m_battleSide == LBattleSide::ASide ? 0.0f : 180.0f);
    DestroyHud();
}

void UIFightObject::Pause() {
    if (m_objCtrl)
        m_objCtrl->Pause();
    if (m_goSpeedCtrl)
        m_goSpeedCtrl->Pause();
}

void UIFightObject::Resume() {
    if (m_objCtrl)
        m_objCtrl->Resume();
    if (m_goSpeedCtrl)
        m_goSpeedCtrl->Resume();
}

void UIFightObject::OnRun(int32_t deltaTimeMS) {
    // The shadow comes last so that it takes back whatever turn the base's step has given the
    // unit's node.
    UIBaseObject::OnRun(deltaTimeMS);
    OnRunShaodw();
}

void UIFightObject::DestroyHud() {
    // Battle end and Destroy both come here. Clearing the handles keeps a second call from handing
    // the same bar back twice and makes UpdateHp skip later events.
    if (m_hpMpGO) {
        BattleObjectExt::Destroy(m_hpMpGO);
        m_hpMpGO = nullptr;
        m_hpMpBar = nullptr;
    }
    if (m_shadow)
        m_shadow->SetActive(false);
    // This finds its nodes through m_dicBones, so Destroy must call DestroyHud before it drops
    // that map.
    ClearEffect(Config::EffectGunfire);
}

void UIFightObject::Destroy() {
    StopListening();
    if (m_bDestroyed)
        return;
    m_bDestroyed = true;

    DestroyHud();
    // Texts still running are left to the return that was booked when they were shown; without the
    // list their callbacks have nothing to change.
    m_affectTextList.reset();
    m_dicModelColor.Clear();
    ClearEffect(Config::EffectGunfire);

    // Only heroes and monsters darken after death. The call stands ahead of the base's removal
    // because it notes the take count of the scene object.
    if (m_objectType == LObjectType::TYPE_HERO || m_objectType == LObjectType::TYPE_MONSTER)
        CreateSignleMaterial();

    // The controller goes before the base's removal, which therefore neither resumes nor stops it.
    m_shadowObject.reset();
    m_sceneNode = nullptr;
    m_objCtrl = nullptr;
    m_dicAttachPoints.reset();
    m_dicInitAttachPoints.reset();
    m_dicBones.reset();
    // A timer may keep the view a while for its body; it must not keep the battle's army with it.
    m_armyObj.reset();

    RemoveRangeGizmo();

    // The tint of an aimed skill's area would otherwise stay on the body and on the pooled model after it.
    if (m_sceneObject) {
        if (const Handle<BeCoveredShine> covered = m_sceneObject->GetComponent<BeCoveredShine>()) {
            covered->Reset();
            XObject::Destroy(covered);
        }
    }

    UIBaseObject::Destroy();
}

void UIFightObject::CreateSignleMaterial() {
    ITimerMgr* timers = ViewTimerMgr();
    if (!timers)
        return;
    // Seconds become whole milliseconds, with any rest cut off: 1.5 gives 1500, while 0.0004 gives
    // 0, which the registration below raises to 1.
    const auto delayMS = static_cast<int32_t>(m_deathAnimTime * kMSPerSecond);
    // The registry lets the view go at once; the timer keeps it for the look of its body.
    const std::shared_ptr<UIBaseObject> self = shared_from_this();
    const uint32_t takes = BattleObjectExt::TakeCount(m_sceneObject);
    const Action darken = [self, takes] {
        const Handle<Engine::SceneObject> body = self->sceneObject();
        // When the timer fires the model may be gone, switched off, or handed out again, as a
        // changed take count shows; darkening it then would touch a model that is no longer this
        // unit's body.
        if (!body || !body->IsActiveSelf() || BattleObjectExt::TakeCount(body) != takes)
            return;
        for (const Handle<Engine::SkinnedMeshRenderer>& skin :
             self->sceneObject()->GetComponentsInChildren<Engine::SkinnedMeshRenderer>(true)) {
            // A shared material may be in use on other models, so it is copied and only the copy
            // is changed; otherwise living units with the same material would darken too.
            std::vector<Handle<Engine::Material>> copies;
            for (const Handle<Engine::Material>& material : skin->sharedMaterials) {
                if (!material)
                    continue;
                Engine::Material& copy = Engine::Material::Instantiate(*material);
                copy.floats["_ShadowStrength"] = kDeadShadowStrength;
                copies.emplace_back(copy);
            }
            if (!copies.empty())
                skin->SetMaterials(std::move(copies));
        }
    };
    // A timer needs a millisecond at least: a unit without a death time darkens on the next run.
    timers->RegisterTimer(std::max(delayMS, 1), darken, 1);
}

}  // namespace Zorlo
