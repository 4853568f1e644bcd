/// A battle's result record, which the hot-update layer receives.
#pragma once

#include "battle/flow/records/CPushBeginWar.h"

namespace Zorlo {

/// One hero's line.
struct CWarHero {
    int32_t Id = 0;
    int32_t Level = 0;
    int32_t Star = 0;
    int32_t AddExp = 0;  ///< A battle leaves it 0.
    int32_t Grade = 0;
    // The start record's own lists, not copies of them. Never null.
    std::shared_ptr<std::vector<SkillInfo>> SkillList = std::make_shared<std::vector<SkillInfo>>();
    std::shared_ptr<std::vector<EquipInfo>> EquipList = std::make_shared<std::vector<EquipInfo>>();
    int32_t KillSoldierNum = 0;
    int32_t PreSoldierNum = 0;
    int32_t LeftSoldierNum = 0;
    int32_t HurtSoldierNum = 0;  ///< The wounded, who are not among those left.
    int32_t ArmyPos = 0;
    int32_t NormalAtkKillNum = 0;
    int32_t SkillAtkKillNum = 0;
    int32_t CureNum = 0;
    int32_t SoldierId = 0;
    int32_t SoldierDmg = 0;
    int32_t SoldierDef = 0;
    int32_t SoldierRes = 0;
    int32_t SoldierHp = 0;
    int32_t PosWeight = 0;

    std::string ToString() const;
};

/// A field with a name of the start record's repeats that record.
struct CBattleResultProto {
    int32_t Index = 0;
    int32_t AUserId = 0;
    int32_t BUserId = 0;
    int32_t ASoldierSum = 0;  ///< Before the battle.
    int32_t BSoldierSum = 0;
    int32_t LeftSoldierNum = 0;       ///< Side A's.
    int32_t LeftEnemySoldierNum = 0;  ///< Side B's.
    int32_t Result = 0;               ///< A ZProto::BattleEndType, for side A.
    int32_t MaxFrame = 0;             ///< The frames granted.
    int32_t RandSeed = 0;
    int32_t BattleType = 0;
    int32_t SectionId = 0;
    int64_t MailSeries = 0;
    int32_t AtkReferId = 0;
    int32_t DefReferId = 0;
    int32_t EqualTimes = 0;
    int32_t AarmyId = 0;
    int32_t BarmyId = 0;
    std::vector<CWarHero> AHeroList;  ///< By rising PosWeight.
    std::vector<CWarHero> BHeroList;
    /// The inputs. As a start record's BattleMsg they replay the battle.
    std::vector<std::shared_ptr<const ZProto::PvpMsgWrapper>> MsgList;

    std::string ToString() const;
};

}  // namespace Zorlo
