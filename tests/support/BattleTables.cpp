/*
 * Builds a config database out of protobuf text and hands it, serialized, to the config store. The
 * constructor sends the built-in rows through the same Change that tests call, so both take one
 * path: the text is parsed into a scratch database along with the positions of its fields, merged
 * by key into m_database, completed with attach points and loaded into the store as a whole. Since
 * m_database keeps the merged rows between calls, changes add up, and a later row wins over an
 * earlier one field by field.
 */
#include "support/BattleTables.h"

#include <fmt/format.h>
#include <google/protobuf/text_format.h>

#include "config/PBData.h"
#include "config/proto/Database.pb.h"
#include "framework/core/proto/ParseProto.h"

namespace Zorlo::Testing {

namespace {

using namespace Config;
using google::protobuf::Message;
using google::protobuf::TextFormat;
using PBData::GenKey;

// A Numerator is in ten-thousandths here. sample/tables/config/battle_sys_params.textproto explains each.
constexpr std::string_view kParameters = R"(
    CfgBattleSysParamsList { Id: 1 ValueFloat { Numerator: 100 } }        # ArmyTransCoe
    CfgBattleSysParamsList { Id: 2 ValueFloat { Numerator: 2500 } }       # ArmyAtteCoe
    CfgBattleSysParamsList { Id: 3 ValueFloat { Numerator: 10000 } }      # DamageTransCoe
    CfgBattleSysParamsList { Id: 4 ValueFloat { Numerator: 1000 } }       # DefTransCoe
    CfgBattleSysParamsList { Id: 5 ValueFloat { Numerator: 1000 } }       # ResTransCoe
    CfgBattleSysParamsList { Id: 6 ValueFloat { Numerator: 10000 } }      # PhyCritCoe
    CfgBattleSysParamsList { Id: 7 ValueFloat { Numerator: 1000000 } }    # PhyCritCorCoe
    CfgBattleSysParamsList { Id: 8 ValueFloat { Numerator: 10000 } }      # MagCritCoe
    CfgBattleSysParamsList { Id: 9 ValueFloat { Numerator: 1000000 } }    # MagCritCorCoe
    CfgBattleSysParamsList { Id: 10 ValueFloat { Numerator: 50 } }        # PhyReliefCoe
    CfgBattleSysParamsList { Id: 11 ValueFloat { Numerator: 50 } }        # MagReliefCoe
    CfgBattleSysParamsList { Id: 12 ValueFloat { Numerator: 12500 } }     # ArmyResCoe
    CfgBattleSysParamsList { Id: 13 ValueInt: 150 }                       # CritMul
    CfgBattleSysParamsList { Id: 14 ValueInt: 60 }                        # ActAngerGet
    CfgBattleSysParamsList { Id: 15 ValueInt: 300 }                       # KillAngerGet
    CfgBattleSysParamsList { Id: 16 ValueInt: 1000 }                      # MaxAngerValue
    CfgBattleSysParamsList { Id: 18 ValueFloat { Numerator: 100 } }       # HurtSoldierB
    CfgBattleSysParamsList { Id: 19 ValueInt: 300 }                       # skillTimeInterval
    CfgBattleSysParamsList { Id: 26 ValueFloat { Numerator: 9000 } }      # BtleDmgFloatMin
    CfgBattleSysParamsList { Id: 27 ValueFloat { Numerator: 11000 } }     # BtleDmgFloatMax
    CfgBattleSysParamsList { Id: 28 ValueInt: 10000 }                     # BtleCalcuDodgeDeno
    CfgBattleSysParamsList { Id: 31 ValueInt: 1000 }                      # BtleInitHeroZ
    CfgBattleSysParamsList { Id: 32 ValuesInt: [-150, 150, -450, 450] }   # BtleHeroTargetPosX
    CfgBattleSysParamsList { Id: 34 ValueInt: 0 }                         # BtleBigSkillEffectId
    CfgBattleSysParamsList { Id: 41 ValuesInt: [1000, 1600, 2200] }       # BtleArmyGroupPosZ
    CfgBattleSysParamsList { Id: 55 ValuesInt: [11, 12, 13, 14, 15, 16] } # BtleASideHeroLayers
    CfgBattleSysParamsList { Id: 56 ValuesInt: [21, 22, 23, 24, 25, 26] } # BtleBSideHeroLayers
    CfgBattleSysParamsList { Id: 60 ValueFloat { Numerator: 1000 } }      # DeadHurtRate
    CfgBattleSysParamsList { Id: 68 ValueInt: 1 }                         # MapAttrId
    CfgBattleSysParamsList { Id: 70 ValuesInt: [0, -300, 300] }           # BtleHeroTargetEvenPosX
)";

// From here on a Numerator is in hundredths.

constexpr std::string_view kBody = R"(
    ModelName: "model" ModelScale: 100 Mass: 10 Collision: 50 Radius: 50 Scan: 300 MoveSpeed: 200 Deployment: 1
    HSkill: [1000, 1001, 1002, 1003, 1004] HSkillFirst: [0] HSkillOrder: [0]
)";

