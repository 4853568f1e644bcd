/// What the card-playing robot's deciding and placing parts share: the battlefield seen from one side, sorted
/// into own units and enemies, and the enemy that threatens most. Both refresh it before each decision.
#pragma once

#include <memory>
#include <vector>

#include "battle/flow/LBattleSide.h"
#include "config/Table.h"

namespace Zorlo {

namespace Config {
class CfgBattleAIRobot;
}  // namespace Config

class IUIHolder;
class LFightObject;

class BattleAIStageBase {
public:
    using UnitList = std::vector<std::shared_ptr<LFightObject>>;

    explicit BattleAIStageBase(IUIHolder& holder);
    virtual ~BattleAIStageBase();

    /// The robot's row, or null.
    void SetCfgAiRobot(Config::RowPtr<Config::CfgBattleAIRobot> cfg) { m_cfgAiRobot = std::move(cfg); }
    /// Sorts every unit of the field, the dead among them, into own and enemy, and picks the target.
    virtual void InitBattleSceneData(LBattleSide side);
    /// The enemy of the highest Menace, the later one among equals. Without an enemy that has a unit row,
    /// the previous target stays.
    void InitTargetUnit();

    const UnitList& SelfFightObjs() const { return m_selfFightObj; }
    const UnitList& EnemyFightObjs() const { return m_enemyFigthObj; }
    const std::shared_ptr<LFightObject>& TargetObj() const { return m_targetObj; }

protected:
    IUIHolder& m_holder;
    LBattleSide m_battleSide = LBattleSide::None;
    UnitList m_selfFightObj;
    UnitList m_enemyFigthObj;
    Config::RowPtr<Config::CfgBattleAIRobot> m_cfgAiRobot;
    std::shared_ptr<LFightObject> m_targetObj;
};

/// Whether the list of robot roles names `aiType` (1 area attacker, 2 tank, 3 shooter, 4 damaging chief
/// skill, 5 healing chief skill).
bool HoldsAiType(const std::vector<int32_t>& aiTypes, int32_t aiType);

}  // namespace Zorlo
