// Temporary scene objects and their replay speed, and the tint of the units that an aimed skill covers.
#include "battle/flow/LInterface.h"
#include "battle/flow/holders/RootHolder.h"
#include "battle/flow/records/StageInfo.h"
#include "battle/view/camera/SkillRangeJudgeMgr.h"
#include "battle/view/field/BattleClientField.h"
#include "battle/view/field/UIGameObjSpeedCtrl.h"
#include "battle/view/field/UIHolder.h"
#include "battle/view/model/BeCoveredShine.h"
#include "battle/view/objects/UIFightObject.h"
#include "config/proto/Skills.pb.h"
#include "engine/resources/Instantiate.h"
#include "engine/scene/SceneObject.h"

namespace Zorlo {

namespace {

// How the cover preview reads a skill row: whose units its SkillCamp marks, and the colour its EffectType
// gives them. A summon marks nothing.
enum class CoverCamp : int32_t { Friend = 1, Enemy = 2, All = 3 };
// The numbers must match those of the skill rows, because the row's value is compared with them
// directly.
enum class CoverEffect : int32_t { Hurt = 1, TreatOrEnhance = 2, Summon = 3 };

// The enumerator is turned into a number, not the row's value into an enumerator, so a value
// outside the list simply matches nothing.
bool IsCamp(int32_t value, CoverCamp camp) { return value == static_cast<int32_t>(camp); }
bool IsEffect(int32_t value, CoverEffect effect) { return value == static_cast<int32_t>(effect); }

}  // namespace

void BattleClientField::UpdateSceneObjsAnimSpeed() {
    // The pause is asked of the default battle, not of this field's own root. While it lasts, no
    // view or controller is touched.
    if (LInterface::DefaultBattle().InPausing())
        return;
    for (const std::shared_ptr<UIFightObject>& view : m_fightObjs.Values())
        view->UpdateAnimationSpeed();
    for (const std::shared_ptr<UIBaseObject>& view : m_particleObjs.Values())
        view->UpdateAnimationSpeed();
    // The walk moves on to the next node before it calls the controller, so it does not depend on
    // the current node if that controller leaves the list during the call.
    for (auto node = m_listSpeedCtrlObjs.First(); node;) {
        const auto current = std::exchange(node, node->Next());
        if (const Handle<UIGameObjSpeedCtrl> ctrl = current->Value())
            ctrl->UpdateAnimationSpeed();
    }
}

Handle<Engine::SceneObject> BattleClientField::CloneTemporaryObject(Engine::SceneObject& original) {
    Engine::SceneObject& copy = Engine::Instantiate(original);
    // Outside a client replay the copy gets no controller and stays out of the speed handling.
    if (m_holder.Root().IsClientReplay())
        copy.GetOrAddComponent<UIGameObjSpeedCtrl>().Init();
    return copy;
}

// A pooled object that comes back keeps its controller, which starts afresh.
Handle<UIGameObjSpeedCtrl> BattleClientField::AddTemporaryObject(Handle<Engine::SceneObject> obj) {
    // The replay check comes first, so in a normal battle even a valid object yields null and
    // callers must expect that.
    if (!m_holder.Root().IsClientReplay() || !obj)
        return nullptr;
    UIGameObjSpeedCtrl& ctrl = obj->GetOrAddComponent<UIGameObjSpeedCtrl>();
    ctrl.Init();
    return ctrl;
}

void BattleClientField::AddLinkedObj(Handle<UIGameObjSpeedCtrl> ctrl) { m_listSpeedCtrlObjs.AddLast(ctrl); }

// The controller is found by its value, so the caller needs to keep no list node.
void BattleClientField::RemoveLinkedObj(Handle<UIGameObjSpeedCtrl> ctrl) { m_listSpeedCtrlObjs.Remove(ctrl); }

void BattleClientField::RefreshCoverShine(glm::vec3 signPos, const Config::CfgBattleSkill& skill,
                                          LBattleSide side) {
    // Two sides are in play: the local player's decides which units count as own, while the `side`
    // argument goes to the scope test alone.
    const LBattleSide roleSide = m_holder.StageInfo().GetRoleSide();
    const XVector3 signPosCm(Float3(signPos.x, signPos.y, signPos.z));
    for (const std::shared_ptr<UIFightObject>& view : m_fightObjs.Values()) {
        const Handle<Engine::SceneObject> sceneObject = view ? view->sceneObject() : nullptr;
        if (!sceneObject)
            continue;
        const bool own = view->GetBattleSide() == roleSide;
        // With SkillCamp 1 the units of the other side are skipped, with 2 the player's own, and
        // with 3 none. A skipped unit is left as it is, so a tint from an earlier skill stays
        // until ResetCoverShine.
        if ((own && IsCamp(skill.skillcamp(), CoverCamp::Enemy)) ||
            (!own && IsCamp(skill.skillcamp(), CoverCamp::Friend)))
            continue;
        // A unit that has left the area loses its tint. The component is looked up, not added, so
        // units that were never covered do not gain one.
        if (!SkillRangeJudgeMgr::Instance().InSkillEffectiveScope(signPosCm, skill, side, view.get())) {
            if (const Handle<BeCoveredShine> shine = sceneObject->GetComponent<BeCoveredShine>())
                shine->Reset();
            continue;
        }
        BeCoveredShine& shine = sceneObject->GetOrAddComponent<BeCoveredShine>();
        // The material is prepared before the colour is set, on each refresh and not just when the
        // component is new.
        shine.InitMaterial();
        // EffectType 1 passes true and 2 passes false. A summon, 3, calls neither, so the unit has
        // the component but gets no colour from this call.
        if (IsEffect(skill.effecttype(), CoverEffect::Hurt))
            shine.ModifyCoveredColor(true);
        else if (IsEffect(skill.effecttype(), CoverEffect::TreatOrEnhance))
            shine.ModifyCoveredColor(false);
    }
}

void BattleClientField::ResetCoverShine() {
    // Every fight view is visited whatever its side, so this also clears units that
    // RefreshCoverShine skips for their camp.
    for (const std::shared_ptr<UIFightObject>& view : m_fightObjs.Values()) {
        const Handle<Engine::SceneObject> sceneObject = view ? view->sceneObject() : nullptr;
        if (!sceneObject)
            continue;
        if (const Handle<BeCoveredShine> shine = sceneObject->GetComponent<BeCoveredShine>())
            shine->Reset();
    }
}

}  // namespace Zorlo
