// The monsters that scripts put on the field.
#include <fmt/core.h>

#include "battle/flow/field/LBattlePlayer.h"
#include "battle/flow/field/LBattleServerMgr.h"
#include "battle/flow/holders/LHolder.h"
#include "battle/flow/holders/LogicCoreWidget.h"
#include "battle/flow/records/StageInfo.h"
#include "battle/flow/solo/SoloMgr.h"
#include "battle/units/attributes/LObjectAttr.h"
#include "battle/units/objects/LMonsterObject.h"
#include "config/PBData.h"
#include "config/proto/Units.pb.h"
#include "framework/core/log/XLogInAbstract.h"
#include "script/ILScript.h"
#include "script/LScriptUtils.h"
#include "script/builtins/LScriptHldScene.h"
#include "script/builtins/LScriptHldUtil.h"

namespace Zorlo::LScriptHldScene {

namespace {

using LScriptUtils::TryGetArg_Bool;
using LScriptUtils::TryGetArg_Int;
using LScriptUtils::TryGetArg_String;

// CreateUnit and CreateMapMonster take no cloth argument and pass this one; CreateMonster falls
// back to it when a call leaves the cloth out.
constexpr int32_t kNoCloth = 0;
/// A model at its row's size.
constexpr int32_t kFullScale = 100;
/// A search range of 0 keeps the row's.
constexpr int32_t kRowSearchRange = 0;

/// The arguments that CreateMonster and CreateMapMonster begin with.
struct MonsterArgs {
    // The three coordinates are read as whole numbers and become an XVector3 only in the workers.
    int32_t x = 0;
    int32_t y = 0;
    int32_t z = 0;
    // Together with the level this forms the key of the unit's row, see BattleUnitRow.
    int32_t unitId = 0;
    // Kept as a plain integer because TryGetArg_Int fills it; the handlers cast it to LBattleSide
    // when they call their workers.
    int32_t battleSide = 0;
    int32_t level = 0;
};

/// Reads them in their order, and stops at the first that is missing or of another kind.
bool TryGetMonsterArgs(LHolder& holder, LRVSpan args, int32_t argsLength, MonsterArgs& monster) {
    // The && chain fixes the order and ends it at the first failure, so the fields after that one
    // keep their 0. Both callers drop the whole struct on false and never use a half-filled one.
    return TryGetArg_Int(holder, args, 0, argsLength, monster.x) &&
           TryGetArg_Int(holder, args, 1, argsLength, monster.y) &&
           TryGetArg_Int(holder, args, 2, argsLength, monster.z) &&
           TryGetArg_Int(holder, args, 3, argsLength, monster.unitId) &&
           TryGetArg_Int(holder, args, 4, argsLength, monster.battleSide) &&
           TryGetArg_Int(holder, args, 5, argsLength, monster.level);
}

/// Made for the player of the side, and added to the field. Throws NullError when it cannot be made.
std::shared_ptr<LMonsterObject> NewMonster(LHolder& holder, int32_t unitId, const XVector3& position,
                                           LBattleSide battleSide, int32_t level, int32_t clothId) {
    // The monster is created under the user id of the side's player, so the player has to be found
    // before anything is made. A side without one throws here, and the field is left as it was.
    const std::shared_ptr<LBattlePlayer> master = holder.StageInfo().GetMasterBySide(battleSide);
    if (!master)
        throw NullError("The side of a new monster has no player.");
    auto monster = holder.BattleServerMgr().CreateMonster(master->m_userID, unitId, position, battleSide,
                                                          level, nullptr, clothId);
    // Checked here once, so that the workers can use the result without a null test of their own.
    if (!monster)
        throw NullError(fmt::format("Monster {} could not be made.", unitId));
    return monster;
}

// A row belongs to a unit at one level, so a unit may have a row at level 1 and none at level 2.
// The result tests false when there is no row, and both callers test it before they rely on it.
const Config::RowPtr<Config::CfgBattleOldUnit>& BattleUnitRow(int32_t unitId, int32_t level) {
    return Config::PBData::BattleOldUnitDic().TryGetValue(Config::PBData::GenKey(unitId, level));
}

/// Holds the monster for its row's deploy time on the script's clock, unless it has none.
void Deploy(ILScript& script, LFightObject& monster, int32_t deployTimeMS) {
    // A dead monster gets neither a new base state nor a timer.
    if (monster.IsDeath())
        return;
    // With no time to wait the monster goes straight to idle, and the script's timers are not
    // needed at all.
    if (deployTimeMS <= 0)
        return monster.UpdateBaseState(LBaseState::STATE_IDLE);

    // Looked up before the state changes: if the monster entered STATE_DEPLOY first and there were
    // no timers, nothing here would bring it out again.
    ITimerMgr* const timerMgr = script.holder().SoloMgr().GetTimerMgr(&script);
    if (!timerMgr)
        throw NullError("The script's time axis has no timers in this battle.");
    monster.UpdateBaseState(LBaseState::STATE_DEPLOY);
    constexpr int32_t kOnce = 1;
    // For a deploy time of 1500 the monster is in STATE_DEPLOY now and turns idle 1500 ms later,
    // once. The callback keeps its own handle on the monster, because the reference that was
    // passed in may be gone by then.
    timerMgr->RegisterTimer(
        deployTimeMS,
        [deployed = Shared(monster)] {
            // The monster may have died while it waited, and the test at the start of Deploy
            // cannot know that, so it is repeated here. Without it a dead unit would be set to
            // idle.
            if (!deployed->IsDeath())
                deployed->UpdateBaseState(LBaseState::STATE_IDLE);
        },
        kOnce);
}

// NewMonster takes no heading, so the workers that are given one turn the monster after it has
// been made.
void TurnAtOnce(LFightObject& unit, int32_t degree) {
    unit.LookTo(XAngle::CreateXAngleFromEngineDegree(static_cast<float>(degree)));
}

/// The scale in percent of the model's initial scale, which is itself in percent.
void ScaleModel(LFightObject& unit, int32_t scalePercent) {
    // The product comes before the division, so that whole numbers keep their precision: an
    // initial 95 at 50 percent gives 4750 / 100 = 47, while 95 / 100 first would give 0. The
    // remainder is cut off. The factor applies to the initial attribute, so a second call would
    // scale the result of the first.
    const int32_t scaled =
        unit.GetInitAttr(LObjectAttr::ATTR_MODEL_SCALE).ToInt() * scalePercent / kFullScale;
    unit.UpdateInitAttr(LObjectAttr::ATTR_MODEL_SCALE, MathX::FixToInt(static_cast<float>(scaled)));
}

}  // namespace

// All seven arguments are required. The level comes before the unit's id here, the reverse of the
// order in MonsterArgs, so TryGetMonsterArgs cannot read them.
void Handle_CreateUnit(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco, LScriptExecResult& rc,
                       int32_t argsLength, LRVSpan args) {
    LHolder& holder = script.holder();
    XVector3 pos;
    int32_t degree = 0;
    int32_t hpPercent = 0;
    int32_t searchRange = 0;
    int32_t level = 0;
    int32_t unitId = 0;
    int32_t battleSide = 0;
    // The first argument that cannot be read ends the call as an error before the worker runs, so
    // a bad call puts no monster on the field.
    if (!LScriptUtils::TryGetArg_XVector3(holder, args, 0, argsLength, pos) ||
        !TryGetArg_Int(holder, args, 1, argsLength, degree) ||
        !TryGetArg_Int(holder, args, 2, argsLength, hpPercent) ||
        !TryGetArg_Int(holder, args, 3, argsLength, searchRange) ||
        !TryGetArg_Int(holder, args, 4, argsLength, level) ||
        !TryGetArg_Int(holder, args, 5, argsLength, unitId) ||
        !TryGetArg_Int(holder, args, 6, argsLength, battleSide))
        return rc.Error(script, "", handleObj, lco, "Handle_CreateUnit failed, args error. ");
    Handle_CreateUnit_Real(script, handleObj, lco, rc, pos, degree, hpPercent, searchRange, level, unitId,
                           static_cast<LBattleSide>(battleSide));
}

// The monster stands exactly at the given position, with no random draw.
void Handle_CreateUnit_Real(ILScript& script, LScriptObject*, ILScriptLco*, LScriptExecResult& rc,
                            const XVector3& pos, int32_t degree, int32_t /*hpPercent*/, int32_t searchRange,
                            int32_t level, int32_t unitId, LBattleSide battleSide) {
    const auto monster = NewMonster(script.holder(), unitId, pos, battleSide, level, kNoCloth);
    TurnAtOnce(*monster, degree);
    // Written as given, 0 included; only CreateMapMonster treats 0 as a wish to keep the row's
    // range.
    monster->UpdateInitAttr(LObjectAttr::ATTR_SEARCH_RANGE, searchRange);
    rc.Finish(monster);
}

// The first six arguments are required and share TryGetMonsterArgs; the other five may be left off
// from the end.
void Handle_CreateMonster(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco, LScriptExecResult& rc,
                          int32_t argsLength, LRVSpan args) {
    MonsterArgs monster;
    if (!TryGetMonsterArgs(script.holder(), args, argsLength, monster))
        return rc.Error(script, "", handleObj, lco, "Handle_CreateMonster failed, args error. ");

    // The options come in this order, and a call gives the first few of them.
    enum Option { kRange = 6, kWaitDeploy, kUseSummonerPos, kMapUnitKey, kClothId };
    // An option counts as given when its index lies below the number of arguments. With 8
    // arguments kWaitDeploy (7) is read, since 8 > 7, while kUseSummonerPos (8) and those after it
    // keep their defaults.
    const auto given = [argsLength](Option option) { return argsLength > option; };
    // Absent and 0 are different here: the worker asks only whether a range was given, so a range
    // of 0 still reaches RandomPointAround.
    const std::optional<int32_t> range = given(kRange) ? std::optional(args[kRange].GetInt()) : std::nullopt;
    const bool bWaitDeploy = given(kWaitDeploy) && args[kWaitDeploy].GetBool();
    const bool bUseSummonerPos = given(kUseSummonerPos) && args[kUseSummonerPos].GetBool();
    const int32_t mapUnitKey = given(kMapUnitKey) ? args[kMapUnitKey].GetInt() : 0;
    const int32_t clothId = given(kClothId) ? args[kClothId].GetInt() : kNoCloth;
    Handle_CreateMonster_Real(script, handleObj, lco, rc, monster.x, monster.y, monster.z, monster.unitId,
                              static_cast<LBattleSide>(monster.battleSide), monster.level, range, bWaitDeploy,
                              bUseSummonerPos, mapUnitKey, clothId);
}

void Handle_CreateMonster_Real(ILScript& script, LScriptObject*, ILScriptLco*, LScriptExecResult& rc,
                               int32_t x, int32_t y, int32_t z, int32_t unitId, LBattleSide battleSide,
                               int32_t level, std::optional<int32_t> range, bool bWaitDeploy,
                               bool bUseSummonerPos, int32_t /*mapUnitKey*/, int32_t clothId) {
    LHolder& holder = script.holder();
    const XVector3 position(x, y, z);
    // Stored battles drew here, so the draws stay although their point is not used.
    if (range)
        LScriptHldUtil::RandomPointAround(holder.Core().Random(), position, *range);

    const auto monster = NewMonster(holder, unitId, position, battleSide, level, clothId);
    monster->SetUseSummonerPosAsAiFinalPos(bUseSummonerPos);
    // The comparison relies on the order of the PlayerState values: every location before InBattle
    // counts, so a value inserted ahead of it would count too.
    if (bWaitDeploy && holder.Root().location() < PlayerState::InBattle) {
        // The deploy time comes from the row of this unit and level. Without a row the monster
        // keeps the base state that it was created with, and the call still finishes normally.
        if (const auto& row = BattleUnitRow(unitId, level))
            Deploy(script, *monster, row->deploytime());
    }
    rc.Finish(monster);
}

// Arguments 0 to 15 are required, the first six through TryGetMonsterArgs, and only the last may
// be left out. The shortest call that passes therefore has 16.
void Handle_CreateMapMonster(ILScript& script, LScriptObject* handleObj, ILScriptLco* lco,
                             LScriptExecResult& rc, int32_t argsLength, LRVSpan args) {
    LHolder& holder = script.holder();
    MonsterArgs monster;
    int32_t range = 0;
    bool bWaitReady = false;
    bool bUseSummonerPos = false;
    int32_t mapUnitKey = 0;
    std::optional<std::string> unitName;
    int32_t hpPercent = 0;
    int32_t searchRange = 0;
    int32_t modelScale = 0;
    int32_t degree = 0;
    bool bStartAI = false;
    if (!TryGetMonsterArgs(holder, args, argsLength, monster) ||
        !TryGetArg_Int(holder, args, 6, argsLength, range) ||
        !TryGetArg_Bool(holder, args, 7, argsLength, bWaitReady) ||
        !TryGetArg_Bool(holder, args, 8, argsLength, bUseSummonerPos) ||
        !TryGetArg_Int(holder, args, 9, argsLength, mapUnitKey) ||
        !TryGetArg_String(holder, args, 10, argsLength, unitName) ||
        !TryGetArg_Int(holder, args, 11, argsLength, hpPercent) ||
        !TryGetArg_Int(holder, args, 12, argsLength, searchRange) ||
        !TryGetArg_Int(holder, args, 13, argsLength, modelScale) ||
        !TryGetArg_Int(holder, args, 14, argsLength, degree) ||
        !TryGetArg_Bool(holder, args, 15, argsLength, bStartAI))
        return rc.Error(script, "", handleObj, lco, "Handle_CreateMapMonster failed, args error. ");

    constexpr int32_t kAtkAddArg = 16;
    constexpr int32_t kFullAttack = 100;
    // With 16 arguments 16 > 16 is false and the default holds; a 17th is read at index 16.
    const int32_t atkAddPercent = argsLength > kAtkAddArg ? args[kAtkAddArg].GetInt() : kFullAttack;
    Handle_CreateMapMonster_Real(script, handleObj, lco, rc, monster.x, monster.y, monster.z, monster.unitId,
                                 static_cast<LBattleSide>(monster.battleSide), monster.level, range,
                                 bWaitReady, bUseSummonerPos, mapUnitKey, unitName, hpPercent, searchRange,
                                 modelScale, degree, bStartAI, atkAddPercent);
}

void Handle_CreateMapMonster_Real(ILScript& script, LScriptObject*, ILScriptLco*, LScriptExecResult& rc,
                                  int32_t x, int32_t y, int32_t z, int32_t unitId, LBattleSide battleSide,
                                  int32_t level, int32_t range, bool bWaitReady, bool bUseSummonerPos,
                                  int32_t /*mapUnitKey*/, const ScriptText& unitName, int32_t /*hpPercent*/,
                                  int32_t searchRange, int32_t modelScale, int32_t degree, bool bStartAI,
                                  int32_t /*atkAddPercent*/) {
    LHolder& holder = script.holder();
    // Not const, because a range above 0 replaces it with a random point.
    XVector3 position(x, y, z);
    // The draw comes from the battle's own random source, so it shifts what later draws give. A
    // range of 0 or less draws nothing and leaves the monster at (x, y, z).
    if (range > 0)
        position = LScriptHldUtil::RandomPointAround(holder.Core().Random(), position, range);
    // A missing row is only logged at this point. Whether the call fails is left to NewMonster,
    // which throws when it gets no monster.
    if (!BattleUnitRow(unitId, level)) {
        holder.Logger().LogError(fmt::format(
            "Handle_CreateMapMonster_Real failed, not find unitCfg, unitId:{},level:{}", unitId, level));
    }

    const auto monster = NewMonster(holder, unitId, position, battleSide, level, kNoCloth);
    monster->SetUseSummonerPosAsAiFinalPos(bUseSummonerPos);
    // A name that is absent becomes the empty string.
    monster->SetUnitName(std::string(unitName.value_or("")));
    if (searchRange != kRowSearchRange)
        monster->UpdateInitAttr(LObjectAttr::ATTR_SEARCH_RANGE, searchRange);
    // At 100 percent the attribute is not written at all; at 50 the model gets half its initial
    // scale.
    if (modelScale != kFullScale)
        ScaleModel(*monster, modelScale);
    TurnAtOnce(*monster, degree);
    monster->SetCanStartAI(bStartAI);
    // Applies only until the battle's logic runs; after that the monster keeps the base state that
    // it was created with. Unlike in CreateMonster, no deploy time is involved.
    if (bWaitReady && !holder.Root().IsBattleLogicRunning())
        monster->UpdateBaseState(LBaseState::STATE_IDLE);
    // Finishes without a value, so the script gets no handle to the monster.
    rc.Finish();
}

}  // namespace Zorlo::LScriptHldScene
