/*
 * Turns a card into a drop position. InitBattleSceneData comes first and picks the foremost enemy
 * and the shooter to protect; GetCardBirthPos then takes the card's birth rectangle through
 * FilterEnemyByScope and branches by the card's kind and AI types. The position helpers share
 * m_rect, whose accessors index it unchecked, so each path tests HasRect before using them.
 * Filtering changes the stored enemies, which means that one card's rectangle also narrows what
 * the next card sees.
 */
#include "battle/view/robot/BattleAIPosSelector.h"

#include <algorithm>
#include <chrono>
#include <limits>

#include "battle/flow/GInterface.h"
#include "battle/flow/LBattleUtils.h"
#include "battle/flow/field/IBattlefieldShadow.h"
#include "battle/flow/layout/MapDataMgr.h"
#include "battle/flow/parts/IUIHolder.h"
#include "battle/flow/records/LCardInfo.h"
#include "battle/units/objects/LFightObject.h"
#include "battle/units/skills/LBulletObject.h"
#include "battle/units/targets/LFightScope.h"
#include "battle/view/robot/BattleAIRules.h"
#include "config/PBData.h"
#include "config/proto/Cards.pb.h"
#include "config/proto/Skills.pb.h"
#include "config/proto/Units.pb.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Time.h"
#include "framework/core/log/XLogInAbstract.h"
#include "math/Collision2DTools.h"
#include "math/SubtractiveRandom.h"

namespace Zorlo {

namespace {

// These three are AI type numbers, matched against a unit's or a card's AI types.
constexpr int32_t kShooter = 3;
constexpr int32_t kHurtSkill = 4;
constexpr int32_t kTreatSkill = 5;
constexpr int32_t kRandomTries = 10;
/// A random spot keeps this far from the side edges.
constexpr int32_t kSideMargin = 100;
/// A shooter spot keeps this far from the back edge.
constexpr int32_t kBackMargin = 200;
/// The step between candidate x values of a shooter spot, and the radius in which own units count.
constexpr int32_t kSpotStep = 100;

// The constants of the chief-skill spots without a parameter row.
constexpr int32_t kHurtAverageHp = 501;
constexpr int32_t kHurtAllMenace = 502;
// A spot for a hurting skill wants a low average hp and a high menace. One for a treating skill
// wants all three of its figures high.
constexpr int32_t kTreatAverageMaxHp = 503;
constexpr int32_t kTreatAllMenace = 504;
constexpr int32_t kTreatAverageLostHp = 505;

// A null pointer counts as not alive, so callers need no test of their own.
bool IsAlive(const std::shared_ptr<LFightObject>& unit) { return unit && !unit->IsDeath(); }

/// The wall clock's millisecond within its second.
int32_t MillisecondOfSecond() {
    const auto sinceEpoch = Engine::Time::GetClock().Now().time_since_epoch();
    return static_cast<int32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count() %
                                1000);
}

/// Never throws, where std::clamp may not be given low above high.
int32_t ClampInto(int32_t value, int32_t low, int32_t high) { return std::min(std::max(value, low), high); }

}  // namespace

void BattleAIPosSelector::InitBattleSceneData(LBattleSide side) {
    BattleAIStageBase::InitBattleSceneData(side);
    m_nearestEnemyObj = m_holder.BattleServerShadow().GetForeFrontObject(LBattleUtils::GetOpponentSide(side));
    // A chief is no target for placing cards. With the foremost enemy cleared, a shooter card goes
    // to a random spot instead.
    if (m_nearestEnemyObj && m_nearestEnemyObj->GetObjectType() == LObjectType::TYPE_CHIEF)
        m_nearestEnemyObj.reset();
    ChooseShooter();
}

