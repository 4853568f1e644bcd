/// Anything that can fight or be fought: heroes, chiefs, monsters, buildings and bullets. It has attributes,
/// skills, buffs and a movement hub, and is run by scripts. It stays readable after its death and removal.
///
/// The members come in groups, one for each concern, and each group names the file beside this header that
/// holds its bodies. The data comes last, in the order in which it is made.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "battle/units/attributes/AttrList.h"
#include "battle/units/buffs/BuffArgs.h"
#include "battle/units/buffs/MemberLoop.h"
#include "battle/units/objects/ILFightObject.h"
#include "battle/units/objects/LBaseObject.h"
#include "battle/units/skills/SkillQueue.h"
#include "framework/core/containers/XSafeLoop.h"
#include "framework/core/pools/ScriptPool.h"

namespace Zorlo {

class ILScript;
class IXData;
class LAIPursue;
class LArmyObject;
class LBuff;
class LBuffGroup;
class LBuffShield;
class LFightArea;
class LFightSkill;
class LSelector;
class LSkillHurtHpInfo;
class LTotalMoveCtrl;
struct MapScopeData;
// Declared only: whoever names their values includes their own headers.
enum class EAttackTarget : int32_t;
enum class LDirectionType : int32_t;
enum class LEventIdEnum : int32_t;
enum class LSkillIndex : int32_t;
enum class LStateCan : int32_t;
namespace Config {
enum ECBeHitPosType : int;
enum ECCalcPhaseType : int;
}  // namespace Config

class LFightObject : public LBaseObject, public virtual ILFightObject {
public:
    /// In the holder's pool, since each bullet takes a copy of its shooter's.
    using SkillList =
        std::vector<std::shared_ptr<LFightSkill>, ScriptPool::Allocator<std::shared_ptr<LFightSkill>>>;

    explicit LFightObject(LHolder& holder);
    ~LFightObject() override;

    // Who it is, and its parts: LFightObject.cpp. The parts live as long as the unit does, so a step of
    // theirs may destroy it.

    /// Always true.
    bool IsFightObject() const final { return true; }
    /// By its unit type, so neither a mirror nor a building.
    bool IsHeroOrMonster() const;
    const Config::RowPtr<Config::CfgUnit>& GetCfgUnit() const final { return m_cfgUnit; }
    /// 0 for all but heroes.
    int32_t GetLevel() const { return m_level; }
    /// The name that the stage's layout gave it.
    const std::string& GetUnitName() const { return m_unitName; }
    void SetUnitName(std::string unitName) { m_unitName = std::move(unitName); }
    /// The army that it leads, or null.
    const std::shared_ptr<LArmyObject>& GetArmyObject() const { return m_armyObject; }
    /// Its roles, as the card-playing robot sees them.
    const std::vector<int32_t>& GetAiType() const { return m_aiType; }
    void SetAiType(std::vector<int32_t> aiType) { m_aiType = std::move(aiType); }
    /// Attackers are not remembered: always null.
    std::shared_ptr<LFightObject> GetLastAttackSelfObj() const { return nullptr; }

    LTotalMoveCtrl& totalMoveCtrl() const { return *m_totalMoveCtrl; }
    LFightArea& fightArea() const { return *m_fightArea; }
    /// Null for a bullet, and once the unit is destroyed.
    LAIPursue* aiPursue() const { return m_isRemoved ? nullptr : m_aiPursue.get(); }

protected:
    /// Keeps the row, and takes the scripts that it names.
    void SetCfgUnit(Config::RowPtr<Config::CfgUnit> cfgUnit);

private:
    std::shared_ptr<ILArmyObject> ArmyShadow() const final;

    // Life, from its placing to its removal, and its own part of each frame: LFightObject.cpp.

public:
    /// How long the mark of a lethal bullet stands.
    static constexpr int32_t RESET_WILLDEAD_TIMEMS = 1000;
    /// How long a fallen hero or monster lies.
    static constexpr int32_t kBodyTimeMS = 5000;

    bool InitSceneObject(std::string templateName, XVector3 position) override;
    virtual void OnBattleStart() { TryIdleState(); }
    /// Ends with the step of its movement hub (OnRunMove), but for towers and chiefs.
    void OnRun(int32_t deltaTimeMS) override;
    /// Does nothing to a unit that has died already. `bKilled` is false when it merely leaves the field.
    void DoDeath(bool bKilled);
    void DoRebirth();
    /// The lived time at which a body that falls now is gone: always 0, but for the kinds that lie a while.
    virtual int32_t CalcuDeathEndTime() const { return 0; }
    /// Always 0: no kind says otherwise.
    virtual int32_t CalcuRebirthTime() const { return 0; }
    void Destroy() override;
    void CutLinks() override;

