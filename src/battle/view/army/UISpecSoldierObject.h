/// The view of one soldier of an army's crowd. The logic tells it only where its place in the formation is,
/// when it dies and, through its army, what the army is doing; where the model stands, which way it faces,
/// whom it aims at and when it strikes are the view's own choice, drawn from the presentation's random
/// numbers.
#pragma once

#include <memory>
#include <vector>

#include "battle/units/objects/LBaseState.h"
#include "battle/view/army/SpecSoldierAI.h"
#include "battle/view/army/UISoldierMoveCtrl.h"
#include "battle/view/objects/UIFightObject.h"
#include "config/Rows.h"
#include "config/Table.h"
#include "framework/core/XFSMMgr.h"

namespace Zorlo {

class ILArmyObject;
class ILHeroObject;
class ILSpecSoldierObject;
class UIArmyObject;

namespace Config {
enum ECArmyType : int;
enum ECSoldierAffectType : int;
}  // namespace Config

class UISpecSoldierObject final : public UIFightObject {
public:
    /// An attack period when the soldier's attack skill is missing, and the reach then, in cm.
    static constexpr int32_t kDefaultAtkRate = 2500;
    static constexpr int32_t kDefaultAtkRange = 100;

    explicit UISpecSoldierObject(UIHolder& holder);
    ~UISpecSoldierObject() override;

    /// Takes the model, the soldier's unit rows and attack skill, and starts it idle at its position.
    void InitObject(const std::shared_ptr<ILSpecSoldierObject>& soldier);

    /// Follows a state of its army: idle, running or attacking. Nothing once destroyed.
    void UpdateBaseState(LBaseState newState);
    /// Asks the state machine for that state, which starts at its next run.
    void UpdateFSMState(LBaseState state);

    /// Sorts the model among its army: the hero's layer plus its formation place's order.
    void SetLayer(int32_t heroLayer) override;
    using UIFightObject::SetLayer;
    /// One logic frame: the state machine, then the AI of m_curAIType.
    void OnRun(int32_t deltaTimeMS) override;
    void Destroy() override;
    /// A soldier view has no attributes of its own: 0 for every index.
    Fix64 GetCurrAttr(int32_t index) const override;
    /// Plays the death effect, marks it dead and destroys it, whether or not the logic asks for an effect.
    void DoDeath(bool bShowEffect) override;
    /// Stands on the ground and idles.
    void OnBattleEnd(const EventPtr& evt) override;

    /// A knock-up or a repel from a skill, as its army hears it: `dirt` is the attacker's z less the hit
    /// hero's, so soldiers go away from the attacker.
    void SubMoveAffect(Config::ECSoldierAffectType type, int32_t speed, int32_t force, int32_t dirt);

    /// Null when its attack skill shoots nothing.
    const Config::RowPtr<Config::CfgBattleBullet>& GetCfgBullet() const { return m_cfgBullet; }
    UISoldierMoveCtrl* GetMoveCtrl() const { return m_moveCtrl.get(); }
    LBaseState GetFSMState() const { return m_fsmMgr.GetRightStateID(); }
    SpecSoldierAI GetAIType() const { return m_curAIType; }
    void SetAIType(SpecSoldierAI type) { m_curAIType = type; }
    Config::ECSoldierAffectType GetAffectType() const { return m_affectType; }
    /// The enemy soldier that it aims at, or null.
    std::shared_ptr<UISpecSoldierObject> GetTargetSoldier() const { return m_targetSoldier.lock(); }
    const std::shared_ptr<ILHeroObject>& GetTargetHero() const { return m_targetHero; }
    void SetTargetSoldier(const std::shared_ptr<UISpecSoldierObject>& target) { m_targetSoldier = target; }
    void SetTargetHero(const std::shared_ptr<ILHeroObject>& hero) { m_targetHero = hero; }
    const XVector3& GetTargetPos() const { return m_targetPos; }
    int32_t GetAtkRate() const { return m_atkRate; }
    int32_t GetAtkRange() const { return m_atkRange; }
    Config::ECArmyType GetArmyType() const { return m_armyType; }

    // The steps of the AI, public so that each can be driven alone.

    void NormalFindPursueTarget();
    void NewNormalFindPursueTarget();
    void CavaFindPursueTarget();
    void SetKnightTargetPos();
    void SpecLookToTarget(const XVector3& point);
    void NormalSoldierAI();
    void NewNomalSoldierAI(int32_t deltaTimeMS);
    void KnightSoldierAI(int32_t battleTimeMS);
    /// A free effect at the model, half a metre up, that follows it; nothing for id 0.
    void PlayEffect(int32_t effectId);

    int32_t PosRow = 0;
    int32_t PosCol = 0;
    int32_t SoldierIndex = 0;

private:
    /// The set-up of any fight view, which the soldier's own runs inside.
    using UIFightObject::InitObject;

    void BuildStateMachine();
    void StartState(LBaseState state);
    void StartIdle();
    void StartMove();
    void StartTurn();
    void CheckTurn();
    void RunAttackCycle();
    void Shoot();
    void PlayAttack();
    bool IsTargetSoldierAlive() const;
    bool IsTargetHeroAlive() const;
    void GlideTo(const XVector3& position, int32_t deltaTimeMS);

    XFSMMgr<LBaseState> m_fsmMgr;
    std::unique_ptr<UISoldierMoveCtrl> m_moveCtrl;
    std::shared_ptr<ILArmyObject> m_iArmyObj;
    std::shared_ptr<ILHeroObject> m_ownerHero;
    bool m_bTurning = false;
    bool m_bWaiting = false;
    bool m_bRunDirect = true;
    int32_t m_curSpeed = 0;   ///< cm/s of a knight's charge.
    int32_t m_acceSpeed = 0;  ///< Added to m_curSpeed each step.
    float m_animSpeed = 1.0f;
    float m_animAcceSpeed = 0.1f;
    float m_maxAnimSpeed = 2.0f;
    Config::ECArmyType m_armyType{};
    int32_t m_skillId = 0;
    Config::RowPtr<Config::CfgBattleBullet> m_cfgBullet;
    Config::RowPtr<Config::CfgSkill> m_cfgSkill;
    /// Enemy soldiers hit during the current charge; compared only, never followed.
    std::vector<const UISpecSoldierObject*> m_targetList;
    std::weak_ptr<UISpecSoldierObject> m_targetSoldier;
    std::shared_ptr<ILHeroObject> m_targetHero;
    std::shared_ptr<ILSpecSoldierObject> m_shadowSpecObj;
    bool m_bAtkSound = false;
    int32_t m_atkRange = 0;  ///< cm.
    SpecSoldierAI m_curAIType = SpecSoldierAI::NewNormal;
    XVector3 m_targetPos;
    Config::ECSoldierAffectType m_affectType{};
    bool m_bFirstOnRun = true;
    int32_t m_bFirstRunTime = 400;  ///< ms toward the next charge sound.
    // Battle times in milliseconds.
    int32_t m_atkRate = 0;
    int32_t m_nextTime = 0;
    int32_t m_idlTime = 0;
    bool m_firstAtk = true;
    int32_t m_turnEndTime = 0;
    int32_t m_waitTime = 0;
    bool m_subscribed = false;
};

}  // namespace Zorlo