// Nothing grows with the level, and nobody dodges or hits critically by more than the least chance.
constexpr std::string_view kHeroValues = R"(
    HLeadership { Numerator: 10000 } HStrength { Numerator: 10000 } HMagic { Numerator: 10000 }
    HStamina { Numerator: 10000 } HTroopsReply { Numerator: 40 } HAngerReply { Numerator: 100 }
    HTreatEffect { Numerator: 10000 }
)";

// In hundredths, so each of the four values comes to 1000 / 100 = 10.
constexpr std::string_view kSoldierValues = R"(
    SHp { Numerator: 1000 } SDamage { Numerator: 1000 } SDefense { Numerator: 1000 } SRes { Numerator: 1000 }
)";

// Shared by the five skills. SkillTargetId points to the target row in kSingleRows, and SkillHurt
// names the script that BattleTest adds. The three attack phases take 300 + 200 + 200 = 700 ms,
// which is less than the 1000 ms of ColdDowmMS. AfterAttckMS and ColdDowmMS are spelled as the
// fields are; text with a name that the schema lacks does not parse.
constexpr std::string_view kSkillValues = R"(
    AtkType: AtkTypeMelee IsActive: ActTypeActive SkillTargetId: 1 AttackDistance: 200 SkillHurt: "skill"
    BeforeAttackMS: 300 MidAttackMS: 200 AfterAttckMS: 200 ColdDowmMS: 1000
    HurtValue { Numerator: 0 } SkillCoe { Numerator: 100 } SkillCorCoe { Numerator: 0 } SkillLvUp { Numerator: 0 }
)";

// States() gives these to each state that it lists, and kSingleRows then takes some away again. A
// state therefore only has to name what it forbids.
constexpr std::string_view kEveryRight = R"(
    CanIDle: 1 CanMove: 1 CanBeMove: 1 CanFly: 1 CanFlyTwo: 1 CanFlyThree: 1 CanBeFly: 1 CanDeath: 1
    CanRebirth: 1 CanNormalAttack: 1 CanBeNormalAttacked: 1 CanSkillAttack: 1 CanBeSkillAttacked: 1
    CanHitTarget: 1 CanBePhysicsHurt: 1 CanBeMagicHurt: 1 CanBeSeen: 1 CanBeAddDebuff: 1 CanBeCure: 1
    CanDodge: 1 CanAnimation: 1 CanbeBreakSkill: 1
)";

// The state rows here repeat ids that States() has already written, and name only the rights to
// switch off. State 21 thus keeps CanBeMove at 1 while its CanMove turns 0.
constexpr std::string_view kSingleRows = R"(
    CfgBattleStageList { StageId: 1 RelatedMap: "arena" }
    CfgSkillTargetList {
        Id: 1 ArmyType: [0, 1, 2, 3, 4] IncidenceType: ScopeCircle Radius: 5000 TargetSide: CampEnemy
        SortType: SortDistanceNear MaxNum: 1
    }
    CfgEffectList { EffectId: 1 TemplateName: "spark" TimeoutMs: 1000 }
    CfgBattleBulletList { BulletId: 1 BulletModelName: "arrow" BulletSpeed: 1000 }

    CfgBattleStateList { StateId: 3 CanbeBreakSkill: 0 }
    CfgBattleStateList { StateId: 21 CanMove: 0 CanNormalAttack: 0 CanSkillAttack: 0 Animation: "stun" }
    CfgBattleStateList { StateId: 24 CanDeath: 0 CanBePhysicsHurt: 0 CanBeMagicHurt: 0 }
)";