    /// Marks the unit if the bullet that is now aimed at it will kill it, so that others can leave it be.
    void CalIfDeathByBullet(LFightObject* attackObj, int32_t skillID);
    bool WillDeathByBullet() const { return m_willDeathByBullet; }
    void OnRunWillDeadByBulletTick();

protected:
    /// What a kind adds to DoDeath, after the scripts have heard of it.
    virtual void AfterDeath() {}

private:
    void OnRunNoAttackTick();
    void ClearLethalBulletMark();
    void StopLiving();
    void AnnounceDeath(bool bKilled);

    // Its record in the digest: LFightObjectDigest.cpp. Buff groups that have yet to join are left out.

public:
    void Serialize(ByteArray& bytes) const final;
    void Deserialize(ByteArrayReadOnly& bytes) final;

    // Attributes, by the ids of LObjectAttr: LFightObjectAttributes.cpp. A bad id is logged, and reads as 0.

    Fix64 GetAttr(int32_t index, int32_t subIndex) const;
    Fix64 GetCurrAttr(int32_t index) const final;
    Fix64 GetInitAttr(int32_t index) const;
    Fix64 GetMaxAttr(int32_t index) const;
    /// Lowering the maximum lowers the current value with it, but the current value may be set above it.
    void UpdateAttr(int32_t index, int32_t subIndex, Fix64 newVal);
    void UpdateCurrAttr(int32_t index, Fix64 newVal);
    void UpdateInitAttr(int32_t index, int32_t newVal);
    const AttrList& GetAttrList() const { return m_attrList; }
    /// From here on the two units share their attributes: a change to one's is a change to the other's.
    void CopyAttrList(const AttrList& newAttrList) { m_attrList = newAttrList; }
    /// 1 at the configured pace; more is slower.
    float GetAtkIntervalPercent() const;
    LDeployType GetDeployType() const final;
    bool CheckDeployType(LDeployType type) const;

    // The points of its model: LFightObjectAttachPoints.cpp.

    void InitAttackPoints() final;
    XVector3 GetAttachDiffPos(Config::ECAttachId attachId) const final;
    /// At the model's current scale.
    XVector3 GetCurrAttachDiffPos(Config::ECAttachId attachId) const;
    Config::ECBeHitPosType GetBeHitPosType() const;

    // States: LFightObjectStates.cpp.

    /// Whether the base state and every sub-state allow it. Asking a destroyed unit is logged.
    bool StateCan(LStateCan canbe) const;
    void UpdateBaseState(LBaseState newState);
    /// Only if it lives, may idle, stands still and casts nothing.
    void TryIdleState();
    void TryBeControlledState(std::string animation);
    const std::string& GetSubStateAnimation() const final { return m_subStateAnimation; }
    /// Without a skill: by any kind of attack. `fromObj` and `hurtIndex` are not used.
    bool CanBeAttack(const LBaseObject* fromObj, const LFightSkill* fightSkill = nullptr,
                     int32_t hurtIndex = 0) const;

    // For its view alone: LFightObjectView.cpp.

    void TryStartAnimation();
    void TryStopAnimation();
    /// Only the first call counts.
    void SendInitHp();
    void DoSendShowHpBloodNum(int32_t hp);
    void OpenTowerAtkLine(const LFightObject& target);
    void CloseTowerAtkLine();
    virtual void DestroyView();

private:
    void ShowBaseState(LBaseState newState);
    void ShowAnimSpeed(float speed);

