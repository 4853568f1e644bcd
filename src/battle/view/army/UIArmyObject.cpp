/*
 * Keeps a crowd of soldier views in step with one army of the battle. InitObject registers on the
 * army's event hub and builds the views; after that, frames and pauses arrive as calls, while
 * death, state changes and knocks arrive as events. Most of these are passed down the soldier
 * list, skipping destroyed views, since Destroy leaves them in it. The handlers are bound to this
 * object's address, so they must come off the hub before it dies: in Destroy, or at the latest in
 * the destructor.
 */
#include "battle/view/army/UIArmyObject.h"

#include "battle/flow/events/ObjectEvents.h"
#include "battle/units/armies/ILArmyObject.h"
#include "battle/units/objects/ILSpecSoldierObject.h"
#include "battle/units/objects/LHeroObject.h"
#include "battle/view/ViewListener.h"
#include "battle/view/army/UISpecSoldierObject.h"
#include "battle/view/field/BattleClientField.h"
#include "battle/view/field/UIHolder.h"
#include "battle/view/objects/UIBaseObject.h"
#include "framework/core/log/XLog.h"

namespace Zorlo {

UIArmyObject::UIArmyObject(UIHolder& holder) : m_holder(holder) {}

UIArmyObject::~UIArmyObject() { StopListening(); }

void UIArmyObject::StopListening() {
    // The flag makes a second call do nothing, such as the destructor's after Destroy.
    if (m_subscribed && m_shadowObject) {
        m_shadowObject->UnregisterEvent(ColdEventId::ArmyObj_ChangeState,
                                        Bind<&UIArmyObject::OnChangeState>(*this));
        m_shadowObject->UnregisterEvent(ColdEventId::FightObj_DoDeath, Bind<&UIArmyObject::OnDeath>(*this));
        m_shadowObject->UnregisterEvent(ColdEventId::ArmyObj_SoldierAffect,
                                        Bind<&UIArmyObject::OnSoldierAffect>(*this));
    }
    m_subscribed = false;
}

void UIArmyObject::InitObject(const std::shared_ptr<ILArmyObject>& army) {
    if (!army)
        throw NullError("An army view needs its army.");
    m_shadowObject = army;
    AttackWeight = army->GetAttackWeight();
    const std::vector<std::shared_ptr<ILSpecSoldierObject>> soldiers = army->GetSpecSoldierList();

    army->RegisterEvent(ColdEventId::FightObj_DoDeath, ViewListener<&UIArmyObject::OnDeath>(*this));
    army->RegisterEvent(ColdEventId::ArmyObj_ChangeState, ViewListener<&UIArmyObject::OnChangeState>(*this));
    army->RegisterEvent(ColdEventId::ArmyObj_SoldierAffect,
                        ViewListener<&UIArmyObject::OnSoldierAffect>(*this));
    // Set before the soldier views are built, so that if building one throws, the destructor still
    // takes the handlers off.
    m_subscribed = true;

    const int32_t layer = army->GetHeroLayer();
    // The hero shares its soldiers' layer. An army without a hero, or a hero without a view in the
    // field, just skips this.
    if (army->GetHeroObj()) {
        if (const std::shared_ptr<UIBaseObject> heroView =
                m_holder.ClientField().GetObjectByKey(GetHeroObjKey()))
            heroView->SetLayer(layer);
    }

    m_uiSoldierList.reserve(soldiers.size());
    for (const std::shared_ptr<ILSpecSoldierObject>& soldier : soldiers) {
        auto view = std::make_shared<UISpecSoldierObject>(m_holder);
        view->InitObject(soldier);
        view->SetLayer(layer);
        m_uiSoldierList.push_back(std::move(view));
    }
}

void UIArmyObject::OnRun(int32_t deltaTimeMS) {
    // The time of a solo is dropped, not saved up: the soldiers go on afterwards from where they
    // stood.
    if (m_holder.IsSoloActive())
        return;
    for (const std::shared_ptr<UISpecSoldierObject>& soldier : m_uiSoldierList) {
        if (!soldier->IsDestroyed())
            soldier->OnRun(deltaTimeMS);
    }
}

void UIArmyObject::Pause() {
    for (const std::shared_ptr<UISpecSoldierObject>& soldier : m_uiSoldierList) {
        if (!soldier->IsDestroyed())
            soldier->Pause();
    }
}

void UIArmyObject::Resume() {
    for (const std::shared_ptr<UISpecSoldierObject>& soldier : m_uiSoldierList) {
        if (!soldier->IsDestroyed())
            soldier->Resume();
    }
}

void UIArmyObject::Destroy() {
    StopListening();
    for (const std::shared_ptr<UISpecSoldierObject>& soldier : m_uiSoldierList) {
        if (!soldier->IsDestroyed())
            soldier->Destroy();
    }
}

std::shared_ptr<LHeroObject> UIArmyObject::GetHeroObj() const {
    return m_shadowObject ? m_shadowObject->GetHeroObj() : nullptr;
}

int32_t UIArmyObject::GetHeroObjKey() const {
    // Throws where GetHeroObj and GetArmyGroupNum answer null and 0.
    if (!m_shadowObject)
        throw NullError("The army view has no army.");
    return m_shadowObject->GetHeroObjKey();
}

int32_t UIArmyObject::GetArmyGroupNum() const {
    return m_shadowObject ? m_shadowObject->GetArmyGroupNum() : 0;
}

// Only sets the flag; OnRun does not look at it and goes on running the soldier views.
void UIArmyObject::OnDeath(const EventPtr& /*evt*/) { m_bDead = true; }

void UIArmyObject::OnChangeState(const EventPtr& evt) {
    // A null event and one of another type both end as null here, and are dropped before any state
    // changes.
    const auto* args = dynamic_cast<const BattleEventArgs_ArmyObjChangeState*>(evt.get());
    if (!args) {
        XLog::LogError("GameEventArgs is null !");
        return;
    }
    // The old state has to be saved before it is overwritten. Going from STATE_IDLE to STATE_MOVE
    // leaves STATE_IDLE as the last state; a repeated state makes both equal.
    m_lastState = m_baseState;
    m_baseState = args->newState;
    for (const std::shared_ptr<UISpecSoldierObject>& soldier : m_uiSoldierList)
        soldier->UpdateBaseState(args->newState);
}

void UIArmyObject::OnSoldierAffect(const EventPtr& evt) {
    const auto* args = dynamic_cast<const BattleEventArgs_ArmyObjSoldierAffect*>(evt.get());
    if (!args) {
        XLog::LogError("GameEventArgs is null !");
        return;
    }
    for (const std::shared_ptr<UISpecSoldierObject>& soldier : m_uiSoldierList) {
        if (!soldier->IsDestroyed())
            soldier->SubMoveAffect(args->AffectType, args->Speed, args->Force, args->Dirt);
    }
}

}  // namespace Zorlo
