/// The services of a battle's logic: keys, chance, statistics, the stage, path finding and the digest.
#pragma once

#include <memory>

#include "battle/flow/judge/LJudgerMgr.h"
#include "battle/flow/keys/GlobalKeyGen.h"
#include "battle/flow/random/LRandom.h"
#include "battle/flow/records/LBattleResult.h"
#include "framework/core/pools/XNewObjPool.h"
#include "script/ScriptStmtData.h"

namespace Zorlo {

class LBattleStage;
class LKDAMgr;
class LSkillKillInfoMgr;
class PathFindMgr;
class XFlockMgr;
namespace RVO {
class Simulator;
}

class LogicCoreWidget final : public IHolderWidget {
public:
    using StmtStack = ScriptStmtStack;

    explicit LogicCoreWidget(RootHolder& root);
    ~LogicCoreWidget() override;

    void DoBegin() override;
    void DoEnd() override;

    RootHolder& Root() const { return m_root; }
    GlobalKeyGen& KeyGen() { return m_keyGen; }
    Zorlo::PathFindMgr& PathFindMgr() const { return *m_pathFindMgr; }
    LKDAMgr& KdaMgr() const { return *m_kdaMgr; }
    LSkillKillInfoMgr& SkillKillInfoMgr() const { return *m_skillKillInfoMgr; }
    LBattleStage& BattleStage() const { return *m_battleStage; }
    LRandom& Random() { return m_random; }
    LBattleResult& BattleResult() { return m_battleResult; }
    XNewObjPool<StmtStack>& ObjStmtPool() { return m_objStmtPool; }
    LJudgerMgr& JudgerMgr() { return m_judgerMgr; }

    /// May be absent: see HolderParts.
    XFlockMgr* FlockMgr() const { return m_flockMgr.get(); }

    /// A battle has no crowd simulator unless it is given one, and whoever gives it one steps it.
    RVO::Simulator* RvoSimulator() const { return m_rvoSimulator.get(); }
    void SetRvoSimulator(std::shared_ptr<RVO::Simulator> simulator) { m_rvoSimulator = std::move(simulator); }

private:
    /// A new stack in the blocks of the logic holder's pool, which keeps them from one battle to the next.
    std::shared_ptr<StmtStack> NewStmtStack() const;

    RootHolder& m_root;
    XNewObjPool<StmtStack> m_objStmtPool;
    LJudgerMgr m_judgerMgr;
    std::unique_ptr<LSkillKillInfoMgr> m_skillKillInfoMgr;
    GlobalKeyGen m_keyGen;
    std::unique_ptr<Zorlo::PathFindMgr> m_pathFindMgr;
    LRandom m_random;
    LBattleResult m_battleResult;
    std::shared_ptr<XFlockMgr> m_flockMgr;
    std::unique_ptr<LKDAMgr> m_kdaMgr;
    std::unique_ptr<LBattleStage> m_battleStage;
    std::shared_ptr<RVO::Simulator> m_rvoSimulator;
};

}  // namespace Zorlo
