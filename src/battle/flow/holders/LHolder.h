/// The logic's half of a battle: the battlefield, the scripts with their tasks, and the battle's clock.
#pragma once

#include <memory>
#include <vector>

#include "battle/flow/EAiSkillType.h"
#include "battle/flow/SceneType.h"
#include "battle/flow/holders/GHolder.h"
#include "framework/core/pools/ScriptPool.h"
#include "script/values/LinkCutter.h"

namespace Zorlo {

class IBattleClientMgr;
class LBattleServerMgr;
class LFightObject;
class PathFindMgr;
class ScriptLimits;
class XTaskMgr;
enum class LScriptRunningType : int32_t;

/// The time of the lazy axis.
struct LazyClock {
    int32_t frame = 0;
    int32_t timeMS = 0;
    int32_t stepMS = 0;  ///< The length of the current frame.
};

class LHolder final : public GHolder {
public:
    /// The logic frame in which the armies have lined up and the fight starts.
    static constexpr int32_t EMBATTLE_FRAME = 10;

    LHolder(RootHolder& root, IUIHolder* uiHolder);
    ~LHolder() override;

    std::string ToString() const override { return "LHolder"; }
    ITimerMgr& timerMgr() const override { return *m_timerMgr; }
    void DoBegin() override;
    void DoEnd() override;

    /// Makes an object of this battle, in the scripts' pool. Such objects may hold each other in circles:
    /// DoEnd cuts their links.
    template <Referent T, class... Args>
    std::shared_ptr<T> Make(Args&&... args) {
        auto object = m_scriptPool->Make<T>(std::forward<Args>(args)...);
        m_linkCutter->Watch(object);
        return object;
    }

    XTaskMgr& TaskMgr() const { return *m_taskMgr; }
    Zorlo::LinkCutter& LinkCutter() const { return *m_linkCutter; }
    Zorlo::ScriptLimits& ScriptLimits() const { return *m_scriptLimits; }
    /// Where its scripts' tags, routines and waits are made; kept from one battle to the next.
    Zorlo::ScriptPool& ScriptPool() const { return *m_scriptPool; }
    LBattleServerMgr& BattleServerMgr() const { return *m_battleServerMgr; }
    /// An empty list whose storage the built-ins' searches borrow to gather units in; kept from one battle to
    /// the next. A borrower takes it by swapping and gives it back empty.
    std::vector<std::shared_ptr<LFightObject>>& SpareUnitList() { return m_spareUnitList; }
    ILScriptMgr& ScriptMgr() const { return *m_scriptMgr; }
    /// The kind of its script manager, fixed when the holder is made.
    LScriptRunningType scriptRunning() const { return m_scriptRunning; }
    /// Null unless the battle is displayed.
    IBattleClientMgr* BattleClientShadow() const { return m_battleClientShadow; }
    Zorlo::SoloMgr& SoloMgr() const { return Root().SoloMgr(); }
    LogicCoreWidget& Core() const { return Root().Core(); }
    LServerAgency& ServerAgency() const { return Root().ServerAgency(); }
    /// The core widget keeps its path finder for good, so this changes nothing.
    void UpdatePathFindMgr(PathFindMgr* /*instance*/) {}

    EAiSkillType aSideAiSkillType() const { return m_aSideAiSkillType; }
    EAiSkillType bSideAiSkillType() const { return m_bSideAiSkillType; }
    /// For side A, the local player's.
    void SetAiType(EAiSkillType type) { m_aSideAiSkillType = type; }
    void SetBSideAiSkillType(EAiSkillType type) { m_bSideAiSkillType = type; }

    /// The view's clock and the rendered frame's length. A battle without a view reads no real clock, and
    /// counts its own local and logic steps instead.
    LazyClock LazyTime() const;

    /// Checks the record, fills in its defaults and launches the battle. False when it fails to start, as far
    /// as that shows before this returns (see FailToStart).
    bool StartMapBattle(const std::shared_ptr<CPushBeginWar>& cPush);
    /// Every way in which a battle fails to start ends here, and answers false. The reason stays in the
    /// core's BattleResult for whoever started it, and a logic-only battle is left to them. The displayed
    /// battle is ended at once, leaving for `leaveTo` (the world map once its own scene has been entered),
    /// and the player is told.
    bool FailToStart(std::string reason, SceneType leaveTo = SceneType::SCENE_NONE);
    /// Deploys both sides of the record. A deployment that refuses the record, or throws, fails the start.
    bool DeployBothSides(const std::shared_ptr<CPushBeginWar>& cPush,
                         SceneType leaveTo = SceneType::SCENE_NONE);
    /// A rendered frame's work while no logic frames run: before the fight, after it, and between battles. A
    /// step of its own, refused while the battle steps: the root's step runs the same work as one of its
    /// phases.
    void OnRunLocal(int32_t deltaTimes);
    /// This holder's share of the logic frame of that number; the first is 1. A step of its own, as above.
    void OnLogicSync(int32_t bigFrame);

private:
    // The phases of the root's step.
    friend class RootHolder;
    void RunLocalShare(int32_t deltaTimes);
    void RunLogicShare(int32_t bigFrame);

    bool LoadStage(const std::shared_ptr<CPushBeginWar>& cPush);
    bool RunLogicOnlyBattle(const std::shared_ptr<CPushBeginWar>& cPush);
    void StartDisplayedBattle(const std::shared_ptr<CPushBeginWar>& cPush);
    bool HasFailedToStart() const;

    void StartFight();
    void CountStep(int32_t deltaTimes);
    void ShowEvent(ColdEventId eventId);

    const LScriptRunningType m_scriptRunning;
    std::unique_ptr<Zorlo::ScriptPool> m_scriptPool;
    std::unique_ptr<Zorlo::LinkCutter> m_linkCutter;
    std::unique_ptr<Zorlo::ScriptLimits> m_scriptLimits;
    std::unique_ptr<XTaskMgr> m_taskMgr;
    std::shared_ptr<LBattleServerMgr> m_battleServerMgr;
    std::shared_ptr<ILScriptMgr> m_scriptMgr;
    std::unique_ptr<ITimerMgr> m_timerMgr;
    std::vector<std::shared_ptr<LFightObject>> m_spareUnitList;
    IBattleClientMgr* m_battleClientShadow = nullptr;
    LazyClock m_steps;
    EAiSkillType m_aSideAiSkillType = EAiSkillType::World;
    EAiSkillType m_bSideAiSkillType = EAiSkillType::World;
};

}  // namespace Zorlo
