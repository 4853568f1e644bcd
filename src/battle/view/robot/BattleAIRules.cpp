/*
 * Weighs cards against the battlefield: a card's race against the target, an area attacker against
 * a crowd, and the mix of tanks and shooters in a group. These three rules do their work in the
 * constructor and keep only a number, which stays 0 when the role, row or target they need is
 * missing. The skill rule instead keeps the holder and answers, when asked, whether one of the
 * given targets is worth the skill.
 */
#include "battle/view/robot/BattleAIRules.h"

#include <charconv>

#include "battle/flow/LBattleUtils.h"
#include "battle/flow/records/LCardInfo.h"
#include "battle/units/objects/LFightObject.h"
#include "battle/units/targets/LFightScope.h"
#include "config/PBData.h"
#include "config/proto/Armies.pb.h"
#include "config/proto/Cards.pb.h"
#include "config/proto/Units.pb.h"

namespace Zorlo {

namespace {

constexpr int32_t kAreaAttacker = 1;
constexpr int32_t kTank = 2;
constexpr int32_t kShooter = 3;

/// The column of the restraint row that applies against a unit of that race.
int32_t RestraintAgainst(const Config::CfgRaceRestrain& row, int32_t race) {
    // A race outside 0 to 7 gives 0, so the restraint rule adds nothing for it.
    switch (race) {
        case 0: return row.knife();
        case 1: return row.gun();
        case 2: return row.cavalry();
        case 3: return row.hurler();
        case 4: return row.crossbow();
        case 5: return row.machine();
        case 6: return row.building();
        case 7: return row.special();
        default: return 0;
    }
}

}  // namespace

bool CardHoldsAiType(const LCardInfo& card, int32_t aiType) {
    if (!card.m_cfgCard)
        return false;
    for (const int32_t held : card.m_cfgCard->aitype()) {
        if (held == aiType)
            return true;
    }
    return false;
}

BattleAIRuleRestrain::BattleAIRuleRestrain(const LCardInfo& card, const LFightObject* target,
                                           const Config::CfgBattleAIRobot& cfg) {
    if (!card.m_cfgCard || !target || !target->GetCfgUnit())
        return;
    // The card's race picks the row and the target's race the column: a factor of 2 with a
    // RestrainPower of 30 gives 60.
    const auto& row = Config::PBData::RaceRestrainDic().TryGetValue(card.m_cfgCard->race());
    if (row)
        m_power = RestraintAgainst(*row, target->GetCfgUnit()->race()) * cfg.restrainpower();
}

BattleAIRuleAoe::BattleAIRuleAoe(const LCardInfo& card,
                                 const std::vector<std::shared_ptr<LFightObject>>& enemies,
                                 const Config::CfgBattleAIRobot& cfg) {
    if (!CardHoldsAiType(card, kAreaAttacker) || cfg.aoeparams_size() < 2)
        return;
    const Config::CfgAiAoeData& crowd = cfg.aoeparams(0);
    LFightScope scope;
    for (const std::shared_ptr<LFightObject>& enemy : enemies) {
        if (!enemy)
            continue;
        // Each enemy in turn is the centre of the circle. The first circle that holds enough units
        // settles the power, so a second crowd adds nothing.
        scope.InitCircle(enemy->GetPosition(), crowd.radius());
        if (static_cast<int64_t>(LBattleUtils::GetFightObjsByScope(scope, enemies).size()) >= crowd.count()) {
            m_power = cfg.aoepower();
            return;
        }
    }
}

BattleAIRuleCombo::BattleAIRuleCombo(std::string_view group,
                                     const std::vector<std::shared_ptr<LCardInfo>>& candidates,
                                     const Config::CfgBattleAIRobot& cfg, int32_t tankCount,
                                     int32_t shooterCount) {
    int32_t tanks = 0;
    int32_t shooters = 0;
    // For "0,2" the first pass takes "0" and leaves "2"; the second finds no comma, takes the rest
    // and empties the group, which ends the loop.
    while (!group.empty()) {
        const size_t comma = group.find(',');
        const std::string_view item = group.substr(0, comma);
        group = comma == std::string_view::npos ? std::string_view() : group.substr(comma + 1);
        // An item that does not start with a number, an empty one included, leaves the index at
        // -1, and the check below skips it. The test for a negative index comes before the cast,
        // which would turn it into a huge one.
        int32_t index = -1;
        std::from_chars(item.data(), item.data() + item.size(), index);
        if (index < 0 || static_cast<size_t>(index) >= candidates.size() || !candidates[index])
            continue;
        if (CardHoldsAiType(*candidates[index], kTank))
            ++tanks;
        else if (CardHoldsAiType(*candidates[index], kShooter))
            ++shooters;
    }

    if (tanks > 0 && shooters > 0)
        m_power += cfg.combopower();
    // Truncated as the single-precision product is.
    const auto s = static_cast<int32_t>(static_cast<float>(shooterCount) * Shooter_Tank_Ratio);
    const int32_t t = tankCount;
    // With 3 shooters s is 4, cut from 4.5, so against 4 tanks neither role is short and nothing
    // is added. With 2 shooters s is 3: a group of 2 shooters and 1 tank then gains ComboPower
    // here as well as for being mixed, twice in all.
    if ((s < t && tanks < shooters) || (s > t && tanks > shooters))
        m_power += cfg.combopower();
}

bool BattleAIRuleSkill::ShouldUseSkillByHpAndMenace(
    const std::vector<std::shared_ptr<LFightObject>>& lstTargetObjS,
    const Config::CfgBattleAIRobot& cfgAiRobot, const LCardInfo& selfCard, bool bHurt) const {
    // The loop reads row 0 without another check, so an empty list has to end here.
    if (bHurt ? cfgAiRobot.hurtskillparams().empty() : cfgAiRobot.treatskillparams().empty())
        return false;
    for (const std::shared_ptr<LFightObject>& target : lstTargetObjS) {
        if (!target || target->IsDeath())
            continue;
        if (bHurt) {
            const Config::CfgAiHurtSkillData& row = cfgAiRobot.hurtskillparams(0);
            const LBattleUtils::HurtScopeFigures found = LBattleUtils::GetHurtSkillScopeObjsHp(
                m_holder, selfCard.m_skillId, target->GetPosition(), m_battleSide);
            // Average health is an upper limit, while count and menace are lower ones. All three
            // must hold around the same target.
            if (found.findCount >= row.count() && found.averageHp <= row.averagehp() &&
                found.allMenace >= row.allmenace())
                return true;
        } else {
            const Config::CfgAiTreatSkillData& row = cfgAiRobot.treatskillparams(0);
            const LBattleUtils::TreatScopeFigures found = LBattleUtils::GetTreatSkillScopeObjsHp(
                m_holder, selfCard.m_skillId, target->GetPosition(), m_battleSide);
            // Every figure is a lower limit here, so a group that has lost little health on
            // average does not pass, however large it is.
            if (found.findCount >= row.count() && found.averageMaxHp >= row.averagemaxhp() &&
                found.allMenace >= row.allmenace() && found.averageLostHp >= row.averagelosthp())
                return true;
        }
    }
    return false;
}

}  // namespace Zorlo
