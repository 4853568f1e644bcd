/*
 * Plays cards for one side on its own. OnRun calls ApplyCard at the configured interval; that
 * refreshes the rule manager and the position selector, has GetBestCardGroup choose cards with a
 * knapsack, and hands them over one after another. The knapsack writes groups as indexes into
 * m_lstCanUse and calls back into GetCardComboPower, so that list must be complete and sorted
 * before the knapsack is built and keep its order until the group is read back.
 */
#include "battle/view/robot/BattleAIRobot.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <limits>

#include "battle/flow/GInterface.h"
#include "battle/flow/LBattleUtils.h"
#include "battle/flow/field/LBattlePlayer.h"
#include "battle/flow/holders/RootHolder.h"
#include "battle/flow/parts/IUIHolder.h"
#include "battle/flow/records/LCardInfo.h"
#include "battle/flow/records/StageInfo.h"
#include "battle/flow/solo/SoloMgr.h"
#include "battle/flow/timers/ITimerMgr.h"
#include "battle/view/robot/AIDynamicKnapSack.h"
#include "config/PBData.h"
#include "config/proto/Cards.pb.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Time.h"
#include "framework/core/containers/StableSort.h"
#include "framework/core/containers/XMap.h"
#include "framework/core/log/XLogInAbstract.h"
#include "math/SubtractiveRandom.h"
#include "math/XVector3.h"