    // Skills, the order in which it uses them, and whether it may: LFightObjectSkills.cpp.

public:
    /// All at level 1 and locked, but for the general attack.
    void InitSkill(const Config::CfgUnit& cfgUnit);
    void UpdateSkill(int32_t skillId, int32_t skillLevel, bool isLock);
    const SkillList& GetSkillList() const { return m_newSkillList; }
    void CopySkillList(const SkillList& newSkillList);
    /// The first skill stands in for an unknown id. Null only for a unit without skills.
    std::shared_ptr<LFightSkill> GetFightSkillById(int32_t skillId) const;
    std::shared_ptr<LFightSkill> GetSkillById(int32_t skillId) const { return GetFightSkillById(skillId); }
    std::shared_ptr<LFightSkill> GetFightSkillByIndex(LSkillIndex skillIndex) const;
    /// Goes by the position in the list, which falls short of the slot once the row has left a slot empty.
    virtual int32_t GetSkillIdByIndex(LSkillIndex skillIndex) const;
    LSkillIndex GetSkillIndexById(int32_t skillId) const;
    bool CheckSkillIsLockById(int32_t skillId) const;
    bool CheckSkillIsLockByIndex(LSkillIndex index) const final;
    bool CheckBigSkillLock() const;
    /// The first skill stands in for a locked one.
    int32_t GetCurQueueSkillId() const;
    /// The same, and moves the queue on.
    int32_t GetSkillIdByQueue();

    bool IsSkillAvail(int32_t newSkillId) const final;
    bool IsSkillAvail(const LFightSkill* newFightSkill) const;
    /// What it can cast for that skill in its present states: the skill, the general attack, or 0.
    int32_t CheckSkillAvail(int32_t skillId) const;
    /// Always false.
    bool CheckEnemyInSkillRange(int32_t /*skillId*/) const final { return false; }
    /// Always true.
    bool CheckCanAttak(const Config::CfgSkill& /*cfgSkill*/, const LFightObject* /*obj*/) const {
        return true;
    }
    /// Always false.
    bool CheckSkillCampAndSkillUnit(int32_t /*skillId*/) const { return false; }

protected:
    void InitSkillQueues(const Config::CfgUnit& cfgUnit);

    // Casting a skill, from the request to the end of its script: LFightObjectCasts.cpp.

public:
    /// The active skill that it is casting, or null.
    const std::shared_ptr<LFightSkill>& currSkill() const { return m_currSkill; }
    /// True once the cast exists, even if its script then fails. `script` is the one that asks, if any.
    bool ApplySkill(int32_t skillId, LFightObject* targetSelector, ILScript* script);
    /// Not supported: always throws NotImplementedError.
    bool ApplySkill(int32_t skillId, XVector3 targetSelector, ILScript* script);
    /// Always true.
    bool ApplyAllPassiveSkill();
    bool StopCurrSkill();
    void OnSkillScriptEnd(LFightSkill& skillInfo, int32_t skillItemKey, ILScript* script);

private:
    struct Application;
    bool MayApplySkill(const LFightSkill* skill, int32_t skillId) const;
    bool OpenActiveSkill(const LFightSkill& skill, int32_t skillId);
    void SpendBigSkill(const Config::CfgSkill& cfgSkill, Fix64 modelScale);
    void FaceSkillTarget(const LFightObject& target, bool isActive);
    void BeginActiveSkill(LFightSkill& skill);
    void StartSkillScript(const Application& application);
    void AttachSkillScript(const Application& application, int32_t scriptKey);
    void EndSkillScript(const Application& application);
    bool IsPursueScript(const ILScript* script) const;

    // Anger, which pays for the big skill, and what the tutorial hears of it and of casts:
    // LFightObjectAnger.cpp. `immediately` is for the view.

public:
    static Fix64 MaxAnger();
    virtual Fix64 GetHeroCurAnger() const;
    void SetAnger(Fix64 value, bool immediately);
    void AddAnger(Fix64 add, bool immediately);
    void SubAnger(Fix64 sub, bool immediately);
    /// A wind-up is over. It costs nothing: any skill but the big one earns anger.
    bool DoSkillCost(int32_t skillId);
    bool CheckCanUseBigSkill() const final;
    /// If it can use its big skill now, tells its army's view and the tutorial.
    void AnnounceBigSkill();

private:
    void TellGuide(LEventIdEnum eventId, int32_t skillId);

    // Its AI and passive-control scripts, and its pursuit: LFightObjectAI.cpp. Those that change the
    // pursuit throw NullError if there is none.

public:
    void InitAiPursue();
    void TryPassiveAI();
    bool UpdatePassiveCtrlData(std::string_view varKey, LRObj baseVal);
    std::optional<LRObj> GetPassiveCtrlData(std::string_view varKey) const;
    void StartAI();
    void StopAIScript();
    void StopAI();
    void SetCanStartAI(bool canStart) { m_bCanStartAI = canStart; }
    const std::shared_ptr<LFightObject>& GetAITarget() const { return m_aiTargetObj; }
    void SetAITarget(LFightObject* target) { m_aiTargetObj = Shared(target); }
    /// Always GroundAndSky.
    EAttackTarget GetAttackNote() const;

