/*
 * Turns each JSON file in the stages folder into a binary map layout and adds it to the package
 * under the file's stem. The source types derive from the layout's own records and add only
 * VisitFields, so the reader fills the inherited fields directly and a copy of the base part is
 * the finished record. PackLayout looks the units up in PBData and runs the battle's layout check
 * before it writes the bytes. Last, each stage in the tables must have a layout among the files,
 * so the tables have to be loaded into PBData before this step.
 */
#include <fmt/core.h>

#include "battle/flow/layout/LayoutCheck.h"
#include "battle/flow/layout/MapLayout.h"
#include "config/PBData.h"
#include "config/proto/Stages.pb.h"
#include "engine/resources/AssetPaths.h"
#include "engine/resources/JsonReader.h"
#include "framework/core/facades/GameConst.h"
#include "pack/Package.h"
#include "pack/Sources.h"
#include "pack/Steps.h"

namespace Zorlo::Pack {

namespace {

using Engine::FieldVisitor;

ZORLO_ENUM(ScopeType, Birth = 1, Target = 2, Trigger = 5);

/// Lets a source give a record's list as a list of `Source`, the record with the names of its fields.
template <class Source, class Record>
void ReadList(FieldVisitor& visit, std::string_view name, std::vector<Record>& records) {
    std::vector<Source> sources;
    visit(name, sources);
    // Each element is cut down to its Record part. Nothing is lost as long as a Source declares no
    // fields of its own; one added there would vanish here without an error.
    records.assign(sources.begin(), sources.end());
}

std::vector<int32_t> ReadNumbers(FieldVisitor& visit, std::string_view name, size_t count) {
    std::vector<int32_t> numbers(count);
    visit(name, numbers);
    // Callers index the result up to count without a check, so any other length must throw: a
    // position of [4, 5] gives "position: expected 3 numbers".
    if (numbers.size() != count)
        throw std::invalid_argument(fmt::format("{}: expected {} numbers", name, count));
    return numbers;
}

XVector3 ReadPosition(FieldVisitor& visit, std::string_view name) {
    const std::vector<int32_t> at = ReadNumbers(visit, name, 3);
    return {at[0], at[1], at[2]};
}

// The strings passed to visit are the keys of the stage files. A member can be renamed freely, but
// a changed key breaks the files that use it.
struct UnitSource : MapUnitData {
    void VisitFields(FieldVisitor& visit) {
        visit("unitId", m_unitId);
        visit("name", m_name);
        visit("side", m_battleSide);
        visit("angle", m_angle);
        visit("hpPercent", m_hpPercent);
        visit("attackAddPercent", m_attackAddPercent);
        visit("modelPercent", m_modelPercent);
        visit("defaultGuard", m_bDefaultGuard);
        visit("guardScope", m_guardScope);
        visit("fitLevel", m_bFitLevel);
        visit("level", m_level);
        visit("createStage", m_createStage);
        m_initPos = ReadPosition(visit, "position");
        visit("count", m_cnt);
        visit("range", m_range);
        visit("startAI", m_bStartAI);
        visit("bindUI", m_bBindUI);
        visit("unitType", m_unitType);
        visit("randomQuality", m_randomQuality);
        visit("key", m_mapUnitKey);
    }
};

struct ConditionSource : MapConditionData {
    void VisitFields(FieldVisitor& visit) {
        visit("type", m_type);
        visit("value", m_value);
        visit("index", m_index);
        visit("isAdd", m_isAdd);
        visit("side", m_battleSide);
        visit("unitName", m_unitName);
    }
};

struct ScopeSource : MapScopeData {
    void VisitFields(FieldVisitor& visit) {
        // The type is read through the enum, with Birth as its starting value, and then stored as
        // a plain number: Trigger becomes 5.
        ScopeType type = ScopeType::Birth;
        visit("type", type);
        m_type = static_cast<int32_t>(type);
        visit("side", m_battleSide);
        visit("index", m_index);
        m_rect = ReadNumbers(visit, "rect", kRectSize);
        visit("angle", m_angle);
        visit("initCreate", m_bInitCreate);
        visit("name", m_name);
        visit("group", m_group);
        visit("degree", m_degree);
    }
};

struct ActionSource : MapActionData {
    void VisitFields(FieldVisitor& visit) {
        visit("type", m_actType);
        visit("value", m_actVal);
        visit("name", m_actName);
    }
};

struct TriggerSource : MapTriggerData {
    void VisitFields(FieldVisitor& visit) {
        visit("type", m_type);
        visit("times", m_times);
        visit("value", m_value);
        visit("index", m_index);
        visit("side", m_battleSide);
        visit("unitName", m_unitName);
        // The actions land in the inherited m_lisAction, so they go along when StageSource copies
        // the base part of the trigger.
        ReadList<ActionSource>(visit, "actions", m_lisAction);
    }
};

/// `columns` has one list of states for each x.
SceneGrid GridOf(const std::vector<std::vector<int32_t>>& columns) {
    // Comes before anything else, since columns[0] gives the grid its second size.
    if (columns.empty() || columns[0].empty())
        throw std::invalid_argument("cells: a battle needs at least one");
    SceneGrid grid(static_cast<int32_t>(columns.size()), static_cast<int32_t>(columns[0].size()));
    // The cells are filled in the grid's own iteration order, one whole column after another. The
    // lists [[0, 1, 2], [3, 4, 5]] make a grid of 2 by 3, whose fourth cell in that order gets
    // state 3.
    auto cell = grid.begin();
    for (const std::vector<int32_t>& column : columns) {
        // Checked before the column is written: with equal lengths the states number exactly as
        // many as the grid's cells, so the iterator cannot run past the end.
        if (column.size() != columns[0].size())
            throw std::invalid_argument("cells: the lists differ in length");
        for (const int32_t state : column) {
            if (!std::in_range<uint8_t>(state))
                throw std::invalid_argument(fmt::format("cells: {} is no state from 0 to 255", state));
            (cell++)->state = state;
        }
    }
    return grid;
}

struct StageSource : MapLayout {
    void VisitFields(FieldVisitor& visit) {
        // Read and then dropped, so that a stage file can carry a remark that does not reach the
        // layout.
        std::string note;
        visit("note", note);
        visit("sceneName", m_sceneName);
        ReadList<UnitSource>(visit, "units", m_lisUnit);
        ReadList<ConditionSource>(visit, "conditions", m_lisCondition);
        ReadList<ScopeSource>(visit, "scopes", m_lisScope);
        // The layout holds its triggers by shared pointer, so ReadList does not fit; each one is
        // copied into a new MapTriggerData.
        std::vector<TriggerSource> triggers;
        visit("triggers", triggers);
        for (const TriggerSource& trigger : triggers)
            m_lisTrigger.push_back(std::make_shared<MapTriggerData>(trigger));

        std::vector<std::vector<int32_t>> cells;
        visit("cells", cells);
        // GridOf throws on an empty list, so a layout cannot be made without cells.
        m_gridData = std::make_shared<SceneGrid>(GridOf(cells));
        m_gridOrigin = ReadPosition(visit, "gridOrigin");
        visit("gridLength", m_gridLength);
        visit("showMask", m_bShowMask);
        visit("notHurt", m_bNotHurt);
        visit("colliders", m_collider);
    }
};

Bytes PackLayout(std::string_view mapName, ByteSpan text) {
    StageSource stage;
    // Set before the file is read, so that the map's name is the default and a sceneName in the
    // file replaces it.
    stage.m_sceneName = mapName;
    Engine::JsonReader::Read(text, stage);
    for (const MapUnitData& unit : stage.m_lisUnit) {
        // The level counts as much as the id: unit 12 at level 3 needs its own row, and a row for
        // level 2 does not serve.
        if (!Config::PBData::BattleOldUnitDic().ContainsKey(
                Config::PBData::GenKey(unit.m_unitId, unit.m_level)))
            throw std::invalid_argument(fmt::format("units: CfgBattleOldUnitList has no unit {} of level {}",
                                                    unit.m_unitId, unit.m_level));
    }
    // What a battle would refuse is refused here, where it can still be mended.
    LayoutCheck::ForBattle(stage);
    return stage.ToBytes();
}

}  // namespace

void PackStages(const Sources& sources, Package& package) {
    std::set<std::string> mapNames;
    for (const std::string& file : sources.List("stages", ".json")) {
        const std::string mapName(Engine::AssetPaths::Stem(file));
        sources.Read(file, [&](Bytes text) {
            package.AddDataFile(mapName + std::string(GameConst::EXT_BYTES), PackLayout(mapName, text));
        });
        mapNames.insert(mapName);
    }
    // A file's stem is never a path, so neither can a table's map name be one.
    for (const auto& [id, stage] : Config::PBData::BattleStageDic()) {
        // Checked in this direction only: a layout that no stage uses is packed all the same.
        if (!mapNames.contains(stage->relatedmap()))
            sources.Fail("stages", fmt::format("there is no layout for \"{}\", the map of stage {}",
                                               stage->relatedmap(), id));
    }
}

}  // namespace Zorlo::Pack