namespace Zorlo {

namespace {

// The constants of the expected forage: its ceiling, what it grows by per period, and the period.
constexpr int32_t kForageCeiling = 202;
constexpr int32_t kForageGrowth = 203;
constexpr int32_t kForagePeriod = 204;
/// The forage that a side has at the start.
constexpr int64_t kForageBase = 10000;

/// Truncates toward zero, and gives 0 for a divisor of 0.
constexpr int64_t Divide(int64_t a, int64_t b) { return b == 0 ? 0 : a / b; }

// Sums and products are worked out in 64 bits and narrowed here, so that a large one stops at the
// limit instead of wrapping: 3,000,000,000 becomes 2,147,483,647.
constexpr int32_t Saturate(int64_t value) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// "0,2,5" has two commas and so three items. The empty group has to be told apart, or it would
// count as one.
int32_t ItemCount(std::string_view group) {
    return group.empty() ? 0 : static_cast<int32_t>(std::ranges::count(group, ',')) + 1;
}

/// The wall clock in ticks of 100 ns, as a 32-bit seed.
int32_t WallClockSeed() {
    const auto sinceEpoch = Engine::Time::GetClock().Now().time_since_epoch();
    const auto ticks =
        std::chrono::duration_cast<std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>>(sinceEpoch);
    // Going through the unsigned type keeps the low 32 bits of a count that is far too large for
    // the result.
    return static_cast<int32_t>(static_cast<uint32_t>(ticks.count()));
}

int32_t TroopCost(const LCardInfo& card) { return card.m_cfgCard ? card.m_cfgCard->troopcost() : 0; }

// A handler that is set replaces LBattleUtils::ApplyCard entirely. A refused card is logged and
// not tried again here.
void HandOver(const BattleAIRobot::CardHandler& handler, GHolder& holder, const LCardInfo& card,
              const XVector3& pos, LBattleSide side) {
    const bool accepted =
        handler ? handler(holder, card, pos, side) : LBattleUtils::ApplyCard(holder, card, pos, side);
    if (!accepted)
        holder.Logger().LogError("ApplyCard fail " + std::to_string(card.m_cardId));
}

}  // namespace

BattleAIRobot::BattleAIRobot(IUIHolder& holder, LBattleSide side, int32_t aiId)
    : m_holder(holder),
      m_battleSide(side),
      m_player(holder.StageInfo().GetMasterBySide(side)),
      m_aiRuleMgr(holder),
      m_aiPosSelector(holder),
      m_cfgAiRobot(Config::PBData::BattleAIRobotDic().TryGetValue(aiId)) {
    // Both helpers get the same row as the robot. It may be null: OnRun then only counts its time,
    // and no card is played.
    m_aiRuleMgr.SetCfgAiRobot(m_cfgAiRobot);
    m_aiPosSelector.SetCfgAiRobot(m_cfgAiRobot);
    // The row gives the plan time in seconds; everything after this works in milliseconds.
    m_planTime = m_cfgAiRobot ? Saturate(int64_t{m_cfgAiRobot->plantime()} * 1000) : 0;
}

void BattleAIRobot::Destroy() {
    m_lastCheckTime = 0;
    m_lastApplyCardTime = 0;
    m_lstCanUse.clear();
}

const BattleAIRobot::CardList& BattleAIRobot::Hand() const {
    // The function returns a reference, so the empty hand needs an object that outlives the call.
    static const CardList kNoCards;
    return m_player ? m_player->m_CurCardData : kNoCards;
}

void BattleAIRobot::OnRun(int32_t deltaTimeMS) {
    // Counted even without a row. ApplyCard measures its waiting time on this clock, while the
    // check interval below runs on battle time, so the two stored times must not be mixed.
    m_addupLivedTimeMS += deltaTimeMS;
    if (!m_cfgAiRobot)
        return;
    const int32_t now = m_holder.GetBattleTimeMS();
    // Strictly more than the interval has to pass: with 2 seconds and a last check at 3000, the
    // next one comes at 5001 or later.
    if (int64_t{m_cfgAiRobot->intervaltime()} * 1000 < int64_t{now} - m_lastCheckTime) {
        m_lastCheckTime = now;
        ApplyCard();
    }
}

void BattleAIRobot::ApplyCard() {
    if (!m_cfgAiRobot)
        return;
    // Both have to see the present battlefield before anything is chosen: the rules give the cards
    // their power, and the selector places them afterwards.
    m_aiRuleMgr.InitBattleSceneData(m_battleSide);
    m_aiPosSelector.InitBattleSceneData(m_battleSide);
    int32_t power = 0;
    const CardList group = GetBestCardGroup(power);
    if (group.empty())
        return;
    // A weak group is held back for a while rather than dropped for good. With a start power of 50
    // and a limit time of 8000, a group of power 30 waits until 8000 ms have passed since the last
    // card; one of power 50 goes at once.
    if (power < m_cfgAiRobot->startpower() &&
        int64_t{m_addupLivedTimeMS} - m_lastApplyCardTime < m_cfgAiRobot->limittime())
        return;

    int32_t handed = 0;
    for (const std::shared_ptr<LCardInfo>& card : group) {
        // The group was planned over a stretch of time, so it can hold cards whose charge is still
        // to come. Those are left out now, and the next check plans afresh.
        if (card->m_CurCharge < 1)
            continue;
        const XVector3 pos = m_aiPosSelector.GetCardBirthPos(*card);
        ITimerMgr* timers = m_holder.Root().SoloMgr().GetTimerMgr(TimeAxis::LazyAxis);
        // The first card goes at once and the later ones follow at one gap, two gaps and so on.
        // Their positions are fixed now, not when the timer fires. Without a timer manager they
        // all go at once.
        if (handed == 0 || !timers) {
            HandOver(m_cardHandler, m_holder, *card, pos, m_battleSide);
        } else {
            // The view holder outlives its timers, and the card is held by the closure: the robot may be gone
            // when the card is due.
            timers->RegisterTimer(
                handed * kCardGapMS,
                [handler = m_cardHandler, &holder = m_holder, card, pos, side = m_battleSide] {
                    HandOver(handler, holder, *card, pos, side);
                },
                1);
        }
        m_lastApplyCardTime = m_addupLivedTimeMS;
        ++handed;
    }
}

int32_t BattleAIRobot::ExpectedForage() const {
    // The division comes first, so only whole periods count. A plan time of 30000, a period of
    // 4000 and a growth of 500 give 7 * 500 + 10000 = 13500, unless the ceiling is lower.
    const int64_t grown =
        Divide(m_planTime, GInterface::GetConstant(kForagePeriod)) * GInterface::GetConstant(kForageGrowth) +
        kForageBase;
    return Saturate(std::min<int64_t>(grown, GInterface::GetConstant(kForageCeiling)));
}

// A card whose next charge comes within the horizon uses up that much of it for the cards after it.
BattleAIRobot::CardList BattleAIRobot::GetAllCanUseCard(int32_t times, int32_t forage) {
    CardList usable;
    int64_t horizon = times;
    for (const std::shared_ptr<LCardInfo>& card : Hand()) {
        if (!card || !card->m_cfgCard)
            continue;
        const int64_t cd = card->m_cfgCard->cd();
        int64_t charges = card->m_CurCharge;
        const int64_t untilNext = cd - card->m_CurCD;
        // With a cooldown of 5000 of which 2000 have run, and a horizon of 15000, the next charge
        // takes 3000. The remaining 12000 hold two more, which makes three on top of those ready,
        // and 12000 is the horizon for the next card.
        if (horizon >= untilNext) {
            ++charges;
            horizon -= untilNext;
            charges += Divide(horizon, cd);
        }
        if (charges <= 0)
            continue;
        // No more copies than the forage could pay for if it went to this card alone: three
        // charges at a cost of 4000 from a forage of 10000 make two. A card that costs nothing
        // gets no copies, because Divide gives 0 for it.
        const int64_t copies = std::min(charges, Divide(forage, TroopCost(*card)));
        for (int64_t copy = 0; copy < copies; ++copy) {
            if (card->m_cardType == LCardType::CHIEF_SKILL) {
                // Stored on the card because GetBestCardGroup reads it back as the skill's value.
                // A skill that is worth nothing at present stays out of the list.
                card->m_power = GetCardPowerInStage(*card);
                if (card->m_power <= 0)
                    continue;
            }
            // The copies are the same shared record, so whatever is written to one, such as its
            // power, shows in all of them.
            usable.push_back(card);
        }
    }
    return usable;
}

int32_t BattleAIRobot::GetCardPowerInStage(const LCardInfo& card) const {
    if (!m_cfgAiRobot)
        return 0;
    const Config::CfgBattleAIRobot& cfg = *m_cfgAiRobot;
    constexpr int32_t kAreaAttacker = 1;
    constexpr int32_t kHurtSkill = 4;
    constexpr int32_t kTreatSkill = 5;
    int64_t power = 0;
    if (card.m_cardType != LCardType::CHIEF_SKILL) {
        // A row switches each rule on with a value other than 0. For a card that is no chief's
        // skill the two rules add up, the second only for cards with the area type.
        if (cfg.restrainrule() != 0)
            power += m_aiRuleMgr.GetRestrainRule(card)->GetPower();
        if (cfg.aoerule() != 0 && CardHoldsAiType(card, kAreaAttacker))
            power += m_aiRuleMgr.GetAoeRule(card)->GetPower();
    } else if ((cfg.hurtskillrule() != 0 && CardHoldsAiType(card, kHurtSkill)) ||
               (cfg.treatskillrule() != 0 && CardHoldsAiType(card, kTreatSkill))) {
        power += m_aiRuleMgr.GetSkillRule(card, m_battleSide)->GetPower();
    }
    return Saturate(power);
}

int32_t BattleAIRobot::GetCardComboPower(const std::string& preCards) const {
    // The text holds indexes into m_lstCanUse, so it has a meaning only for the list from which
    // the knapsack was built.
    return m_aiRuleMgr.GetComboRule(preCards, m_lstCanUse)->GetPower();
}

BattleAIRobot::CardList BattleAIRobot::GetBestCardGroup(int32_t& power) {
    power = 0;
    if (!m_cfgAiRobot)
        return {};
    const Config::CfgBattleAIRobot& cfg = *m_cfgAiRobot;
    const int32_t forage = ExpectedForage();
    m_lstCanUse = GetAllCanUseCard(m_planTime, forage);
    // Sorted before the weights and values are collected, because position i must mean the same
    // card in all three lists.
    StableSort(m_lstCanUse, [](const std::shared_ptr<LCardInfo>& a, const std::shared_ptr<LCardInfo>& b) {
        if (TroopCost(*a) != TroopCost(*b))
            return TroopCost(*a) < TroopCost(*b);
        return a->m_cardId < b->m_cardId;
    });

    std::vector<int32_t> weights;
    std::vector<int32_t> values;
    for (const std::shared_ptr<LCardInfo>& card : m_lstCanUse) {
        // Costs are counted in whole units, rounded down, which keeps the table small: with a unit
        // of 1000, a cost of 2500 weighs 2.
        weights.push_back(Saturate(Divide(TroopCost(*card), cfg.costunit())));
        values.push_back(card->m_cardType == LCardType::CHIEF_SKILL ? card->m_power
                                                                    : GetCardPowerInStage(*card));
    }
    const auto capacity = Saturate(Divide(forage, cfg.costunit()));
    AIDynamicKnapSack knapsack(static_cast<int32_t>(m_lstCanUse.size()), capacity, values, weights, this,
                               cfg.comborule() != 0);

    // The most valuable groups, and among equals those of the fewest cards met so far.
    std::vector<std::string> best;
    int32_t fewest = 0;
    // The power starts at 0, so groups of negative value never enter. The list is cleared by a
    // group that is worth more, or by one worth as much with fewer cards.
    for (const auto& [text, value] : knapsack.GetValuableGroup()) {
        if (value > power) {
            best.clear();
            best.push_back(text);
            power = value;
            fewest = ItemCount(text);
        } else if (value == power) {
            if (ItemCount(text) < fewest) {
                best.clear();
                fewest = ItemCount(text);
            }
            best.push_back(text);
        }
    }
    if (best.empty())
        return {};
    const std::string& chosen =
        best.size() == 1 ? best.front()
                         : best[SubtractiveRandom(WallClockSeed()).Next(static_cast<int32_t>(best.size()))];

    // A card goes in as often as it has charges ready, and at least once.
    CardList group;
    // Counted by card id, not by index, because the copies of one card sit at different indexes.
    XMap<int32_t, int32_t> added;
    std::string_view rest = chosen;
    while (!rest.empty()) {
        const size_t comma = rest.find(',');
        const std::string_view item = rest.substr(0, comma);
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        int32_t index = -1;
        const auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), index);
        // An index that cannot be read or lies outside the list is passed over, and the rest of
        // the group still counts.
        if (error != std::errc() || index < 0 || static_cast<size_t>(index) >= m_lstCanUse.size())
            continue;
        const std::shared_ptr<LCardInfo>& card = m_lstCanUse[index];
        int32_t& count = added.GetOrAdd(card->m_cardId);
        // With two charges ready, the third of three copies is dropped. With none ready, one copy
        // still goes in, and ApplyCard later leaves it out.
        if (count > 0 && count >= card->m_CurCharge)
            continue;
        ++count;
        // Overwrites the power with the value that the knapsack used, so that the sort below
        // compares the cards by the figures on which they were chosen.
        card->m_power = values[index];
        group.push_back(card);
    }
    // ApplyCard hands the cards over in this order, so the strongest goes first. Cost and then id
    // settle ties.
    StableSort(group, [](const std::shared_ptr<LCardInfo>& a, const std::shared_ptr<LCardInfo>& b) {
        if (a->m_power != b->m_power)
            return a->m_power > b->m_power;
        if (TroopCost(*a) != TroopCost(*b))
            return TroopCost(*a) < TroopCost(*b);
        return a->m_cardId < b->m_cardId;
    });
    return group;
}

}  // namespace Zorlo
