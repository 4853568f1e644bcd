#include "battle/flow/field/LBattleServerMgr.h"

#include <algorithm>

#include "battle/flow/holders/LHolder.h"
#include "battle/flow/holders/LogicCoreWidget.h"
#include "battle/flow/records/StageInfo.h"
#include "battle/flow/statistics/LKDAMgr.h"
#include "battle/units/objects/LFightObject.h"
#include "battle/units/targets/LFightArea.h"
#include "config/PBData.h"
#include "config/proto/Stages.pb.h"
#include "framework/core/log/XLogInAbstract.h"
#include "script/events/LEventMgr.h"

namespace Zorlo {

namespace {

/// The most sightings that a unit's lists make room for at the start, so that a huge battle's lists do not
/// take the square of its size at once; past it they grow in the fight.
constexpr size_t kMostSightingsReserved = 64;

}  // namespace

void LBattleServerMgr::Destroy() {
    if (IsDestroyed())
        return;
    XEventDispatcher::Destroy();
    LBattleDeployment::Destroy();
}

void LBattleServerMgr::OnBattleStart() {
    const auto stage = Config::PBData::BattleStageDic()[m_holder.StageInfo().m_stageId];
    const std::string scriptName = "scenectrl_" + stage->relatedmap();
    if (!StartScript(LScriptType::SCRIPT_TYPE_SCENE_CTRL, TimeAxis::StrictAxis, scriptName).started)
        m_holder.Logger().LogError(
            "LBattleSceneMgr:OnBattleStart failed to start script SceneCtrl,sceneCtrlScriptIdStr:" +
            scriptName);

    const std::shared_ptr<const UnitList> units = UnitsInTableOrder();
    // Each unit may come to see every other.
    const size_t sightings = std::min(units->size(), kMostSightingsReserved);
    for (const std::shared_ptr<LFightObject>& unit : *units)
        unit->fightArea().Reserve(sightings);
    for (const std::shared_ptr<LFightObject>& unit : *units)
        unit->OnBattleStart();

    m_holder.EventMgr().OnEvent(LEventIdEnum::EVENT_BATTLE_START_FIGHT, this);
    m_holder.EventMgr().OnEvent(LEventIdEnum::EVENT_GUIDE_START_FIGHT, nullptr);
    m_holder.Core().KdaMgr().CalcBattleTimeout(false);
}

}  // namespace Zorlo
