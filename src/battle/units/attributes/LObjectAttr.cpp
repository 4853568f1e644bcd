/*
 * Builds the attribute list of a unit and moves single attributes in and out of the battle's
 * bytes. InitByCfg makes a new object for each id from 1 to 58; two tables then pair ids with
 * values from the unit's row and, for a hero, from its calculated statistics, and Fill writes the
 * pairs into the list. The tables set no maximum: that comes from InitDefault, so
 * InitDefaultReculate has to follow. Ids that no table names, such as ATTR_ANGER, start at 0.
 */
#include "battle/units/attributes/LObjectAttr.h"

#include "battle/flow/holders/LHolder.h"
#include "battle/units/hurt/LCalcuFormulaUtils.h"
#include "config/CfgBattleSysParamsExtend.h"
#include "config/Decimals.h"
#include "config/proto/Units.pb.h"
#include "framework/core/buffers/ByteArray.h"
#include "framework/core/buffers/ByteArrayReadOnly.h"
#include "framework/core/log/XLogInAbstract.h"
#include "framework/core/text/UITexts.h"

namespace Zorlo {

namespace {

using Config::ToFix64;

constexpr Fix64 kDefaultMax = 999;
/// An attribute's name is the interface text of this id plus its own.
constexpr int32_t kNameTextBase = 1300;

// One table entry. `initial` becomes both the initial and the current value.
struct Source {
    int32_t id;
    Fix64 initial;
    Fix64 config = 0;
};

// The list must already hold an object for each id named, since the entries are dereferenced
// unchecked.
void Fill(AttrList& list, std::initializer_list<Source> sources) {
    for (const Source& source : sources) {
        LObjectAttr& attr = *list[static_cast<size_t>(source.id)];
        LObjectAttr::InitAttrCfgVal(attr, source.config);
        LObjectAttr::InitAttrByLv(attr, source.initial);
    }
}

// A row without `hskill` gives a general attack of 0, and one with several gives the first. The
// skill interval comes from the battle's parameters, not from the row.
void FillUnit(AttrList& list, const Config::CfgUnit& row) {
    using A = LObjectAttr;
    Fill(list,
         {
             {A::ATTR_ARMY, int32_t{row.army()}},
             {A::ATTR_UNIT_TYPE, int32_t{row.unittype()}},
             {A::ATTR_ATK_SPEED, row.atkspeed()},
             {A::ATTR_SEARCH_RANGE, row.scan()},
             {A::ATTR_MOVE_SPEED, row.movespeed()},
             {A::ATTR_TURN_ANGLE, row.turnangle()},
             {A::ATTR_RADIUS, row.radius()},
             {A::ATTR_DEPLOYMENT, row.deployment()},
             {A::ATTR_ATK_DEPLOYMENT, row.atkdeployment()},
             {A::ATTR_LIVE_TIME, row.livetime()},
             {A::ATTR_MODEL_SCALE, row.modelscale()},
             {A::ATTR_MASS, row.mass()},
             {A::ATTR_COLLISION, row.collision()},
             {A::ATTR_SKILL_GENERAL, row.hskill().empty() ? 0 : row.hskill(0)},
             {A::ATTR_INIT_MOVE_SPEED, row.initmovespeed()},
             {A::ATTR_SOLDIER_GRADE, row.sgrade()},
             {A::ATTR_SOLDIER_SIEGE, ToFix64(row.ssiege())},
             {A::ATTR_SOLDIER_SPEED, ToFix64(row.sspeed())},
             {A::ATTR_SKILL_TIME_INTERVAL, Config::CfgBattleSysParamsExtend::skillTimeInterval().valueint()},
         });
}

// The calculated statistic is what the battle starts from, while the row's own figure is kept
// beside it: a strength of 80 in the row that is calculated as 120 is stored as config 80, initial
// 120 and current 120.
void FillHero(AttrList& list, const Config::CfgUnit& row, const HeroAttr& hero) {
    using A = LObjectAttr;
    // HeroAttr carries no growth, so the row's figure serves as config, initial and current value
    // alike.
    const auto growth = [](int32_t id, const Config::CfgF100& value) {
        return Source{id, ToFix64(value), ToFix64(value)};
    };
    Fill(list, {
                   {A::ATTR_HERO_LEADERSHIP, hero.LeaderShip, ToFix64(row.hleadership())},
                   {A::ATTR_HERO_STRENGTH, hero.Strength, ToFix64(row.hstrength())},
                   {A::ATTR_HERO_MAGIC, hero.Magic, ToFix64(row.hmagic())},
                   {A::ATTR_HERO_STAMINA, hero.Stamina, ToFix64(row.hstamina())},
                   {A::ATTR_HERO_AGILE, hero.Agile, ToFix64(row.hagile())},
                   {A::ATTR_HERO_SIEGE, hero.Siege, ToFix64(row.hsiege())},
                   growth(A::ATTR_HERO_LEADERSHIP_UP, row.hleadershipup()),
                   growth(A::ATTR_HERO_STRENGTH_UP, row.hstrengthup()),
                   growth(A::ATTR_HERO_MAGIC_UP, row.hmagicup()),
                   growth(A::ATTR_HERO_STAMINA_UP, row.hstaminaup()),
                   growth(A::ATTR_HERO_AGILE_UP, row.hagile()),  // Not its growth, but peers hash it so.
                   growth(A::ATTR_HERO_SIEGE_UP, row.hsiegeup()),
                   {A::ATTR_HERO_INJURT_COE, hero.TroopsReply, ToFix64(row.htroopsreply())},
                   {A::ATTR_HERO_ANGER_REPLY, hero.AngerReply, ToFix64(row.hangerreply())},
                   {A::ATTR_HERO_PHY_CRIT, hero.PhyCrit, ToFix64(row.hphycrit())},
                   {A::ATTR_HERO_MAGIC_CRIT, hero.MagicCrit, ToFix64(row.hmagcrit())},
                   {A::ATTR_HERO_ACCURACY, hero.Accuracy},
                   {A::ATTR_HERO_DODGE, hero.Dodge},
                   {A::ATTR_HERO_IGNORE_PHY, hero.IgnorePhydef},
                   {A::ATTR_HERO_IGNORE_MAG, hero.IgnoreMagdef},
                   {A::ATTR_HERO_DRAIN_LIFE, hero.DrainLife},
                   {A::ATTR_HERO_CURE_VALUE, hero.TreatEffect},
                   {A::ATTR_SOLDIER_DAMAGE, hero.SoldierDmg},
                   {A::ATTR_SOLDIER_DEFENSE, hero.SoldierDef},
                   {A::ATTR_SOLDIER_RESISTANCE, hero.SoldierRes},
                   {A::ATTR_SOLDIER_HP, hero.SoldierHp},
               });
}

}  // namespace

void LObjectAttr::InitByCfg(LHolder& holder, const Config::CfgUnit& cfgUnit, int32_t /*unitLv*/,
                            AttrList& rcList, const HeroInfo* heroInfo) {
    // Objects are replaced, not reused: a share taken from the list earlier goes on showing the
    // old attribute.
    for (size_t id = ATTR_MIN; id <= ATTR_MAX; ++id)
        rcList[id] = std::make_shared<LObjectAttr>(holder);
    FillUnit(rcList, cfgUnit);
    // If the calculation yields nothing, the statistics are 0 but the row's config and growth
    // values are still set. Without a hero record those stay 0 too.
    if (heroInfo)
        FillHero(rcList, cfgUnit,
                 LCalcuFormulaUtils::CalcuHeroAttr(holder, *heroInfo, true).value_or(HeroAttr()));
}

void LObjectAttr::InitDefaultReculate(const AttrList& attrList) {
    for (size_t id = ATTR_MIN; id <= ATTR_MAX; ++id) {
        // The entries before an empty one have been reset by the time this throws.
        if (!attrList[id])
            throw NullError("A unit without attributes cannot reset them.");
        attrList[id]->InitDefault();
    }
}

void LObjectAttr::InitAttrByLv(LObjectAttr& attr, Fix64 value) {
    attr.m_subAttr[SUB_ATTR_INIT_VALUE] = value;
    attr.m_subAttr[SUB_ATTR_CURR_VALUE] = value;
}

void LObjectAttr::InitAttrCfgVal(LObjectAttr& attr, Fix64 value) {
    attr.m_subAttr[SUB_ATTR_CONFIG_VALUE] = value;
}

std::string LObjectAttr::GetAttrName(int32_t attrType) {
    // Attribute 23 asks for text 1323.
    return XUtils::UITextSource()(kNameTextBase + attrType);
}

void LObjectAttr::InitDefault() {
    // Whatever was added to the current value since is lost: initial 120 and current 150 become
    // 120 and 120. The config value stays.
    m_subAttr[SUB_ATTR_CURR_VALUE] = m_subAttr[SUB_ATTR_INIT_VALUE];
    m_subAttr[SUB_ATTR_MAX_VALUE] = kDefaultMax;
}

// Written in the order of the SUB_ATTR indexes, which Deserialize relies on. A value of 2.5 comes
// back as 2.
void LObjectAttr::Serialize(ByteArray& bytes) const {
    for (const Fix64 value : m_subAttr)
        bytes.Write(value.ToInt());
}

void LObjectAttr::Deserialize(ByteArrayReadOnly& bytes) {
    for (Fix64& value : m_subAttr)
        value = bytes.ReadInt();
}

// Reads with a bad index end here as well as writes, through CheckIndex.
void LObjectAttr::LogBadIndex(int32_t subIndex) const {
    m_holder.Logger().LogError("SetAttrVal failed,index:" + std::to_string(subIndex));
}

}  // namespace Zorlo
