/// Where the robot drops a card, inside its own side's birth area: a card without shooters right in front of
/// the enemy that attacks the shooter it protects, a shooter card at its reach from the enemy's foremost
/// unit in the least crowded spot, a chief's skill at a unit whose surroundings are worth it, and anything
/// else at a random spot of the area's front. Side A's area faces the enemy at its high-z edge, side B's at
/// its low-z edge. Lengths are in centimetres.
#pragma once

#include <memory>
#include <vector>

#include "battle/view/robot/BattleAIStageBase.h"
#include "math/XVector3.h"

namespace Zorlo {

struct LCardInfo;

class BattleAIPosSelector final : public BattleAIStageBase {
public:
    /// How far behind the front edge a shooter stays.
    static constexpr int32_t Shooter_Birth_Distance = 400;
    /// How far in front of an attacker a card without shooters lands.
    static constexpr int32_t Soldier_Birth_Distance = 50;
    static inline bool m_bLog = false;

    using BattleAIStageBase::BattleAIStageBase;

    /// Also finds the enemy's foremost unit, and the own shooter to protect with its last attacker.
    void InitBattleSceneData(LBattleSide side) override;
    /// The zero position when the card cannot be placed; that is logged, but for ten failed random draws.
    XVector3 GetCardBirthPos(const LCardInfo& cardInfo);

    // The steps.

    /// Takes the birth rectangle for the card, and forgets the enemies outside it.
    void FilterEnemyByScope(const LCardInfo& cardInfo);
    /// Both edges count. A rectangle is centre x, centre z, width, depth.
    static bool IsObjInRect(int32_t posX, int32_t posZ, const std::vector<int32_t>& rect);
    /// A bullet stands for its owner, and a chief for nobody.
    static std::shared_ptr<LFightObject> TranslateLastAttacker(const std::shared_ptr<LFightObject>& attacker);
    XVector3 GetHurtSkillBirthPos(const LCardInfo& cardInfo);
    XVector3 GetTreatSkillBirthPos(const LCardInfo& cardInfo);
    /// A random x of the front edge, or 400 behind it for a shooter, that lies in the side's birth scope (or
    /// its skill scope `frontPlus` deeper). The zero position once ten draws are done.
    XVector3 GetFarestRandomPos(bool bShooter, bool bSkill, int32_t frontPlus, int32_t cauCount);
    /// `distance` short of the target, at the x of the birth scope where the fewest own units stand.
    XVector3 GetSoliderPosByTarget(XVector3 newPos, int32_t distance);
    /// The middle of the front edge.
    XVector3 GetFarestCenterPos() const;

    const std::vector<int32_t>& Rect() const { return m_rect; }
    const std::shared_ptr<LFightObject>& NearestEnemyObj() const { return m_nearestEnemyObj; }
    const std::shared_ptr<LFightObject>& ShooteObj() const { return m_shooteObj; }
    const std::shared_ptr<LFightObject>& LastAttacker() const { return m_lastAttacker; }
    /// For tests: the rectangle that the next steps work in.
    void SetRect(std::vector<int32_t> rect) { m_rect = std::move(rect); }

private:
    bool HasRect() const { return m_rect.size() >= 4; }
    int32_t CenterX() const { return m_rect[0]; }
    int32_t CenterZ() const { return m_rect[1]; }
    int32_t HalfWidth() const { return m_rect[2] / 2; }
    int32_t HalfDepth() const { return m_rect[3] / 2; }
    /// The z of one centimetre toward the enemy.
    int32_t Forward() const { return m_battleSide == LBattleSide::ASide ? 1 : -1; }
    int32_t FrontEdgeZ() const { return CenterZ() + Forward() * HalfDepth(); }
    void ChooseShooter();
    XVector3 GetSkillBirthPos(const LCardInfo& cardInfo, bool bHurt);

    std::vector<int32_t> m_rect;
    std::shared_ptr<LFightObject> m_nearestEnemyObj;
    std::shared_ptr<LFightObject> m_shooteObj;
    std::shared_ptr<LFightObject> m_lastAttacker;
};

}  // namespace Zorlo
