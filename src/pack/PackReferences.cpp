/*
 * Checks that the ids and script names in the loaded configuration tables lead to rows and scripts
 * that exist. CheckReferences builds one References, which gathers the script names once, and
 * hands it to a function for each group of tables; these walk the rows in PBData, and the first
 * fault ends the step, as Fail does not return. The rows come from PBData and not from the
 * sources, so the tables must have been loaded there before, as PackConfig does. Nothing is added
 * to the package.
 */
#include <fmt/core.h>

#include <set>

#include "config/PBData.h"
#include "config/proto/Buffs.pb.h"
#include "config/proto/Cards.pb.h"
#include "config/proto/Effects.pb.h"
#include "config/proto/Presentation.pb.h"
#include "config/proto/Skills.pb.h"
#include "config/proto/Stages.pb.h"
#include "config/proto/Units.pb.h"
#include "engine/resources/AssetPaths.h"
#include "pack/Sources.h"
#include "pack/Steps.h"

namespace Zorlo::Pack {

namespace {

namespace PBData = Config::PBData;

/// The tables come from several files, merged, so a fault names the table and the row rather than a file.
constexpr std::string_view kTables = "tables/config";

// The shared forms of a check, which differ in the keys that they excuse: Row excuses none,
// RowOrNone 0, and RowIfPositive 0 and everything below. Choosing the wrong one either lets a
// broken reference through or refuses a row that means to name nothing.
class References {
public:
    // A script goes by the stem of its file, the same name under which PackScripts adds it, so
    // scripts/foo.json is found as "foo".
    explicit References(const Sources& sources) : m_sources(sources) {
        for (const std::string& file : sources.List("scripts", ".json"))
            m_scripts.insert(std::string(Engine::AssetPaths::Stem(file)));
    }

    /// Fails unless `target` holds `key`, which the row `row` of `table` names in `field`.
    template <class Key, class Target>
    void Row(std::string_view table, int64_t row, std::string_view field,
             const Config::Table<Key, Target>& target, std::string_view targetName, int64_t key) const {
        // The key arrives as int64_t whatever the table's key type, and is cast just for the
        // lookup; the message shows it as it was given.
        if (!target.ContainsKey(static_cast<Key>(key)))
            Fail(table, row, field, fmt::format("there is no {} row {}", targetName, key));
    }

    /// As Row, where 0 names nothing.
    template <class Key, class Target>
    void RowOrNone(std::string_view table, int64_t row, std::string_view field,
                   const Config::Table<Key, Target>& target, std::string_view targetName, int64_t key) const {
        // Only 0 is excused, so a key of -1 is looked up and fails unless the table has such a
        // row.
        if (key != 0)
            Row(table, row, field, target, targetName, key);
    }

    /// As Row, where 0 and below name nothing.
    template <class Key, class Target>
    void RowIfPositive(std::string_view table, int64_t row, std::string_view field,
                       const Config::Table<Key, Target>& target, std::string_view targetName,
                       int64_t key) const {
        // A key of -1 passes here, where RowOrNone would look it up.
        if (key > 0)
            Row(table, row, field, target, targetName, key);
    }

    /// Fails unless there is a script of that name; an empty name names none.
    void Script(std::string_view table, int64_t row, std::string_view field, const std::string& name) const {
        if (!name.empty() && !m_scripts.contains(name))
            Fail(table, row, field, fmt::format("there is no script \"{}\"", name));
    }

