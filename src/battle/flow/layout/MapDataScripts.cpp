// How the layout editor turns the placed units into the text of the two stage scripts.
#include <fmt/core.h>

#include "battle/flow/layout/MapData.h"
#include "config/PBData.h"
#include "config/proto/Units.pb.h"
#include "math/NumberText.h"

namespace Zorlo {

namespace {

// Attributes as scripts number them.
constexpr int32_t kHitPoints = 11111;
constexpr int32_t kSearchRange = 4;
constexpr int32_t kModelScale = 11;

// 150 becomes 1.5. For 100 the float product rounds to exactly 1, and HeroLines relies on that
// when it leaves out the lines for unchanged values.
float Factor(int32_t percent) { return static_cast<float>(percent) * 0.01f; }

// Both pieces form one call, whose arguments go by position, so their order must stay. Percentages
// are passed as they are here, not as factors. No variable receives the result.
std::string MonsterLine(const MapUnitData& unit) {
    const XVector3& at = unit.m_initPos;
    return fmt::format("CreateMapMonster({},{},{},{},{},{},{},false,false,{},", at.x, at.y, at.z,
                       unit.m_unitId, static_cast<int32_t>(unit.m_battleSide), unit.m_level, unit.m_range,
                       unit.m_mapUnitKey) +
           fmt::format("\"{}\",{},{},{},{},{},{}) \n", unit.m_name, unit.m_hpPercent, unit.m_guardScope,
                       unit.m_modelPercent, unit.m_angle, unit.m_bStartAI, unit.m_attackAddPercent);
}

// The variable appears twice, as the object called and as the first argument.
std::string MultiplyLine(std::string_view variable, int32_t attribute, int32_t subIndex, float factor) {
    return fmt::format("{0}.MulAttr({0},{1},{2},{3}) \n", variable, attribute, subIndex,
                       NumberText::General(factor));
}

// Writes the position, the creation under `variable`, and then the settings. The later lines all
// use that variable, so the creation has to come before them. Settings that equal the default are
// left out to keep the script short of needless calls.
std::string HeroLines(std::string_view variable, const MapUnitData& unit) {
    const XVector3& at = unit.m_initPos;
    std::string text = fmt::format("unitPos = CreateVector({},{},{}) \n", at.x, at.y, at.z);
    // Scatter is for copies. A single hero stands exactly on its position, whatever its range.
    if (unit.m_cnt > 1)
        text += fmt::format("unitPos = GetRandomPointAroundMe(unitPos,{}) \n", unit.m_range);
    text +=
        fmt::format("{} = CreateHero2(unitPos,{},{},{},{},{}) \n", variable, unit.m_unitId,
                    static_cast<int32_t>(unit.m_battleSide), unit.m_level, unit.m_bBindUI, unit.m_mapUnitKey);
    text += fmt::format("{}.SetUnitName(\"{}\") \n", variable, unit.m_name);

    // The same factor is applied under sub-index 2 and then under 1. At 100 percent neither line
    // is written.
    if (const float hp = Factor(unit.m_hpPercent); hp != 1)
        text += MultiplyLine(variable, kHitPoints, 2, hp) + MultiplyLine(variable, kHitPoints, 1, hp);
    if (const float scale = Factor(unit.m_modelPercent); scale != 1)
        text += MultiplyLine(variable, kModelScale, 1, scale);
    if (!unit.m_bDefaultGuard)
        text += fmt::format("{0}.SetAttr({0},{1},1,{2}) \n", variable, kSearchRange, unit.m_guardScope);
    text += fmt::format("{}.LookTo({},0) \n", variable, unit.m_angle);
    // Written only to switch the AI off; a hero that may start it gets no line.
    if (!unit.m_bStartAI)
        text += fmt::format("{}.SetCanStartAI(false) \n", variable);
    return text;
}

// Decides when the CreateUnits tag runs: in the control stage on the event of the fight's start,
// in the preparing stage straight from init. Any other stage gets no starting line.
std::string_view InitLines(int32_t scriptType) {
    if (scriptType == MapUnitData::kControlStage)
        return "reg_event(0,\"EVENT_BATTLE_START_FIGHT\",\"CreateUnits\",__battlefield,0) \nwait(0) \n\n";
    return scriptType == MapUnitData::kPrepareStage ? "next(\"CreateUnits\") \n\n" : "";
}

}  // namespace

// The text grows in two parts. `main` holds the head and the body of CreateUnits, and `tail`
// gathers the tags that make copies, which must follow that body and not stand inside it.
std::string MapData::ToScriptStr(int32_t scriptType) const {
    std::string main = fmt::format("//{} 构建脚本 由地图编辑器生成，请勿修改!!!\ninit: \n{}CreateUnits: \n",
                                   m_sceneName, InitLines(scriptType));
    std::string tail;
    int32_t unitCount = 0;
    for (const MapUnitData& unit : m_lisUnit) {
        if (unit.m_createStage != scriptType)
            continue;
        // The number is taken before chiefs are passed over, so it can have gaps: a hero, a chief
        // and a hero give unit0 and unit2.
        const std::string variable = fmt::format("unit{}", unitCount++);
        const auto& row =
            *Config::PBData::BattleOldUnitDic()[Config::PBData::GenKey(unit.m_unitId, unit.m_level)];
        // A chief is left out of the script altogether, though its row is still required.
        if (row.unittype() == Config::UtChief)
            continue;
        if (unit.m_cnt <= 1) {
            CreateUnitScript(variable, unit, row, scriptType, main);
            continue;
        }
        // Copies are made by a tag of their own, which calls itself until it has counted them.
        main += fmt::format("\n{0}_cnt = 0\nopen_tag(\"create{0}\")\n", variable);
        // For a count of 3 the tag raises its counter to 1, 2 and 3, making a unit each time. The
        // fourth call finds 3 < 3 false and ends.
        tail += fmt::format("create{0}:\nif({0}_cnt < {1})\n{{\n{0}_cnt = add({0}_cnt,1)\n", variable,
                            unit.m_cnt);
        // Lands between the braces opened above and closed below, so the creation lines run once
        // for each copy.
        CreateUnitScript(variable, unit, row, scriptType, tail);
        tail += fmt::format("call(\"create{}\")\n}}\n", variable);
    }
    return main + tail;
}

// The type in the unit's row chooses the form: monsters and towers share one line, heroes get
// several, and other types get no creation line.
void MapData::CreateUnitScript(std::string_view unitIndexStr, const MapUnitData& unit,
                               const Config::CfgBattleOldUnit& cfgUnit, int32_t scriptType, std::string& sb) {
    if (cfgUnit.unittype() == Config::UtMonster || cfgUnit.unittype() == Config::UtTower)
        sb += MonsterLine(unit);
    else if (cfgUnit.unittype() == Config::UtHero)
        sb += HeroLines(unitIndexStr, unit);
    // In the control stage the wait follows each unit, and for copies it lies within their tag, so
    // they appear one after another.
    if (scriptType == MapUnitData::kControlStage)
        sb += fmt::format("SetObjBaseState({},1) \nwait(100) \n", unitIndexStr);
}

}  // namespace Zorlo
