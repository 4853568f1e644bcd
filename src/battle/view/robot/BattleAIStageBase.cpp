/*
 * Rebuilds the own and enemy lists for one side from the shadow battlefield, then picks the target
 * out of the fresh enemy list.
 */
#include "battle/view/robot/BattleAIStageBase.h"

#include <algorithm>

#include "battle/flow/field/IBattlefieldShadow.h"
#include "battle/flow/parts/IUIHolder.h"
#include "battle/units/objects/LFightObject.h"
#include "config/proto/Cards.pb.h"
#include "config/proto/Units.pb.h"

namespace Zorlo {

BattleAIStageBase::BattleAIStageBase(IUIHolder& holder) : m_holder(holder) {}

BattleAIStageBase::~BattleAIStageBase() = default;

void BattleAIStageBase::InitBattleSceneData(LBattleSide side) {
    m_battleSide = side;
    m_selfFightObj.clear();
    m_enemyFigthObj.clear();
    for (const std::shared_ptr<LFightObject>& unit : m_holder.BattleServerShadow().GetAllSceneUnits(false)) {
        // Null entries stop here, which lets InitTargetUnit use each enemy without a check.
        // Whatever is not of `side` lands among the enemies.
        if (!unit)
            continue;
        (unit->GetBattleSide() == side ? m_selfFightObj : m_enemyFigthObj).push_back(unit);
    }
    InitTargetUnit();
}

void BattleAIStageBase::InitTargetUnit() {
    int32_t best = 0;
    for (const std::shared_ptr<LFightObject>& enemy : m_enemyFigthObj) {
        const Config::RowPtr<Config::CfgUnit>& cfgUnit = enemy->GetCfgUnit();
        // Starting from 0 with >=, an enemy of Menace 0 can still be picked but one below 0
        // cannot. Of 3, 5 and 5 the last wins.
        if (cfgUnit && cfgUnit->menace() >= best) {
            m_targetObj = enemy;
            best = cfgUnit->menace();
        }
    }
}

bool HoldsAiType(const std::vector<int32_t>& aiTypes, int32_t aiType) {
    return std::ranges::find(aiTypes, aiType) != aiTypes.end();
}

}  // namespace Zorlo
