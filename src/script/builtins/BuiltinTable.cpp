#include "script/builtins/BuiltinTable.h"

#include <fmt/core.h>

#include <optional>
#include <stdexcept>

#include "script/builtins/BuiltinBinding.h"

namespace Zorlo {

namespace {

using Kind = BuiltinParam::Kind;
using In = BuiltinLibrary;
using Gives = LCSType;
using enum LFuncAttr;

struct ParamType {
    Kind kind;
    std::string_view type;

    BuiltinParam operator()(std::string_view name, std::string_view defaultValue = {}) const {
        return {kind, type, name, defaultValue};
    }
};

constexpr ParamType Bool{Kind::Bool, "bool"};
constexpr ParamType Int{Kind::Number, "int"};
/// For a built-in that acts differently when the argument is left out than for any value of it.
constexpr ParamType IntOrNone{Kind::Number, "std::optional<int>"};
constexpr ParamType Float{Kind::Number, "float"};
constexpr ParamType Text{Kind::Text, "string"};
constexpr ParamType Vector{Kind::Vector, "XVector3"};
constexpr ParamType Value{Kind::Value, "IXData"};
constexpr ParamType Rest{Kind::Rest, "LRVSpan"};

constexpr ParamType AnyObject{Kind::Reference, "object"};
constexpr ParamType AnyTable{Kind::Reference, "XTable"};
constexpr ParamType Buff{Kind::Reference, "LBuff"};
constexpr ParamType Bullet{Kind::Reference, "LBulletObject"};
constexpr ParamType Effect{Kind::Reference, "LEffectObject"};
constexpr ParamType Hurt{Kind::Reference, "LSkillHurtHpInfo"};
constexpr ParamType Scope{Kind::Reference, "LFightScope"};
constexpr ParamType ScriptObject{Kind::Reference, "LScriptObject"};
constexpr ParamType Unit{Kind::Reference, "LFightObject"};
constexpr ParamType Units{Kind::Reference, "XTable<LFightObject>"};
constexpr ParamType Values{Kind::Reference, "XTable<IXData>"};

constexpr ParamType Attach{Kind::Enumeration, "ECAttachId"};
constexpr ParamType BaseState{Kind::Enumeration, "LBaseState"};
constexpr ParamType CalcPhase{Kind::Enumeration, "ECCalcPhaseType"};
constexpr ParamType Camp{Kind::Enumeration, "ECSkillCamp"};
constexpr ParamType Direction{Kind::Enumeration, "LDirectionType"};
constexpr ParamType OrderFirst{Kind::Enumeration, "LUnitOrderFirst"};
constexpr ParamType ScriptType{Kind::Enumeration, "LScriptType"};
constexpr ParamType Side{Kind::Enumeration, "LBattleSide"};
constexpr ParamType SkillIndex{Kind::Enumeration, "LSkillIndex"};
constexpr ParamType SkillPhase{Kind::Enumeration, "LFightSkillPhase"};
constexpr ParamType SortType{Kind::Enumeration, "ECTargetSortType"};
constexpr ParamType SpeedType{Kind::Enumeration, "LSpeedType"};
constexpr ParamType StateCan{Kind::Enumeration, "LStateCan"};

}  // namespace

std::string NamespaceOf(BuiltinLibrary library) { return "LScriptHld" + EnumName(library); }

namespace {

// The rows of the libraries that do not declare their built-ins yet.
std::span<const BuiltinRow> LegacyRows() {
    // clang-format off
    static const BuiltinRow rows[] = {
        // Waits, events and the flow between tags and scripts.

        // A unit's attributes, place and state.
        // Scripts count hurts from 1.

        // Movement.

        // A unit's skills.
        {64, In::Skill, "GetSkillIdByIndex", {SkillIndex("skillIndex")}, Gives::Int, sameFuncName},
        {65, In::Skill, "GetSkillIndexById", {Int("skillId")}, Gives::LSkillIndex, sameFuncName},
        {66, In::Skill, "GetSkillAttackScope", {Int("skillId"), Vector("startPos", "XVector3::undefined")},
              Gives::LFightScope, deathAvailable},
        {67, In::Skill, "GetSkillCasterScope", {Int("skillId")}, Gives::LFightScope},
        {68, In::Skill, "GetSkillCasterScopeByIndex", {SkillIndex("skillIndex")}, Gives::LFightScope},
        {69, In::Skill, "GetSkillIdByQueue", {}, Gives::Int},
        {70, In::Skill, "CheckSkillIsLockById", {Int("skillId")}, Gives::Bool},
        {71, In::Skill, "GetCurQueueSkillId", {}, Gives::Int},
        {72, In::Skill, "GetBuffIdByBuff", {Buff("buff")}, Gives::Int},
        {73, In::Skill, "ApplyAllPassiveSkill", {}, Gives::Bool},
        {74, In::Skill, "GetSkillLevelBySkillId", {Int("skillId")}, Gives::Int},
        {75, In::Skill, "GetAtkSpeed", {}, Gives::Double},
        {76, In::Skill, "GetSkillArmyType", {Int("skillId")}, Gives::Table},

        // The hit that a skill-hurt script works on.

        // Anger and soldiers.

        // Casts, bullets, damage and effects.
        {90, In::Skill, "GetSkillCdTime", {Int("skillId")}, Gives::Int},
        {91, In::Skill, "SkillPhaseEnd", {Int("skillId"), Int("skillItemKey"), SkillPhase("phase")}},
        {92, In::Skill, "GetSkillPhaseTime", {Int("skillId"), SkillPhase("phase")}, Gives::Int},
        {93, In::Skill, "GetSkillTime", {Int("skillId")}, Gives::Int},
        {94, In::Skill, "GetSkillHurtNumber", {Int("skillId")}, Gives::Int},
        {95, In::Skill, "IsSkillAvail", {Int("skillId")}, Gives::Bool, sameFuncName},
        {96, In::Skill, "StartSkillPhase", {Int("skillId"), Int("skillItemKey"), Int("timeoutMS")},
              Gives::IEnumerator, taskWait},
        {97, In::Skill, "GetPartOfScope", {Scope("scope"), Int("nPart"), Int("nCount")}, Gives::LFightScope},
        {98, In::Skill, "GetBulletOwner", {}, Gives::LFightObject},
        {99, In::Skill, "CreateBullet", {Int("bulletId"), Int("skillId"), Attach("attachId"),
              Unit("targetObj"), Value("targetPos"), Value("startPos"), Int("speed"), Rest("baseVal")},
              Gives::LBulletObject},
        {100, In::Skill, "SetBulletTarget", {Unit("targetObj"), Value("targetPos")}, Gives::LBulletObject},
        {101, In::Skill, "CreateBulletParabola", {Int("bulletId"), Int("skillId"), Attach("attachIndex"),
              Unit("targetObj"), Value("startPos"), Value("targetPos"), Int("height"), Int("speed"),
              Rest("baseVal")}, Gives::LBulletObject},
        {102, In::Skill, "RemoveBullet", {Bullet("bulletObj")}},
        {103, In::Skill, "LaunchBullet", {Bullet("bulletObj"), Int("delayTime", "0")}},
        {104, In::Skill, "SkillHurtHp", {Units("targetSelector"), Int("skillId"), Int("damageType", "-1"),
              Int("percent", "-1")}},
        {105, In::Skill, "SkillHurtHpConstantValue", {Unit("targetObj"), Int("skillId"), Int("number"),
              Int("type", "0"), Bool("bCleave", "false")}},
        {106, In::Skill, "SkillHurtOff", {Units("targetSelector"), Direction("dirType"),
              SpeedType("movePattern"), Int("speed"), Int("maxTime")}},
        {107, In::Skill, "PlayEffectOnObj", {Units("targetSelector"), Attach("attachIndex"), Int("effectId"),
              Int("timeoutMS")}, Gives::Object},
        {108, In::Skill, "PlayEffectOnPos", {Vector("effectPos"), Int("effectId"), Int("timeoutMS", "0"),
              Int("skillID", "0"), Int("degree", "0")}, Gives::Object},
        {109, In::Skill, "PlayEffectOnScope", {Scope("scope"), Int("effectId"), Int("timeoutMS")},
              Gives::Object},
        {110, In::Skill, "FlashToUiPos", {Vector("pos")}},
        {111, In::Skill, "BuffHurtHpConstantValue", {Buff("buff"), Unit("targetObj"), Int("skillId"),
              Int("number"), Int("type", "0")}},
        {112, In::Skill, "SkillHurtHpPercent", {Units("targetSelector"), Int("skillId"), Int("type", "0")}},
        {113, In::Skill, "RemoveEffect", {Effect("effect")}},
        {114, In::Skill, "IsActiveTowerAtkLine", {Int("flag"), Unit("srcObj"), Unit("targetObj")}},
        {115, In::Skill, "IsActiveModelPart", {Int("flag"), Text("partName"), Unit("srcObj")}},
        {116, In::Skill, "HeroUseBigSkillIfCan", {Side("battleSide"), Int("heroId"), Int("random")}},
        {117, In::Skill, "PlayMotion", {Text("statename"), Float("speed"), Float("fade")}},
        {118, In::Skill, "CreateHeroMirror", {Unit("srcObj"), Int("survivalTimeMS")}, Gives::LFightObject},

        // Finding targets, pursuit and AI.

        // Putting units on the field.

        // Buffs.

        // Positions, target areas, arithmetic and chance.
        {172, In::Skill, "VectorPlus", {Vector("pos"), Int("x"), Int("y"), Int("z")}, Gives::XVector3},
        {173, In::Skill, "CreateVector", {Int("x"), Int("y"), Int("z")}, Gives::XVector3},

        // Tables.

        // The tutorial, and the fields of buff parameters.
    };
    // clang-format on
    return rows;
}

}  // namespace

// A few results differ from what the built-in really gives; only the exporter reads them.
std::span<const BuiltinRow> BuiltinTable() {
    static const std::vector<BuiltinRow> rows = [] {
        std::vector<std::optional<BuiltinRow>> byId(std::size(kFixedBuiltinNames));
        for (const BuiltinDeclaration* declaration : BuiltinDeclarations()) {
            if (declaration->row.id != kHotBuiltinId)
                byId.at(static_cast<size_t>(declaration->row.id)) = declaration->row;
        }
        for (const BuiltinRow& row : LegacyRows()) {
            if (!byId.at(static_cast<size_t>(row.id)))
                byId.at(static_cast<size_t>(row.id)) = row;
        }
        std::vector<BuiltinRow> table;
        for (size_t id = 0; id < byId.size(); ++id) {
            if (!byId[id])
                throw std::logic_error(
                    fmt::format("No library declares the built-in {}.", kFixedBuiltinNames[id]));
            table.push_back(*std::move(byId[id]));
        }
        return table;
    }();
    return rows;
}

// Their results are those under which RegisterHot registers them.
std::span<const BuiltinRow> HotBuiltinTable() {
    static const std::vector<BuiltinRow> rows = [] {
        std::vector<BuiltinRow> table;
        for (const std::string_view name : kHotBuiltinNames) {
            const BuiltinRow* found = nullptr;
            for (const BuiltinDeclaration* declaration : BuiltinDeclarations()) {
                if (declaration->row.id == kHotBuiltinId && declaration->row.name == name)
                    found = &declaration->row;
            }
            if (!found)
                throw std::logic_error(fmt::format("No library declares the built-in {}.", name));
            table.push_back(*found);
        }
        return table;
    }();
    return rows;
}

}  // namespace Zorlo
