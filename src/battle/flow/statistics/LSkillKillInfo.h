/// One kill that the view may announce.
#pragma once

#include <string>

#include "framework/core/events/GameEventArgs.h"

namespace Zorlo {

class LFightObject;

/// The fields are left for whoever shows the tip to fill.
struct KillInfoEventArgs final : GameEventArgs {
    KillInfoEventArgs() : GameEventArgs(ColdEventId::BattleKillInfo) {}

    int32_t srcBattleSide = 0;
    std::string srcIcon;
    int32_t targetBattleSide = 0;
    std::string targetIcon;
    bool LeftFlag = false;
};

struct LSkillKillInfo {
    std::shared_ptr<LFightObject> srcObj;  ///< The killer.
    std::shared_ptr<LFightObject> targetObj;

    /// Null unless a hero fell to a hero, or to a monster that has an owner. A killing tower stops aiming.
    std::shared_ptr<KillInfoEventArgs> CalcKillData() const;
};

}  // namespace Zorlo