// The shooter most worth protecting: of the highest Menace, and among those the one whose attacker is
// nearest, once the first has an attacker alive.
void BattleAIPosSelector::ChooseShooter() {
    m_shooteObj.reset();
    m_lastAttacker.reset();
    for (const std::shared_ptr<LFightObject>& unit : m_selfFightObj) {
        // Dead units and units without the shooter type are passed over, so m_shooteObj stays null
        // when the side has no living shooter.
        if (!IsAlive(unit) || !HoldsAiType(unit->GetAiType(), kShooter))
            continue;
        std::shared_ptr<LFightObject> attacker = TranslateLastAttacker(unit->GetLastAttackSelfObj());
        if (!m_shooteObj) {
            m_shooteObj = unit;
            m_lastAttacker = std::move(attacker);
            continue;
        }
        const auto& unitCfg = unit->GetCfgUnit();
        const auto& chosenCfg = m_shooteObj->GetCfgUnit();
        // The first shooter is taken without looking at its row, but replacing it needs a row on
        // both sides and a menace at least as high.
        if (!unitCfg || !chosenCfg || unitCfg->menace() < chosenCfg->menace())
            continue;
        // While the chosen shooter has no living attacker, the newcomer takes over at once. After
        // that it needs a living attacker that stands closer to it than the other attacker does to
        // the chosen one: 200 beats 300, but an equal distance changes nothing.
        const bool takesOver =
            !IsAlive(m_lastAttacker) ||
            (IsAlive(attacker) &&
             XVector3::Magnitude(unit->GetPosition() - attacker->GetPosition()) <
                 XVector3::Magnitude(m_shooteObj->GetPosition() - m_lastAttacker->GetPosition()));
        if (takesOver) {
            m_shooteObj = unit;
            m_lastAttacker = std::move(attacker);
        }
    }
}

std::shared_ptr<LFightObject> BattleAIPosSelector::TranslateLastAttacker(
    const std::shared_ptr<LFightObject>& attacker) {
    if (!attacker)
        return nullptr;
    switch (attacker->GetObjectType()) {
        case LObjectType::TYPE_BULLET: {
            // Should the object not be a bullet after all, the cast gives null and the attacker
            // counts as nobody.
            const auto* bullet = dynamic_cast<const LBulletObject*>(attacker.get());
            return bullet ? bullet->GetOwner() : nullptr;
        }
        case LObjectType::TYPE_CHIEF: return nullptr;
        default: return attacker;
    }
}

bool BattleAIPosSelector::IsObjInRect(int32_t posX, int32_t posZ, const std::vector<int32_t>& rect) {
    // An incomplete rectangle contains nothing, so with no birth scope FilterEnemyByScope drops
    // every enemy.
    if (rect.size() < 4)
        return false;
    // For the rectangle 0, 100, 400, 200, x runs from -200 to 200 and z from 0 to 200.
    const int32_t halfWidth = rect[2] / 2;
    const int32_t halfDepth = rect[3] / 2;
    return posX >= rect[0] - halfWidth && posX <= rect[0] + halfWidth && posZ >= rect[1] - halfDepth &&
           posZ <= rect[1] + halfDepth;
}

