/*
 * Shows units that the logic creates as monsters, with behaviour chosen by unit type and by side.
 * InitObject finds the skin, gives it a team-coloured material, applies the current visibility and
 * then does the set-up for the type. The side decides the colour, how an invisible unit looks and
 * whether a hit on a tower is announced. Materials are swapped in the renderer's first slot: team
 * copies come from a cache common to the views, half-transparent copies belong to one view.
 * DoDeath treats monsters, towers and the remaining types differently.
 */
#include "battle/view/objects/UIMonsterObject.h"

#include "assets/ABMgr.h"
#include "battle/flow/events/ObjectEvents.h"
#include "battle/flow/records/StageInfo.h"
#include "battle/units/objects/ILMonsterObject.h"
#include "battle/view/debug/PathFindRange.h"
#include "battle/view/field/BattleClientField.h"
#include "battle/view/field/BattleObjectExt.h"
#include "battle/view/field/UIHolder.h"
#include "battle/view/model/BeCoveredShine.h"
#include "config/proto/BattleEnums.pb.h"
#include "config/proto/Units.pb.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Renderers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/resources/Instantiate.h"
#include "engine/scene/SceneObject.h"
#include "framework/core/events/GameEventArgs.h"
#include "framework/core/facades/GUInterface.h"

namespace Zorlo {

namespace {

constexpr std::string_view kSkinName = "skin";
constexpr std::string_view kDeadName = "dead";
constexpr std::string_view kTransparentShader = "Transparent";
constexpr std::string_view kBirthEffectName = "effect_xiaobingcall";

// The camera's shake when a tower falls: up and down, 0.15 of a unit, 100 ms, and a count of 5.
constexpr int32_t kTowerShakeMode = 1;
constexpr int32_t kTowerShakeAmplitude = 15;
constexpr int32_t kTowerShakeMS = 100;
constexpr int32_t kTowerShakeCount = 5;

/// A tower's collider, in model units: its whole height.
const Engine::Vector3 kTowerColliderSize{2, 6, 2};
// Half the height of 6, so the box reaches from 0 to 6 above the model's origin.
const Engine::Vector3 kTowerColliderCentre{0, 3, 0};

/// The renderer's first material, which it also draws with.
Engine::Material* FirstMaterial(const Engine::Renderer& renderer) {
    // Null stands for an empty list as well as for an empty first slot, so callers need a single
    // test.
    return renderer.sharedMaterials.empty() ? nullptr : renderer.sharedMaterials.front().Get();
}

// Only the first slot changes; further materials of the renderer stay as they are.
void UseFirstMaterial(Engine::Renderer& renderer, Engine::Material& material) {
    if (renderer.sharedMaterials.empty())
        renderer.sharedMaterials.emplace_back(material);
    else
        renderer.sharedMaterials.front() = material;
}

}  // namespace

const Engine::Color UIMonsterObject::m_TeamColor[2] = {{0, 0.67f, 1, 1}, {1, 0.078f, 0.078f, 1}};

std::map<Engine::ObjectId, Handle<Engine::Material>>& UIMonsterObject::TeamMaterials(int32_t index) {
    // The maps are static, so the copies outlive the single views and are reused by later ones.
    // Index 0 picks the first map and any other value the second, so no index can run past the
    // array.
    static std::map<Engine::ObjectId, Handle<Engine::Material>> caches[2];
    return caches[index == 0 ? 0 : 1];
}

UIMonsterObject::UIMonsterObject(UIHolder& holder) : UIFightObject(holder) {}

UIMonsterObject::~UIMonsterObject() = default;

void UIMonsterObject::InitObject(const std::shared_ptr<ILBaseObject>& obj) {
    UIFightObject::InitObject(obj);
    AddRangeGizmo();
    ListenObject(ColdEventId::FightObj_OpenTowerLine, Bind<&UIMonsterObject::OnOpenTowerLine>(*this));
    ListenObject(ColdEventId::FightObj_CloseTowerLine, Bind<&UIMonsterObject::OnCloseTowerLine>(*this));

    // The unit row is taken from the logic unit before the scale is read from it. Without a unit,
    // m_cfgUnit keeps what the base set-up left.
    if (const std::shared_ptr<ILFightObject> unit = LogicFightObject())
        m_cfgUnit = unit->GetCfgUnit();
    if (m_cfgUnit)
        SetModelScale(m_cfgUnit->modelscale());

    if (m_sceneNode && m_sceneNode->ChildCount() > 0) {
        if (const Handle<Engine::Transform> skin = m_sceneNode->Find(kSkinName)) {
            m_smr = skin->Owner();
            // Colouring must come before ShowSkin: for an own-side unit, ShowSkin remembers the
            // current material as the visible one, and in the other order the unit would later
            // return to its uncoloured material.
            SetTeamColor();
            m_y = skin->LocalPosition().y;
        }
    }
    ShowSkin(m_isVisible);

    switch (m_unitType) {
        case Config::UtHero:
        case Config::UtMonster:
        case Config::UtCamp:
            // A model without a skin plays the birth effect on its root node instead.
            PlayBirthEffect(m_smr ? Handle<Engine::Transform>(m_smr->GetTransform()) : m_sceneNode);
            ShowHpMp(false);
            break;
        case Config::UtTower:
            if (Engine::SceneObject* model = m_sceneObject.Get()) {
                // The tower's own box gives way to one that covers its whole height.
                if (const Handle<Engine::BoxCollider> old =
                        model->GetComponentInChildren<Engine::BoxCollider>(true))
                    old->DestroyNow();
                auto& box = model->AddComponent<Engine::BoxCollider>();
                box.size = kTowerColliderSize;
                box.center = kTowerColliderCentre;
            }
            break;
        default: break;
    }
}

// Towers draw no attack line: the line's events are taken, and nothing shows.

void UIMonsterObject::SetTowerAtkLine(IUIBaseObject& /*scrObj*/, IUIBaseObject& /*targetObj*/) {}

void UIMonsterObject::CloseTowerAtkLine() {}

void UIMonsterObject::OnOpenTowerLine(const EventPtr& evt) {
    // An event with other arguments, or a key that matches no object in the field, is ignored.
    const auto* args = dynamic_cast<const BattleEventArgs_OpenTowerAtkLine*>(evt.get());
    if (!args)
        return;
    if (const std::shared_ptr<UIBaseObject> target = m_holder.ClientField().GetObjectByKey(args->m_objectKey))
        SetTowerAtkLine(*this, *target);
}

void UIMonsterObject::OnCloseTowerLine(const EventPtr& /*evt*/) { CloseTowerAtkLine(); }

bool UIMonsterObject::IsRoleSide() const { return m_battleSide == m_holder.StageInfo().GetRoleSide(); }

void UIMonsterObject::SetTeamColor() {
    Engine::SceneObject* skin = m_smr.Get();
    if (!skin)
        return;
    const Handle<Engine::Renderer> renderer = skin->GetComponentInChildren<Engine::Renderer>();
    Engine::Material* shared = renderer ? FirstMaterial(*renderer) : nullptr;
    if (!shared)
        return;
    const int32_t team = IsRoleSide() ? 0 : 1;
    // The key is the source material's id, so ten units of one side with the same source share one
    // copy. The lookup creates an empty entry on first use, and the reference lets the new copy be
    // stored in it. A later change to a cached copy would show on each unit that draws with it.
    Handle<Engine::Material>& cached = TeamMaterials(team)[shared->Id()];
    if (!cached) {
        Engine::Material& copy = Engine::Material::Instantiate(*shared);
        copy.SetColor(kTeamColorName, m_TeamColor[team]);
        cached = copy;
    }
    UseFirstMaterial(*renderer, *cached);
}

void UIMonsterObject::ShowSkin(bool bVisible) {
    Engine::SceneObject* skin = m_smr.Get();
    // Towers leave here, so neither their body nor their shadow reacts to visibility.
    if (!skin || m_unitType == Config::UtTower)
        return;
    // An own-side unit stays in place and only changes its material, so the player still sees it;
    // its shadow is not touched either.
    if (IsRoleSide()) {
        SetSelfVisibleShader(bVisible);
        return;
    }
    // The enemy's body is moved away rather than deactivated, and m_y brings it back to the height
    // found at set-up.
    skin->GetTransform().SetLocalPosition(bVisible ? Engine::Vector3(0, m_y, 0)
                                                   : Engine::Vector3(kHiddenPlace));
    if (Engine::SceneObject* shadow = m_shadow.Get())
        shadow->SetActive(bVisible);
}

void UIMonsterObject::SetSelfVisibleShader(bool visible) {
    Engine::SceneObject* skin = m_smr.Get();
    const Handle<Engine::SkinnedMeshRenderer> renderer =
        skin ? skin->GetComponentInChildren<Engine::SkinnedMeshRenderer>() : nullptr;
    if (!renderer)
        return;
    Engine::Material* current = FirstMaterial(*renderer);
    // The visible material is recorded once, on the first call. Later the renderer may hold the
    // transparent copy, and recording that would lose the way back.
    if (!m_visibleMaterial.contains(true))
        m_visibleMaterial[true] = current;
    Handle<Engine::Material> chosen = m_visibleMaterial[true];
    if (!visible) {
        Handle<Engine::Material>& hidden = m_visibleMaterial[false];
        // The half-transparent material is made the first time the unit is hidden and then reused.
        // It has to be a copy of its own: the current material may be the shared team copy, and
        // changing its shader or alpha would affect other units too.
        if (!hidden && current) {
            Engine::Material& copy = Engine::Material::Instantiate(*current);
            copy.shader = kTransparentShader;
            Engine::Color color = copy.GetColor(Engine::Material::kColor);
            // Only the alpha changes, to 0.5, so the copy keeps the red, green and blue of its
            // source.
            color.a = kHiddenAlpha;
            copy.SetColor(Engine::Material::kColor, color);
            hidden = copy;
        }
        chosen = hidden;
    }
    if (Engine::Material* material = chosen.Get())
        UseFirstMaterial(*renderer, *material);
}

bool UIMonsterObject::CheckIsShowHpMp(bool bVisible) {
    // At a share of 0.8 a monster's bar may show, at a full 1 it may not. Other types simply
    // follow the requested value.
    if (m_unitType == Config::UtMonster || m_unitType == Config::UtCamp)
        return bVisible && m_currTo < 1;
    return bVisible;
}

void UIMonsterObject::UpdateHpIsShowHpBar() { ShowHpMp(true); }

void UIMonsterObject::DestroyView() {
    if (Engine::SceneObject* model = m_sceneObject.Get())
        model->SetActive(false);
}

void UIMonsterObject::PlayBehurtEffect(const std::string& name) {
    if (!std::dynamic_pointer_cast<ILMonsterObject>(m_shadowObject))
        return;
    // A tower never gets an effect object. A hit on the player's own tower only sends an event,
    // and a hit on an enemy tower does nothing here.
    if (m_unitType == Config::UtTower) {
        if (IsRoleSide())
            m_holder.SendEvent(ColdEventId::ShowBeAttackEffect, nullptr);
        return;
    }
    // Camps and the other remaining types stop here, so only plain monsters show a hit effect.
    if (m_unitType != Config::UtMonster || name.empty() || !m_sceneNode)
        return;
    const std::string path = GUInterface::GetCacheTemplate(name);
    ABMgr& assets = ABMgr::instance();
    const Handle<Engine::SceneObject> original = assets.LoadAsset<Engine::SceneObject>(path);
    if (!original)
        return;
    const Handle<Engine::SceneObject> copy = m_holder.ClientField().CloneTemporaryObject(*original);
    Engine::SceneObject* effect = copy.Get();
    if (!effect)
        return;
    assets.RequireAsset(path, copy);
    Engine::Transform& transform = effect->GetTransform();
    // Parenting comes first, because the position and scale below are relative to the monster's
    // node.
    transform.SetParent(m_sceneNode, Engine::Transform::Keep::LocalPlacement);
    const std::shared_ptr<ILFightObject> unit = LogicFightObject();
    // If the logic unit is gone, the effect sits at the node's origin.
    const XVector3 offset = unit ? unit->GetAttachDiffPos(Config::AttachBeHit) : XVector3::zero;
    transform.SetLocalPosition(offset.ToEngineVector3());
    transform.SetLocalScale(Engine::Vector3(1));
    effect->SetActive(true);
    // The copy is handed over for removal after 2 seconds, so nothing in this view has to keep
    // track of it.
    BattleObjectExt::Destroy(copy, kHitEffectSeconds);
}

void UIMonsterObject::DoDeath(bool /*bShowEffect*/) {
    m_bDead = true;
    switch (m_unitType) {
        case Config::UtMonster:
            // The death motion and the delayed return of the model come from the base views.
            break;
        case Config::UtTower: {
            // The ruin is a part of the same model, so the body's skin is switched off alone and
            // the model stays active. The tower's view is not removed here.
            if (m_sceneNode) {
                if (const Handle<Engine::Transform> ruin = m_sceneNode->Find(kDeadName))
                    ruin->Owner().SetActive(true);
            }
            if (Engine::SceneObject* skin = m_smr.Get())
                skin->SetActive(false);
            CloseTowerAtkLine();
            auto shake = std::make_shared<GameEventArgs>(ColdEventId::ShakeCamera, kTowerShakeMode);
            // The event's own value carries the shake mode, and the three parameters follow as
            // amplitude, duration and count.
            shake->SetParam1(kTowerShakeAmplitude);
            shake->SetParam2(kTowerShakeMS);
            shake->SetParam3(kTowerShakeCount);
            m_holder.SendEvent(ColdEventId::ShakeCamera, shake);
            break;
        }
        default: {
            // The model goes back at once, and only once: the view lets go of it before its own removal,
            // which would hand it back a second time after the unit's death and sinking times.
            const Handle<Engine::SceneObject> model = m_sceneObject;
            if (Engine::SceneObject* live = model.Get()) {
                if (const Handle<BeCoveredShine> shine = live->GetComponent<BeCoveredShine>()) {
                    // The shine is reset and removed while the model is still at hand, so it does
                    // not go back with the model.
                    shine->Reset();
                    shine->DestroyNow();
                }
            }
            m_sceneObject = {};
            BattleObjectExt::Destroy(model, 0);
            Destroy();
            break;
        }
    }
}

std::string UIMonsterObject::GetCommonBrithEffectName() const { return std::string(kBirthEffectName); }

void UIMonsterObject::Destroy() {
    // The row is released only on the first removal, and the test has to precede the base call,
    // which carries out the removal itself.
    if (!IsDestroyed())
        m_cfgUnit.reset();
    UIFightObject::Destroy();
}

}  // namespace Zorlo
