/*
 * Builds a hero's attributes from the config tables. AddGoods sums what the worn goods and the
 * goods of the reached grades give, WithoutSoldiers adds that sum to the hero's own row, and
 * CalcuHeroAttr completes the result with the soldiers' row. Goods or grades without a row are
 * passed over, but a missing hero or soldier row leaves no result at all.
 */
#include <vector>

#include "battle/flow/holders/LHolder.h"
#include "battle/flow/records/EquipAttr.h"
#include "battle/flow/records/HeroInfo.h"
#include "battle/units/hurt/LCalcuFormulaUtils.h"
#include "config/Decimals.h"
#include "config/PBData.h"
#include "config/proto/Economy.pb.h"
#include "config/proto/Units.pb.h"
#include "framework/core/containers/StableSort.h"
#include "framework/core/log/XLogInAbstract.h"
#include "math/XDefine.h"

namespace Zorlo::LCalcuFormulaUtils {

namespace {

using Config::ToFix64;

/// A grade's row has the key: the hero's id times this, plus the step.
constexpr int32_t kGradeKeyFactor = 100;

// Adds to what the sum already holds, so goods that turn up twice, worn or used for a grade, count
// twice. An id without a row changes nothing.
void AddGoods(EquipAttr& sum, int32_t goodsId) {
    const Config::CfgGoods* const goods = Config::PBData::GoodsDic().TryGetValue(goodsId).get();
    if (!goods)
        return;
    sum.LeaderShip += ToFix64(goods->leadership());
    sum.Strength += ToFix64(goods->strength());
    sum.Magic += ToFix64(goods->magic());
    sum.Stamina += ToFix64(goods->stamina());
    sum.Agile += ToFix64(goods->agile());
    sum.Siege += ToFix64(goods->sei());
    sum.TroopsReply += ToFix64(goods->troopsreply());
    sum.AngerReply += ToFix64(goods->angerreply());
    sum.PhyCrit += ToFix64(goods->phycrit());
    sum.MagicCrit += ToFix64(goods->magcrit());
    sum.IgnorePhydef += ToFix64(goods->ignorephydef());
    sum.IgnoreMagdef += ToFix64(goods->ignoremagdef());
    sum.DrainLife += ToFix64(goods->suckblood());
    sum.TreatEffect += ToFix64(goods->treateffect());
    sum.Dodge += ToFix64(goods->dodge());
    sum.Accuracy += ToFix64(goods->hitratio());
}

Fix64 Grown(const HeroInfo& hero, const Config::CfgF100& base, const Config::CfgF100& growth) {
    // The star is raised by one so that a hero without stars still grows with its level. A base of
    // 50 and a growth of 2, at star 2 and level 10, give 50 + 2 * 3 * 10 = 110.
    return ToFix64(base) + ToFix64(growth) * (hero.Star + 1) * hero.Level;
}

/// A start record gives the soldiers' upgrades in ten-thousandths.
Fix64 Upgraded(const Config::CfgF100& base, int32_t upgrade) {
    // The upgrade is a flat amount on top of the base, not a share of it: 5000 lifts a base of 20
    // to about 20.5.
    return ToFix64(base) + static_cast<float>(upgrade) * XDefine::BATTLE_SCIENCE_NUM_RATE;
}

// The first five values grow with star and level; the others are the row's value plus the
// equipment's. Siege isn't set here because it needs the soldiers' row, so CalcuHeroAttr adds it.
HeroAttr WithoutSoldiers(const HeroInfo& hero, const Config::CfgUnit& row, const EquipAttr& equip) {
    HeroAttr attr;
    attr.LeaderShip = Grown(hero, row.hleadership(), row.hleadershipup()) + equip.LeaderShip;
    attr.Strength = Grown(hero, row.hstrength(), row.hstrengthup()) + equip.Strength;
    attr.Magic = Grown(hero, row.hmagic(), row.hmagicup()) + equip.Magic;
    attr.Stamina = Grown(hero, row.hstamina(), row.hstaminaup()) + equip.Stamina;
    attr.Agile = Grown(hero, row.hagile(), row.hagileup()) + equip.Agile;
    attr.TroopsReply = ToFix64(row.htroopsreply()) + equip.TroopsReply;
    attr.AngerReply = ToFix64(row.hangerreply()) + equip.AngerReply;
    attr.PhyCrit = ToFix64(row.hphycrit()) + equip.PhyCrit;
    attr.MagicCrit = ToFix64(row.hmagcrit()) + equip.MagicCrit;
    attr.IgnorePhydef = ToFix64(row.hignorephydef()) + equip.IgnorePhydef;
    attr.IgnoreMagdef = ToFix64(row.hignoremagdef()) + equip.IgnoreMagdef;
    attr.DrainLife = ToFix64(row.hdrainlife()) + equip.DrainLife;
    attr.TreatEffect = ToFix64(row.htreateffect()) + equip.TreatEffect;
    attr.Dodge = ToFix64(row.hdodge()) + equip.Dodge;
    attr.Accuracy = ToFix64(row.haccuracy()) + equip.Accuracy;
    return attr;
}

/// Null, and logged, if there is none.
const Config::CfgUnit* FindUnit(LHolder& holder, int32_t unitId, std::string_view role) {
    // The pointer doesn't own the row, which has to stay in the table for as long as it is used.
    const Config::CfgUnit* const row = Config::PBData::UnitDic().TryGetValue(unitId).get();
    if (!row)
        holder.Logger().LogError(std::string(role) + " is Null!!  ID:" + std::to_string(unitId));
    return row;
}

/// The rows of the hero's grades 1 to `grade` that the table holds, in the order of the grades. The key of
/// grade g is the hero's key plus g, in wrapping 32-bit arithmetic. A grade beyond the table's rows costs
/// no more than a walk of the table.
std::vector<const Config::CfgGradeUp*> GradesUpTo(int32_t heroId, int32_t grade) {
    const auto& table = Config::PBData::GradeUpDic();
    const auto keyOf = [&](int32_t step) {
        // Steps count from 0 and grades from 1, hence the added one: hero 12 has 1201 for step 0
        // and 1203 for step 2. The arithmetic is unsigned because overflow of a signed int is
        // undefined.
        return static_cast<int32_t>(static_cast<uint32_t>(heroId) * kGradeKeyFactor +
                                    static_cast<uint32_t>(step) + 1);
    };
    std::vector<const Config::CfgGradeUp*> rows;
    // Looks up each key while there are no more grades than rows. A grade of 0 or less also comes
    // this way and gives an empty list, so the grade is positive in the walk below.
    if (grade <= table.Count()) {
        for (int32_t step = 0; step < grade; ++step) {
            if (const auto& row = table.TryGetValue(keyOf(step)))
                rows.push_back(row.get());
        }
        return rows;
    }
    std::vector<std::pair<uint32_t, const Config::CfgGradeUp*>> byStep;
    for (const auto& [key, row] : table) {
        // The unsigned difference lets one comparison test both ends. For hero 12, key 1203 gives
        // step 2, while key 1200 wraps round to 4294967295 and fails the test, as long as the
        // grade is a positive int32_t.
        const uint32_t step = static_cast<uint32_t>(key) - static_cast<uint32_t>(keyOf(0));
        if (step < static_cast<uint32_t>(grade))
            byStep.emplace_back(step, row.get());
    }
    // The walk meets the rows in the table's order; sorting by step gives the same list as the
    // lookups above would.
    StableSort(byStep, [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& entry : byStep)
        rows.push_back(entry.second);
    return rows;
}

}  // namespace

EquipAttr CalcuHeroGradeEquipAttr(LHolder& /*holder*/, const HeroInfo& heroInfo) {
    EquipAttr sum;
    for (const EquipInfo& worn : heroInfo.EquipInfos)
        AddGoods(sum, worn.Id);
    // The goods of earlier grades stay in the sum: a hero of grade 3 has those of grades 1, 2 and
    // 3.
    for (const Config::CfgGradeUp* const grade : GradesUpTo(heroInfo.Id, heroInfo.Grade)) {
        for (const int32_t goodsId : grade->equip())
            AddGoods(sum, goodsId);
    }
    return sum;
}

std::optional<HeroAttr> CalcuHeroAttr(LHolder& holder, const HeroInfo& heroInfo, bool bBattle) {
    const Config::CfgUnit* const row = FindUnit(holder, heroInfo.Id, "HeroID");
    if (!row)
        return std::nullopt;
    const EquipAttr equip = CalcuHeroGradeEquipAttr(holder, heroInfo);
    HeroAttr attr = WithoutSoldiers(heroInfo, *row, equip);

    const SoldierInfo& soldier = heroInfo.Soldier;
    // An id of 0 means a hero without soldiers, which is no error: the result keeps its defaults
    // for Siege and the soldiers' values. Any other id must have a row, or the whole result is
    // dropped.
    if (soldier.Id == 0)
        return attr;
    const Config::CfgUnit* const soldierRow = FindUnit(holder, soldier.Id, "SoldierId");
    if (!soldierRow)
        return std::nullopt;
    if (bBattle) {
        attr.SoldierDmg = Upgraded(soldierRow->sdamage(), soldier.Dmg);
        attr.SoldierDef = Upgraded(soldierRow->sdefense(), soldier.Def);
        attr.SoldierRes = Upgraded(soldierRow->sres(), soldier.Res);
        attr.SoldierHp = Upgraded(soldierRow->shp(), soldier.Hp);
    }
    // Set whether or not this is for a battle, but only for a hero with soldiers. It joins the
    // hero's grown siege, the equipment's and the soldiers' own, the last without any upgrade.
    attr.Siege =
        Grown(heroInfo, row->hsiege(), row->hsiegeup()) + equip.Siege + ToFix64(soldierRow->ssiege());
    return attr;
}

}  // namespace Zorlo::LCalcuFormulaUtils
