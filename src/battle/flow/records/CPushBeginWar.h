/// A battle's start record, which the hot-update layer fills. The same record always gives the same battle.
#pragma once

#include <memory>

#include "battle/flow/BattleMode.h"
#include "battle/flow/records/HeroInfo.h"

namespace ZProto {
class PvpMsgWrapper;
}

namespace Zorlo {

/// For side A.
ZORLO_ENUM(BattleResultType, Win = 0, Lost = 1, Dogfall = 2, NotSame = 3);

/// No list holds a null entry.
struct CPushBeginWar {
    using HeroList = std::vector<std::shared_ptr<HeroInfo>>;

    int32_t AUserId = 0;  ///< The local player.
    int32_t BUserId = 0;
    int32_t ACheifId = 0;  ///< The start of the battle replaces a 0 by the side's default chief.
    int32_t BCheifId = 0;
    std::string APlayerName;
    std::string BPlayerName;
    int32_t AarmyId = 0;
    int32_t BarmyId = 0;
    HeroList AHeroList;
    HeroList BHeroList;
    int32_t ASoldierNum = 0;  ///< Only for the log: the heroes' own counts are what fights.
    int32_t BSoldierNum = 0;
    int32_t Index = 0;
    BattleMode SyncMode = BattleMode::Undefined;
    int32_t RandSeed = 0;
    int64_t MailId = 0;  ///< The stored report that a replay shows.
    int32_t StageId = 0;
    int32_t SectionId = 0;
    int32_t BattleType = 0;  ///< A ZProto::BattleType.
    int64_t MailSeries = 0;
    int32_t AtkReferId = 0;  ///< The attacker's and the defender's map lands.
    int32_t DefReferId = 0;
    int32_t EqualTimes = 0;
    std::vector<int32_t> APlayerSkillList;  ///< The chiefs' skills.
    std::vector<int32_t> BPlayerSkillList;
    std::vector<std::shared_ptr<const ZProto::PvpMsgWrapper>> BattleMsg;  ///< Recorded inputs to replay.
    BattleResultType result = BattleResultType::Win;                      ///< What a replay is to end with.

    /// Anything below 2 means stage 1.
    int32_t EffectiveStageId() const { return StageId < 2 ? 1 : StageId; }
    std::string ToString() const;
};

}  // namespace Zorlo