std::string Units() {
    std::string rows;
    // The doubled braces come out as single ones. The id also serves as the Name, and kBody goes
    // to each unit, whatever its kind.
    const auto add = [&](int32_t id, std::string_view kind, std::string_view values) {
        rows += fmt::format("CfgUnitList {{ Id: {0} Name: {0} {1} {2} {3} }}", id, kind, kBody, values);
    };
    add(kInfantry, "UnitType: UtHero Army: ArmyInfantry PosWeight: 60", kHeroValues);
    add(kInfantry2, "UnitType: UtHero Army: ArmyInfantry PosWeight: 50", kHeroValues);
    add(kInfantry3, "UnitType: UtHero Army: ArmyInfantry PosWeight: 40", kHeroValues);
    add(kCavalry, "UnitType: UtHero Army: ArmyCavalry PosWeight: 30", kHeroValues);
    add(kArcher, "UnitType: UtHero Army: ArmyArcher PosWeight: 20", kHeroValues);
    add(kVehicle, "UnitType: UtHero Army: ArmyVehicular PosWeight: 10", kHeroValues);
    add(kSoldier, "UnitType: UtSpecSoldier", kSoldierValues);
    // Monsters and towers share the body but name no values of their own, so those fields stay at
    // their defaults until a test changes them.
    add(kMonster, "UnitType: UtMonster", "");
    add(kTower, "UnitType: UtTower", "");
    add(30001, "UnitType: UtChief", kHeroValues);
    add(30002, "UnitType: UtChief", kHeroValues);
    return rows;
}

std::string Skills() {
    std::string rows;
    const auto add = [&](int32_t id, std::string_view kind) {
        rows += fmt::format("CfgSkillList {{ Id: {} {} {} }}", id, kind, kSkillValues);
    };
    add(kNormalAttack, "SkillType: SkillGeneralAtk DamageType: DamageNormalAtk");
    // The big skill differs from the other three only by its id here; what sets the normal attack
    // apart is its skill type and damage type.
    for (const int32_t id : {kSkill1, kSkill2, kSkill3, kBigSkill})
        add(id, "SkillType: SkillHeroSkill DamageType: DamagePhy");
    return rows;
}

/// A model for each 250 soldiers, up to four, which stand in two rows of two behind their hero.
std::string Armies() {
    std::string rows;
    // Counts through the enum's numbers, so army types that lie between these two get their rows
    // as well.
    for (int32_t type = ArmyInfantry; type <= ArmyVehicular; ++type) {
        rows += fmt::format(R"(CfgArmyList {{ ArmyId: {} MaxColumn: 2 MinX: -600 MaxX: 600
                                              ArmyDistribution {{ MaxLimit: 1000 Divisor: 250 }} }})",
                            type);
        // The parity of the index picks the column and its half the row: 0 starts at (-40, -100),
        // 1 at (40, -100), 2 at (-40, -200) and 3 at (40, -200). The target places keep X but move
        // the rows to Z -50 and -80, so they close up from 100 apart to 30.
        for (int32_t index = 0; index < 4; ++index)
            rows += fmt::format(R"(CfgArmySoldierPosList {{ ArmyId: {0} IndexId: {1}
                                   InitPosition {{ X: {2} Z: {3} }} TargetPosition {{ X: {2} Z: {4} }} }})",
                                type, index, index % 2 ? 40 : -40, index < 2 ? -100 : -200,
                                index < 2 ? -50 : -80);
    }
    return rows;
}

std::string States() {
    std::string rows;
    // A state outside this list has no row until a test adds one.
    for (const int32_t id : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, kStun, kUnhurtable})
        rows += fmt::format("CfgBattleStateList {{ StateId: {} {} }}", id, kEveryRight);
    return rows;
}