void BattleAIPosSelector::FilterEnemyByScope(const LCardInfo& cardInfo) {
    const MapScopeData* scope = m_holder.MapDataMgr().GetCurMapData().GetMapScopeData(
        MapScopeData::TYPE_BIRTH, m_battleSide, MapData::kAnyIndex);
    // The rectangle depends on the card as well as on the side, so it is taken anew for each card.
    // It must be set before the filter below, which reads it.
    m_rect = scope ? LBattleUtils::GetBirthRectByCard(m_holder, scope->m_rect, &cardInfo, m_battleSide)
                   : std::vector<int32_t>();
    const auto outside = [this](const std::shared_ptr<LFightObject>& unit) {
        return !unit || !IsObjInRect(unit->GetPosition().x, unit->GetPosition().z, m_rect);
    };
    // Walked from the back, so that an erase moves only entries that were already looked at. The
    // decrement inside the condition keeps the unsigned index from wrapping at 0.
    for (size_t i = m_enemyFigthObj.size(); i-- > 0;) {
        if (outside(m_enemyFigthObj[i]))
            m_enemyFigthObj.erase(m_enemyFigthObj.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // The foremost enemy is kept apart from the list and needs its own test. Once dropped it stays
    // null until InitBattleSceneData looks it up again.
    if (m_nearestEnemyObj && outside(m_nearestEnemyObj))
        m_nearestEnemyObj.reset();
}

XVector3 BattleAIPosSelector::GetCardBirthPos(const LCardInfo& cardInfo) {
    FilterEnemyByScope(cardInfo);
    if (!HasRect()) {
        m_holder.Logger().LogError("GetCardBirthPos no birth scope for " + EnumName(m_battleSide));
        return XVector3::zero;
    }
    // Skills are settled before the item check, because their position does not depend on the
    // card's items. A skill holding both AI types is placed as a hurting one, and one holding
    // neither gets the zero position.
    if (cardInfo.m_cardType == LCardType::CHIEF_SKILL) {
        if (CardHoldsAiType(cardInfo, kHurtSkill))
            return GetHurtSkillBirthPos(cardInfo);
        if (CardHoldsAiType(cardInfo, kTreatSkill))
            return GetTreatSkillBirthPos(cardInfo);
        return XVector3::zero;
    }
    // The first item is read further down for shooter cards, so an empty list has to end here.
    if (!cardInfo.m_cfgCard || cardInfo.m_cfgCard->items().empty()) {
        m_holder.Logger().LogError("GetCardBirthPos fail " + std::to_string(cardInfo.m_cardId));
        return XVector3::zero;
    }

    if (!CardHoldsAiType(cardInfo, kShooter)) {
        // With no shooter to protect, the card goes to a random x on the front edge.
        if (!m_shooteObj)
            return GetFarestRandomPos(false, false, 0, 0);
        // The stored attacker may have died since it was chosen, for instance while earlier cards
        // were placed. The foremost enemy then stands in for it.
        const std::shared_ptr<LFightObject> attacker =
            TranslateLastAttacker(IsAlive(m_lastAttacker) ? m_lastAttacker : m_nearestEnemyObj);
        if (!IsAlive(attacker))
            return GetFarestRandomPos(false, false, 0, 0);
        // The translation goes back one step, from a bullet to its owner. A bullet is therefore
        // left here only if its owner is a bullet too, and then the place where it started is
        // used.
        const XVector3 from = attacker->GetObjectType() == LObjectType::TYPE_BULLET
                                  ? attacker->GetBirthPosition()
                                  : attacker->GetPosition();
        XVector3 spot = Collision2DTools::TestGetPointAtDir(from, m_shooteObj->GetPosition(),
                                                            Soldier_Birth_Distance, true);
        // The attacker can stand outside the rectangle in depth, so z is pulled back to its edge.
        // With centre z 100 and depth 200, a z of 230 becomes 200.
        spot.z = ClampInto(spot.z, CenterZ() - HalfDepth(), CenterZ() + HalfDepth());
        return spot;
    }

    if (!IsAlive(m_nearestEnemyObj))
        return GetFarestRandomPos(true, false, 0, 0);
    // The first item speaks for the whole card: its reach decides the distance even when other
    // units come along.
    const int32_t unitId = cardInfo.m_cfgCard->items(0).id();
    const auto& cfgUnit = Config::PBData::UnitDic().TryGetValue(unitId);
    if (!cfgUnit) {
        m_holder.Logger().LogError("GetCardBirthPos cfgUnit error " + std::to_string(unitId));
        return XVector3::zero;
    }
    // The first entry of the skill list gives the reach. A unit with an empty list is looked up
    // under id 0, and a missing row ends in the logged failure below.
    const auto& cfgSkill = cfgUnit->hskill().empty()
                               ? Config::PBData::SkillDic().TryGetValue(0)
                               : Config::PBData::SkillDic().TryGetValue(cfgUnit->hskill(0));
    if (!cfgSkill) {
        m_holder.Logger().LogError("GetCardBirthPos cfgSkill error " + std::to_string(unitId));
        return XVector3::zero;
    }
    return GetSoliderPosByTarget(m_nearestEnemyObj->GetPosition(), cfgSkill->attackdistance());
}

XVector3 BattleAIPosSelector::GetFarestCenterPos() const {
    if (!HasRect())
        return XVector3::zero;
    // For side A a rectangle with centre z -500 and depth 1000 has its front at z 0. For side B
    // the front is at 0 when the centre z is 500.
    return {CenterX(), 0, FrontEdgeZ()};
}

// Each draw seeds afresh from the wall clock's millisecond, so draws within one millisecond agree.
XVector3 BattleAIPosSelector::GetFarestRandomPos(bool bShooter, bool bSkill, int32_t frontPlus,
                                                 int32_t cauCount) {
    if (!HasRect())
        return XVector3::zero;
    // The count comes from the caller, so a start of 4 leaves six draws, and a start of 10 or more
    // goes straight to the zero position.
    for (; cauCount < kRandomTries; ++cauCount) {
        SubtractiveRandom random(MillisecondOfSecond());
        const int32_t low = CenterX() - HalfWidth() + kSideMargin;
        const int32_t high = CenterX() + HalfWidth() - kSideMargin;
        // With centre x 0 and width 800 the bounds are -300 and 300. A rectangle narrower than
        // both margins together gives a range of 0 instead of a negative one.
        const int32_t x = low + random.Next(std::max(high - low, 0));
        int32_t z = FrontEdgeZ();
        // In a rectangle less than 400 deep the shooter ends up on the back edge instead of behind
        // it.
        if (bShooter)
            z = ClampInto(z - Forward() * Shooter_Birth_Distance, CenterZ() - HalfDepth(),
                          CenterZ() + HalfDepth());
        const XVector3 spot{x, 0, z};
        const IBattlefieldShadow& field = m_holder.BattleServerShadow();
        // Lying in the rectangle is not enough: the battlefield has the last word on whether the
        // spot may be used, and a refusal costs one draw.
        if (bSkill ? field.InSkillScope(m_battleSide, spot, frontPlus)
                   : field.InBirthScope(m_battleSide, spot))
            return spot;
    }
    return XVector3::zero;
}

XVector3 BattleAIPosSelector::GetSoliderPosByTarget(XVector3 newPos, int32_t distance) {
    if (!HasRect())
        return XVector3::zero;
    // The back edge is the low-z one for side A and the high-z one for side B, so the margin is
    // applied to one end only. For side A with centre z -500 and depth 1000, z may run from -800
    // to 0.
    const int32_t low = CenterZ() - HalfDepth() + (m_battleSide == LBattleSide::ASide ? kBackMargin : 0);
    const int32_t high = CenterZ() + HalfDepth() - (m_battleSide == LBattleSide::ASide ? 0 : kBackMargin);
    // For side A, an enemy at z 300 and a reach of 500 give -200 before the bounds are applied.
    const int32_t z = ClampInto(newPos.z - Forward() * distance, low, high);

    const int32_t left = CenterX() - HalfWidth();
    const int32_t right = CenterX() + HalfWidth();
    const int32_t width = m_rect[2];
    // This 0 is what comes back as x when no candidate lies in the birth scope.
    int32_t bestX = 0;
    size_t fewest = std::numeric_limits<size_t>::max();
    int32_t x = newPos.x;
    LFightScope circle;
    // A width of 800 gives eight rounds, at offsets 0, 0, 100, 0, 200, 0, 300 and 0 from the
    // target's x, as long as nothing wraps.
    for (int32_t i = 0; i < width / kSpotStep; ++i) {
        // Alternately the target's x itself, and a step further to its right each time.
        x += (i % 2 == 0 ? 1 : -1) * (i / 2) * kSpotStep;
        // A candidate past one side edge comes in again at the other. With edges at -400 and 400
        // and the target at 350, a step of 100 gives 450, which becomes -350; the step back gives
        // -450, which becomes 350 again.
        if (x > right)
            x -= width;
        else if (x < left)
            x += width;
        const XVector3 spot{x, newPos.y, z};
        if (!m_holder.BattleServerShadow().InBirthScope(m_battleSide, spot))
            continue;
        circle.InitCircle(spot, kSpotStep);
        const size_t crowd = LBattleUtils::GetFightObjsByScope(circle, m_selfFightObj).size();
        // Strictly fewer, so among equally crowded spots the first one tried wins. The target's
        // own x is tried first, which favours it.
        if (crowd < fewest) {
            fewest = crowd;
            bestX = x;
        }
    }
    return {bestX, newPos.y, z};
}

XVector3 BattleAIPosSelector::GetHurtSkillBirthPos(const LCardInfo& cardInfo) {
    return GetSkillBirthPos(cardInfo, true);
}

XVector3 BattleAIPosSelector::GetTreatSkillBirthPos(const LCardInfo& cardInfo) {
    return GetSkillBirthPos(cardInfo, false);
}

// The last unit around which the skill's area looks good enough, else the last around which it finds
// enough units, else the middle of the front.
XVector3 BattleAIPosSelector::GetSkillBirthPos(const LCardInfo& cardInfo, bool bHurt) {
    // The middle of the front is the answer when no unit qualifies. Without a rectangle it is the
    // zero position.
    XVector3 pos = GetFarestCenterPos();
    bool found = false;
    const Config::CfgAiHurtSkillData* hurtRow = m_cfgAiRobot && !m_cfgAiRobot->hurtskillparams().empty()
                                                    ? &m_cfgAiRobot->hurtskillparams(0)
                                                    : nullptr;
    const Config::CfgAiTreatSkillData* treatRow = m_cfgAiRobot && !m_cfgAiRobot->treatskillparams().empty()
                                                      ? &m_cfgAiRobot->treatskillparams(0)
                                                      : nullptr;
    // The number of units that the skill must find before a spot is considered at all. Without a
    // parameter row a single one is enough.
    const int32_t limit = bHurt ? (hurtRow ? hurtRow->count() : 1) : (treatRow ? treatRow->count() : 1);

    // The enemies were already cut down to the birth rectangle when the call came through
    // GetCardBirthPos; the own units were not.
    for (const std::shared_ptr<LFightObject>& unit : bHurt ? m_enemyFigthObj : m_selfFightObj) {
        if (!IsAlive(unit))
            continue;
        bool good = false;
        int32_t count = 0;
        if (bHurt) {
            const auto figures = LBattleUtils::GetHurtSkillScopeObjsHp(m_holder, cardInfo.m_skillId,
                                                                       unit->GetPosition(), m_battleSide);
            count = figures.findCount;
            // With a row its own limits decide, and the battle constants take over without one. Hp
            // works as an upper bound here and menace as a lower one.
            good = hurtRow ? count >= hurtRow->count() && figures.averageHp <= hurtRow->averagehp() &&
                                 figures.allMenace >= hurtRow->allmenace()
                           : figures.averageHp <= GInterface::GetConstant(kHurtAverageHp) &&
                                 figures.allMenace >= GInterface::GetConstant(kHurtAllMenace);
        } else {
            const auto figures = LBattleUtils::GetTreatSkillScopeObjsHp(m_holder, cardInfo.m_skillId,
                                                                        unit->GetPosition(), m_battleSide);
            count = figures.findCount;
            good = treatRow
                       ? count >= treatRow->count() && figures.averageMaxHp >= treatRow->averagemaxhp() &&
                             figures.allMenace >= treatRow->allmenace() &&
                             figures.averageLostHp >= treatRow->averagelosthp()
                       : figures.averageMaxHp >= GInterface::GetConstant(kTreatAverageMaxHp) &&
                             figures.allMenace >= GInterface::GetConstant(kTreatAllMenace) &&
                             figures.averageLostHp >= GInterface::GetConstant(kTreatAverageLostHp);
        }
        if (count < limit)
            continue;
        // Until a good spot turns up, each spot with enough units replaces the last; afterwards
        // only another good one does. For enough, good, enough, the second is returned. The test
        // of the count matters when a row's limit is 0, since a spot that finds nobody is no
        // candidate.
        if (count > 0 && (good || !found)) {
            pos = unit->GetPosition();
            found = found || good;
        }
    }
    return pos;
}

}  // namespace Zorlo
