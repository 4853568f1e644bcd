/*
 * Builds the services of a battle's logic once for each root holder, then begins and ends them as
 * a group with every battle. The services reach each other through the root, so the logic holder
 * must exist before this widget is made. Statement stacks are made on demand in the logic holder's
 * script pool.
 */
#include "battle/flow/holders/LogicCoreWidget.h"

#include "battle/flow/holders/LHolder.h"
#include "battle/flow/parts/HolderParts.h"
#include "battle/flow/stage/LBattleStage.h"
#include "battle/flow/statistics/LKDAMgr.h"
#include "battle/flow/statistics/LSkillKillInfoMgr.h"
#include "pathfinding/PathFindMgr.h"
#include "pathfinding/flock/XFlockMgr.h"
#include "pathfinding/rvo/Simulator.h"

namespace Zorlo {

LogicCoreWidget::LogicCoreWidget(RootHolder& root)
    : m_root(root),
      m_objStmtPool(Bind<&LogicCoreWidget::NewStmtStack>(*this)),
      m_judgerMgr(root),
      m_skillKillInfoMgr(std::make_unique<LSkillKillInfoMgr>(root.LogicHolder())),
      m_keyGen(root),
      m_pathFindMgr(std::make_unique<Zorlo::PathFindMgr>(root)),
      m_random(root),
      m_flockMgr(HolderParts::Make(&HolderParts::flockMgr, root)),
      m_kdaMgr(std::make_unique<LKDAMgr>(root)),
      m_battleStage(std::make_unique<LBattleStage>(root.LogicHolder())) {}

LogicCoreWidget::~LogicCoreWidget() = default;

// The pool's store lets its stacks go when a battle begins, and their blocks wait in the holder's pool.
std::shared_ptr<LogicCoreWidget::StmtStack> LogicCoreWidget::NewStmtStack() const {
    // Both the stack and the data it allocates come from this pool, so a stack must not outlive
    // the logic holder.
    ScriptPool& blocks = m_root.LogicHolder().ScriptPool();
    return blocks.Make<StmtStack>(ScriptPool::Allocator<ScriptStmtData>(blocks));
}

// The flock manager and the simulator may be null in this list. The simulator is read at the time
// of the call: one set after DoBegin misses the begin of that battle but is still in the list of
// DoEnd, and it stays for the next battle until it is replaced.
void LogicCoreWidget::DoBegin() {
    BeginWidgets({&m_keyGen, FlockMgr(), &KdaMgr(), &BattleStage(), &m_objStmtPool, &m_judgerMgr,
                  &SkillKillInfoMgr(), &PathFindMgr(), RvoSimulator(), &m_random, &m_battleResult});
}

// The stage stays as the battle left it.
void LogicCoreWidget::DoEnd() {
    EndWidgets({&m_keyGen, FlockMgr(), &KdaMgr(), &m_objStmtPool, &m_judgerMgr, &SkillKillInfoMgr(),
                &PathFindMgr(), RvoSimulator(), &m_random, &m_battleResult});
}

}  // namespace Zorlo