/// Only the text can tell a field that is set to 0 from one that is left out.
void Overwrite(Message& row, const Message& change, const TextFormat::ParseInfoTree& text) {
    // A location's line is -1 when the text does not name the field. A repeated field is asked for
    // by its first element, a single one by index -1.
    for (int index = 0; index < row.GetDescriptor()->field_count(); ++index) {
        const google::protobuf::FieldDescriptor* field = row.GetDescriptor()->field(index);
        if (text.GetLocation(field, field->is_repeated() ? 0 : -1).line >= 0)
            row.GetReflection()->ClearField(&row, field);
    }
    // MergeFrom appends to lists and passes over plain zeros, so the clearing above is what makes
    // a change replace. A row with HSkillOrder [0] that is changed to [0, 1] would otherwise end
    // as [0, 0, 1], and MoveSpeed: 0 would leave the old speed. A nested message that the text
    // names is likewise replaced whole.
    row.MergeFrom(change);
}

// Rows are taken in the order of the text, and an unknown key adds a row at once. A key that comes
// twice in one text therefore meets its own first row the second time, and the two are merged.
template <class Row, class KeyOf>
void MergeRows(RowList<Row>& table, const RowList<Row>& changes, const TextFormat::ParseInfoTree& text,
               const std::string& listName, KeyOf keyOf) {
    // The macro in Change passes the accessor's name, such as cfgunitlist, which is the lower-case
    // form of the field's name.
    const auto* list = ConfigDatabase::descriptor()->FindFieldByLowercaseName(listName);
    for (int index = 0; index < changes.size(); ++index) {
        const auto known = std::ranges::find(table, keyOf(changes[index]), keyOf);
        // The index of a row among the changes is also its place in the text, which is how it
        // finds its own part of the location tree.
        Overwrite(known != table.end() ? *known : *table.Add(), changes[index],
                  *text.GetTreeForNested(list, index));
    }
}

// Runs after each merge, so units that a change has just added get their points too, while points
// that are given or were added before are left alone. The built-in rows give none, so the first
// call adds 9 for each of 11 units, 99 in all.
void AddMissingAttachPoints(ConfigDatabase& database) {
    constexpr int kLastPoint = 9;
    RowList<CfgUnitAttaches>& points = *database.mutable_cfgunitattacheslist();
    for (const CfgUnit& unit : database.cfgunitlist()) {
        for (int id = 1; id <= kLastPoint; ++id) {
            const auto isIt = [&](const CfgUnitAttaches& row) {
                return row.unitid() == unit.id() && row.attachid() == id;
            };
            if (std::ranges::any_of(points, isIt))
                continue;
            // Only the two key fields are set; the rest keeps its defaults, which puts the point
            // at the unit's origin.
            CfgUnitAttaches& point = *points.Add();
            point.set_unitid(unit.id());
            point.set_attachid(static_cast<ECAttachId>(id));
        }
    }
}

}  // namespace

BattleTables::BattleTables() : m_database(std::make_unique<ConfigDatabase>()) {
    // The order matters for rows with the same key: kSingleRows has to follow States(), or the
    // full rights would overwrite the ones it switches off.
    Change(fmt::format("{}{}{}{}{}{}", kParameters, Units(), Skills(), Armies(), States(), kSingleRows));
}

// Defaulted here, where ConfigDatabase is a complete type, as the unique_ptr needs to delete it.
BattleTables::~BattleTables() = default;

void BattleTables::Change(const std::string& rows) {
    ConfigDatabase changes;
    TextFormat::ParseInfoTree text;
    TextFormat::Parser parser;
    // Has to be set before parsing, since the positions are recorded as the text is read.
    parser.WriteLocationsTo(&text);
    // Text that does not parse throws before anything is merged, so the tables and the store stay
    // as they were.
    if (!parser.ParseFromString(rows, &changes))
        throw std::invalid_argument("These rows do not parse: " + rows);

// The key argument is an expression over a variable called row, so the lambda's parameter has to
// keep that name. A table that the text does not mention has no changes and passes through
// untouched.
#define ZORLO_MERGE_TABLE(Name, list, Key, key)                           \
    MergeRows(*m_database->mutable_##list(), changes.list(), text, #list, \
              [](const Cfg##Name& row) { return key; });
    ZORLO_CONFIG_TABLES(ZORLO_MERGE_TABLE)
#undef ZORLO_MERGE_TABLE
    AddMissingAttachPoints(*m_database);

    // The store is cleared and then given the whole merged database, not just the changed rows.
    PBData::ClearDic();
    PBData::SetCfgData(SerializeProto(*m_database));
}

}  // namespace Zorlo::Testing
