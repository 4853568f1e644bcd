/// A battle's statistics: one line for each hero, fed by the units as they fight. It also turns a deciding
/// death or the time-out into the battle's end, builds the result record, and keeps the start record.
#pragma once

#include <memory>

#include "battle/flow/LBattleSide.h"
#include "battle/flow/records/HeroKDA.h"
#include "framework/core/containers/XMap.h"
#include "framework/core/pools/IHolderWidget.h"

namespace Zorlo {

namespace Config {
enum ECDamageType : int;
}

class LArmyObject;
class RootHolder;
struct CBattleResultProto;
struct CPushBeginWar;

class LKDAMgr final : public IHolderWidget {
public:
    explicit LKDAMgr(RootHolder& holder) : m_holder(holder) {}

    void DoBegin() override;
    void DoEnd() override;

    /// Null outside a battle.
    const std::shared_ptr<CPushBeginWar>& cPushBeginWar() const { return m_cPushBeginWar; }
    void SetCPushBeginWar(std::shared_ptr<CPushBeginWar> cPush) { m_cPushBeginWar = std::move(cPush); }

    void InitHeroKDA(std::shared_ptr<CPushBeginWar> cPush);
    /// Adds the chief skills that the two sides' map lands grant.
    static void InitPlayerSkill(CPushBeginWar& cPush);

    // The units' reports. Each ignores a missing army.

    /// Credits the attacker with `deadNum` soldiers killed or, for a cure, healed.
    void CalcBothHeroDetail(const LArmyObject* attackObj, const LArmyObject* hurtObj, LBattleSide battleSide,
                            int32_t deadNum, Config::ECDamageType damageType);
    /// Takes over a hero army's soldier counts.
    void UpdateArmyKDA(LArmyObject* armyObj);
    /// Takes over only its count of wounded.
    void UpdateArmyHurtNum(LArmyObject* armyObj);
    /// The army's hero has died, which may end the battle.
    void CalcBattleResult(const LArmyObject* armyObj, bool bKilled);

    /// Always false.
    bool CalcBattleTimeout(bool bTimeout);
    /// The wounded of side A or, for any other value, of side B.
    int32_t GetArmyHurtSNum(LBattleSide battleSide) const;
    /// `result` is a ZProto::BattleEndType, for the local player. Throws NullError without a start record.
    std::shared_ptr<CBattleResultProto> CreateBattleReportProto(int32_t result);

    // For the hot-update layer. The battle itself sets only the seed.
    int32_t LeftSoldierNum = 0;
    int32_t LeftEnemySoldierNum = 0;
    int32_t MaxFrame = 0;
    int32_t Index = 0;
    int32_t AUserId = 0;
    int32_t BUserId = 0;
    int32_t RandSeed = 0;

private:
    /// By unit id, so two heroes of one id on one side share a line.
    using Lines = XMap<int32_t, HeroKDA>;

    Lines& LinesOf(LBattleSide side) {
        return side == LBattleSide::ASide ? m_dicASideHeroKDA : m_dicBSideHeroKDA;
    }
    HeroKDA* FindHeroLine(const LArmyObject* armyObj);

    RootHolder& m_holder;
    std::shared_ptr<CPushBeginWar> m_cPushBeginWar;
    Lines m_dicASideHeroKDA;
    Lines m_dicBSideHeroKDA;
};

}  // namespace Zorlo
