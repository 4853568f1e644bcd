/// The view of one army: its hero's crowd of soldier views, which it creates, runs each logic frame, and
/// tells of the army's death, state and knocks.
#pragma once

#include <memory>
#include <vector>

#include "battle/units/objects/LBaseState.h"
#include "framework/core/events/IEvent.h"

namespace Zorlo {

class ILArmyObject;
class LHeroObject;
class UIHolder;
class UISpecSoldierObject;

class UIArmyObject {
public:
    explicit UIArmyObject(UIHolder& holder);
    ~UIArmyObject();
    UIArmyObject(const UIArmyObject&) = delete;
    UIArmyObject& operator=(const UIArmyObject&) = delete;

    /// Listens to the army and makes a soldier view for each of its soldier models, in the army's order.
    void InitObject(const std::shared_ptr<ILArmyObject>& army);
    /// Runs every soldier view that is not destroyed, unless a solo is under way.
    void OnRun(int32_t deltaTimeMS);
    void Pause();
    void Resume();
    /// Stops listening and destroys the soldier views; they stay in the list. Safe to call twice.
    void Destroy();

    bool IsDead() const { return m_bDead; }
    const std::vector<std::shared_ptr<UISpecSoldierObject>>& GetSoldierList() const {
        return m_uiSoldierList;
    }
    const std::shared_ptr<ILArmyObject>& GetArmyObject() const { return m_shadowObject; }
    /// Null before InitObject.
    std::shared_ptr<LHeroObject> GetHeroObj() const;
    int32_t GetHeroObjKey() const;
    /// The armies of its formation group; 0 without one.
    int32_t GetArmyGroupNum() const;
    LBaseState GetLastState() const { return m_lastState; }
    LBaseState GetBaseState() const { return m_baseState; }

    /// The army's attack weight when it was made; the field sorts each side's armies by it.
    int32_t AttackWeight = 0;

private:
    /// Takes the handlers off the army's hub, once.
    void StopListening();
    void OnDeath(const EventPtr& evt);
    void OnChangeState(const EventPtr& evt);
    void OnSoldierAffect(const EventPtr& evt);

    UIHolder& m_holder;
    std::vector<std::shared_ptr<UISpecSoldierObject>> m_uiSoldierList;
    bool m_bDead = false;
    std::shared_ptr<ILArmyObject> m_shadowObject;
    LBaseState m_lastState = LBaseState::STATE_NONE;
    LBaseState m_baseState = LBaseState::STATE_NONE;
    bool m_subscribed = false;
};

}  // namespace Zorlo