    bool ApplyPursue(LSelector* selector);
    bool ChangePursueTarget(LSelector* selector);
    int32_t GetNextPursueSkillId();
    void ResetNextPursueSkill();
    /// The pursuit's pause flag, for all its name, which nothing sets: always false.
    bool IsPursuing() const;
    std::shared_ptr<LFightObject> GetPursueTarget() const;

private:
    LAIPursue& RequirePursuit() const;

    // Where its AI heads for, and the areas of the stage that it watches: LFightObjectDestination.cpp.

public:
    XVector3 AIfinalPos() const { return m_aiFinalPos; }
    void SetUseSummonerPosAsAiFinalPos(bool bUse) { m_bUseSummonerPosAsAiFinalPos = bUse; }
    void SetClickGroundBirthPos(XVector3 position) { m_clickGroundBirthPos = position; }
    /// Works the destination out once in each life.
    void ResetAiFinalPos();
    bool HasReachTrigger() const;
    bool IsInScopeRect(const MapScopeData* area) const;
    void CheckInTargetScope();
    void CheckInTriggerScope();
    /// Always false.
    bool CheckNeedSetSecondTargetPos() const { return false; }

private:
    void ChooseStageDestination();

    // Movement: the step of its movement hub in each frame, its cell in the walk grid, and the requests to
    // move, which its states may refuse: LFightObjectMoves.cpp.

public:
    virtual void OnRunMove(int32_t deltaTimeMS);
    void UpdatePosition(XVector3 newPos) final;
    bool IsMoving() const final;

    /// Whether it may push others aside. A mover has to grant that anew in each frame.
    bool CanPush() const { return m_canPush; }
    void SetCanPush(bool canPush) { m_canPush = canPush; }

    bool TryPathMove(int32_t pathKey, LFightObject* targetObj, int32_t minDistanceCM);
    /// Even if the target is near enough already.
    bool TryPathMoveWithTargetPos(int32_t pathKey, LFightObject* targetObj, int32_t minDistanceCM);
    bool TryFlyToPos(XVector3 targetPos, int32_t minDistanceCM);
    /// Straight there, at the speed that takes `maxTimeMS`.
    bool TryFireToPos(XVector3 targetPos, int32_t maxTimeMS, int32_t minDistanceCM);
    /// A leap of its own.
    bool TryFlyToPos(XVector3 targetPos, LDirectionType dirType, int32_t speed, int32_t maxTimeMS,
                     int32_t minDistance, Delegate<void(int32_t)> onSkillHurtOffEnd);
    /// Thrown by another's hit, which stops its AI.
    bool PassiveFlyToPos(XVector3 targetPos, LDirectionType dirType, int32_t speed, int32_t maxTimeMS,
                         int32_t minDistance, Delegate<void(int32_t)> onSkillHurtOffEnd);
    void StopActiveMove();
    void StopAllMove();

private:
    void StepTo(XVector3 newPos, int32_t deltaTimeMS);
    void OnMoveEnd();
    bool StartPathMove(int32_t pathKey, LFightObject* targetObj, int32_t minDistanceCM, bool refuseIfNear);

    // Buffs: LFightObjectBuffs.cpp.

public:
    /// Null when the unit refuses it. One that only its group refuses is answered too, though it does
    /// nothing.
    std::shared_ptr<LBuff> AddBuffFromWho(LFightObject* srcObj, int32_t buffId, int32_t removeValue,
                                          const BuffArgs& scriptInitArgs);
    bool CanAddBuff(int32_t buffId, const Config::CfgBattleBuff& cfgBuff) final;
    void AddPassiveSkillBuffBySkillId(LFightObject& srcObj, int32_t skillId);
    void CleanDebuff();
    void CleanBuff();
    void RemoveBuffGroup(int32_t buffId);
    bool IsHaveBuff(int32_t buffId) const;
    /// Tells every group. `val` is not used.
    void OnBeHpHurt(int32_t val);

protected:
    std::vector<std::shared_ptr<LBuffGroup>> BuffGroups() const;
    void CleanGroups(bool debuffs);

    // Shields, and the pass that takes a hit through them: LFightObjectShields.cpp.

public:
    void AddShield(LBuffShield& shield);
    void RemoveShield(LBuffShield& shield);
    void ShowBuffShieldVal();
    /// True when a full shield took the whole hit.
    bool CalShieldSubAttr(LFightObject& atkObj, Config::ECCalcPhaseType phase, LSkillHurtHpInfo& hurtHpInfo,
                          int32_t& needHurtVal);