    // Every fault found by these checks ends here. A message reads like "CfgUnitList 12, Army:
    // there is no CfgArmyList row 7". Callers rely on not coming back: CheckUnits dereferences a
    // row that Row has just proved to be there.
    [[noreturn]] void Fail(std::string_view table, int64_t row, std::string_view field,
                           std::string_view fault) const {
        m_sources.Fail(kTables, fmt::format("{} {}, {}: {}", table, row, field, fault));
    }

private:
    // Held by reference, so the sources must outlive this object.
    const Sources& m_sources;
    std::set<std::string, std::less<>> m_scripts;
};

// Names one element of a repeated field, counted from 0: the third skill slot is "HSkill[2]".
std::string Indexed(std::string_view field, int index) { return fmt::format("{}[{}]", field, index); }

// Checks the unit rows and then the old unit rows, which add scripts of their own and lean on the
// unit row with the same id.
void CheckUnits(const References& refs) {
    constexpr std::string_view kTable = "CfgUnitList";
    for (const auto& [id, unit] : PBData::UnitDic()) {
        // A hero's army type keys the formation that its soldiers stand in.
        if (unit->unittype() == Config::UtHero)
            refs.Row(kTable, id, "Army", PBData::ArmyDic(), "CfgArmyList", unit->army());
        // A slot may be left open with 0, and the slots after it are still checked.
        for (int slot = 0; slot < unit->hskill_size(); ++slot)
            refs.RowOrNone(kTable, id, Indexed("HSkill", slot), PBData::SkillDic(), "CfgSkillList",
                           unit->hskill(slot));
        refs.RowOrNone(kTable, id, "DeathEffectId", PBData::EffectDic(), "CfgEffectList",
                       unit->deatheffectid());
        refs.Script(kTable, id, "PassiveScript", unit->passivescript());
        refs.Script(kTable, id, "PursueScript", unit->pursuescript());
        refs.Script(kTable, id, "AiScriptName", unit->aiscriptname());
    }

    constexpr std::string_view kOldTable = "CfgBattleOldUnitList";
    // The key combines a unit's id and level, as PBData::GenKey builds it, so a fault names the
    // unit's id instead. Two levels of one unit are therefore reported under the same row number.
    for (const auto& [key, unit] : PBData::BattleOldUnitDic()) {
        // This has to come first: the army below is read through the unit row without a null
        // check, and Row does not return if that row is missing.
        refs.Row(kOldTable, unit->id(), "Id", PBData::UnitDic(), "CfgUnitList", unit->id());
        // A stage's unit of this kind comes as a hero with an army, whatever the kind of its unit row.
        if (unit->unittype() == Config::UtHero)
            refs.Row(kTable, unit->id(), "Army", PBData::ArmyDic(), "CfgArmyList",
                     PBData::UnitDic().TryGetValue(unit->id())->army());
        refs.Script(kOldTable, unit->id(), "PassiveScript", unit->passivescript());
        refs.Script(kOldTable, unit->id(), "PursueScript", unit->pursuescript());
        refs.Script(kOldTable, unit->id(), "AiScriptName", unit->aiscriptname());
        refs.Script(kOldTable, unit->id(), "AiEnemyScriptName", unit->aienemyscriptname());
    }
}

// A skill must name a target row and real buffs, as these go through Row, while its bullet and
// effects may be left at 0. The buffs are gathered before the rules are checked, since the rules
// are measured against them.
void CheckSkills(const References& refs) {
    constexpr std::string_view kTable = "CfgSkillList";
    for (const auto& [id, skill] : PBData::SkillDic()) {
        refs.Row(kTable, id, "SkillTargetId", PBData::SkillTargetDic(), "CfgSkillTargetList",
                 skill->skilltargetid());
        refs.RowOrNone(kTable, id, "BulletId", PBData::BattleBulletDic(), "CfgBattleBulletList",
                       skill->bulletid());
        refs.Script(kTable, id, "SkillHurt", skill->skillhurt());
        refs.RowOrNone(kTable, id, "StartPosEffect", PBData::EffectDic(), "CfgEffectList",
                       skill->startposeffect());
        refs.RowOrNone(kTable, id, "SkillEffect", PBData::EffectDic(), "CfgEffectList", skill->skilleffect());
        // Unlike the two effects above, a negative hit effect also counts as none.
        refs.RowIfPositive(kTable, id, "HitEffect", PBData::EffectDic(), "CfgEffectList", skill->hiteffect());
        // Starts empty for each skill, so that a rule cannot borrow a buff from another skill.
        std::set<int32_t> buffs;
        for (int index = 0; index < skill->arrbuffdata_size(); ++index) {
            buffs.insert(skill->arrbuffdata(index).buffid());
            refs.Row(kTable, id, Indexed("ArrBuffData", index) + ".BuffId", PBData::BattleBuffDic(),
                     "CfgBattleBuffList", skill->arrbuffdata(index).buffid());
        }
        // A rule gives one of the skill's own buffs, and may pick its targets as a skill does.
        for (int index = 0; index < skill->buffrules_size(); ++index) {
            const Config::CfgBuffTriggerRule& rule = skill->buffrules(index);
            // Being somewhere in the buff table is not enough. If ArrBuffData names buffs 10 and
            // 11, a rule for 12 fails even when CfgBattleBuffList has a row 12. A buff that is in
            // the set needs no lookup of its own, as the loop above has already found its row.
            if (!buffs.contains(rule.buffid()))
                refs.Fail(kTable, id, Indexed("BuffRules", index) + ".BuffId",
                          fmt::format("{} is not in ArrBuffData", rule.buffid()));
            // TargetNum is taken as a row key for this target type alone; for the others it is not
            // looked up.
            if (rule.targettype() == Config::TSkillTarget)
                refs.Row(kTable, id, Indexed("BuffRules", index) + ".TargetNum", PBData::SkillTargetDic(),
                         "CfgSkillTargetList", rule.targetnum());
        }
    }
}

// The type of a buff decides which of its fields are references, so a state, shield or script is
// checked only for the type that uses it. The shown effects and the colour are checked whatever
// the type.
void CheckBuffs(const References& refs) {
    constexpr std::string_view kTable = "CfgBattleBuffList";
    for (const auto& [id, buff] : PBData::BattleBuffDic()) {
        // The state is required: 0 fails here unless the table has a row 0, whereas the shield
        // below may be 0 or negative.
        if (buff->bufftype() == Config::AffSubState)
            refs.Row(kTable, id, "AffectState", PBData::BattleStateDic(), "CfgBattleStateList",
                     buff->affectstate());
        if (buff->bufftype() == Config::AffShield)
            refs.RowIfPositive(kTable, id, "AffectShieldId", PBData::BattleShieldDic(), "CfgBattleShieldList",
                               buff->affectshieldid());
        if (buff->bufftype() == Config::AffScript)
            refs.Script(kTable, id, "ScriptName", buff->scriptname());
        for (int index = 0; index < buff->affectshow_size(); ++index)
            refs.RowIfPositive(kTable, id, Indexed("AffectShow", index) + ".EffectId", PBData::EffectDic(),
                               "CfgEffectList", buff->affectshow(index).effectid());
        refs.RowOrNone(kTable, id, "ColorId", PBData::ColorDic(), "CfgColorList", buff->colorid());
    }
    // Shields have a loop of their own, so that a shield which no buff names is checked too.
    for (const auto& [id, shield] : PBData::BattleShieldDic())
        refs.RowIfPositive("CfgBattleShieldList", id, "EndEffectId", PBData::EffectDic(), "CfgEffectList",
                           shield->endeffectid());
}

// All three effects of a bullet may be left at 0, but a negative one is looked up and fails unless
// there is such a row.
void CheckBullets(const References& refs) {
    constexpr std::string_view kTable = "CfgBattleBulletList";
    for (const auto& [id, bullet] : PBData::BattleBulletDic()) {
        refs.RowOrNone(kTable, id, "TrailEffect", PBData::EffectDic(), "CfgEffectList",
                       bullet->traileffect());
        refs.RowOrNone(kTable, id, "EndPosEffect", PBData::EffectDic(), "CfgEffectList",
                       bullet->endposeffect());
        refs.RowOrNone(kTable, id, "SpreadEffect", PBData::EffectDic(), "CfgEffectList",
                       bullet->spreadeffect());
        refs.Script(kTable, id, "BulletScript", bullet->bulletscript());
    }
}

// Each stage needs two scripts, named after its map: a map called "m01" needs "sceneprepare_m01"
// and "scenectrl_m01". The prefix keeps the name from being empty, so Script's pass for an empty
// name does not apply here.
void CheckStages(const References& refs) {
    constexpr std::string_view kTable = "CfgBattleStageList";
    for (const auto& [id, stage] : PBData::BattleStageDic()) {
        // The layout of the map is checked with the layouts.
        for (const std::string_view prefix : {"sceneprepare_", "scenectrl_"})
            refs.Script(kTable, id, "RelatedMap", std::string(prefix).append(stage->relatedmap()));
        refs.RowOrNone(kTable, id, "CameraParamRule", PBData::CameraParamDic(), "CfgCameraParamList",
                       stage->cameraparamrule());
        refs.RowOrNone(kTable, id, "CameraParaID", PBData::BattleCameraParaDic(), "CfgBattleCameraParaList",
                       stage->cameraparaid());
    }
}

// The rows are reported by card id rather than by the key of the dictionary. Each item has to be a
// unit, with no excuse for 0.
void CheckCards(const References& refs) {
    for (const auto& [key, card] : PBData::BattleCardDic()) {
        for (int index = 0; index < card->items_size(); ++index)
            refs.Row("CfgBattleCardList", card->cardid(), Indexed("Items", index) + ".Id", PBData::UnitDic(),
                     "CfgUnitList", card->items(index).id());
    }
}

// Checks the triggers and the window sounds. A trigger's NextTrgId leads back into the trigger
// table itself; as the whole table is loaded by now, it may name a row that comes later.
void CheckPresentation(const References& refs) {
    constexpr std::string_view kTriggers = "CfgTriggerList";
    for (const auto& [id, trigger] : PBData::TriggerDic()) {
        refs.Script(kTriggers, id, "ScriptName", trigger->scriptname());
        refs.RowOrNone(kTriggers, id, "NextTrgId", PBData::TriggerDic(), kTriggers, trigger->nexttrgid());
    }
    constexpr std::string_view kWindows = "CfgWindowDataList";
    for (const auto& [id, window] : PBData::WindowDataDic()) {
        refs.RowOrNone(kWindows, id, "OpenSound", PBData::SoundDic(), "CfgSoundList", window->opensound());
        refs.RowOrNone(kWindows, id, "CloseSound", PBData::SoundDic(), "CfgSoundList", window->closesound());
    }
}

}  // namespace

// The checks do not depend on one another, so their order only settles which fault is reported
// first. A new check has to be added to the list below to run at all.
void CheckReferences(const Sources& sources, Package&) {
    const References refs(sources);
    for (const auto check :
         {CheckUnits, CheckSkills, CheckBuffs, CheckBullets, CheckStages, CheckCards, CheckPresentation})
        check(refs);
}

}  // namespace Zorlo::Pack