    // Sub-states, and the immunities that keep out the buffs that would bring them:
    // LFightObjectSubStates.cpp.

    void AddSubState(int32_t stateId);
    void RemoveSubState(int32_t stateId);
    void CheckSubState();
    bool HasSubState(int32_t stateId) const final;
    void AddImmunityBuff(std::span<const int32_t> ids);
    void RemoveImmunityBuff(std::span<const int32_t> ids);

protected:
    bool TakeSubStatePose();

    // Its data, in the order in which it is made and against which it is unmade. Each field names the group
    // that keeps it.

    Config::RowPtr<Config::CfgUnit> m_cfgUnit;  ///< Who it is.
    int32_t m_level = 0;                        ///< Who it is.
    AttrList m_attrList;                        ///< Attributes.
    std::shared_ptr<LArmyObject> m_armyObject;  ///< Who it is.

    SkillList m_newSkillList;                      ///< Skills.
    SkillQueue m_skillQueue;                       ///< Skills.
    std::shared_ptr<LFightSkill> m_currSkill;      ///< Casting.
    std::string m_aiScriptName;                    ///< AI.
    std::string m_passiveScriptName;               ///< AI.
    int32_t m_passiveScriptKey = 0;                ///< AI.
    std::unique_ptr<LAIPursue> m_aiPursue;         ///< AI.
    std::shared_ptr<LFightObject> m_aiTargetObj;   ///< AI.
    bool m_bCanStartAI = true;                     ///< AI.
    bool m_bAIRuning = false;                      ///< AI.
    bool m_bSetAIfinalPos = false;                 ///< Destination.
    bool m_bUseSummonerPosAsAiFinalPos = false;    ///< Destination.
    XVector3 m_clickGroundBirthPos;                ///< Destination.
    XVector3 m_aiFinalPos;                         ///< Destination.
    const MapScopeData* m_targetScope = nullptr;   ///< Destination. These two point into the battle's layout.
    const MapScopeData* m_triggerScope = nullptr;  ///< Destination.
    int32_t m_lastAttackTime = 0;  ///< Life and casting: the battle's second of its last cast or its rebirth.

    /// How many times each id is held, in the battle's pool, since buffs come and go.
    using HeldCounts = XMap<int32_t, int32_t, ScriptPool::Allocator<std::pair<const int32_t, int32_t>>>;

    /// In the battle's pool, since shields come and go with buffs.
    using ShieldList =
        std::vector<std::shared_ptr<LBuffShield>, ScriptPool::Allocator<std::shared_ptr<LBuffShield>>>;

    MemberLoop<LBuffGroup> m_buffGroupList;  ///< Buffs, by buff id.
    ShieldList m_buffShieldList;             ///< Shields, by their order.
    HeldCounts m_dicImmunityCnt;             ///< Sub-states and immunities.
    HeldCounts m_dicSubStateCnt;             ///< Sub-states and immunities.

private:
    std::shared_ptr<LTotalMoveCtrl> m_totalMoveCtrl;  ///< Its parts, in the holder's pool; held by it alone.
    std::shared_ptr<LFightArea> m_fightArea;          ///< Its parts, as above.
    std::optional<XMap<Config::ECAttachId, XVector3>> m_attachPoints;  ///< The points of its model.
    std::string m_unitName;                                            ///< Who it is.
    std::string m_subStateAnimation;                                   ///< States.
    std::vector<int32_t> m_aiType;                                     ///< Who it is.
    int32_t m_lastTick = 0;             ///< Life: the battle's second of the last no-attack tick.
    int32_t m_deathEndTimeMS = 0;       ///< Life, in lived time.
    int32_t m_resetWillDeadTimeMS = 0;  ///< Life, in lived time; 0 for none.
    bool m_willDeathByBullet = false;   ///< Life.
    bool m_canPush = false;             ///< Movement.
    bool m_bHasInitHp = false;          ///< The view.
    /// Life: from DoDeath to DoRebirth. The base state cannot tell: anything may set it to or from
    /// STATE_DEATH.
    bool m_hasDied = false;
    /// Life: from the start of Destroy, where IsDestroyed holds only from its end.
    bool m_isRemoved = false;
};

}  // namespace Zorlo
