// One battle of the server build, from its start record to its result.
#include <fmt/core.h>

#include "battle/flow/LInterface.h"
#include "battle/flow/holders/LogicCoreWidget.h"
#include "battle/flow/holders/RootHolder.h"
#include "battle/flow/records/CBattleResultProto.h"
#include "battle/flow/records/RecordCounts.h"
#include "battle/flow/records/StartRecordRanges.h"
#include "battle/flow/server/DigestTaker.h"
#include "battle/flow/server/ErrorCounter.h"
#include "battle/flow/server/ServerBuild.h"
#include "config/PBData.h"
#include "config/proto/Stages.pb.h"
#include "engine/base/ScopeExit.h"
#include "engine/platform/Log.h"

namespace Zorlo::ServerBuild {

namespace {

// Other mode bits may be set beside AttackLand. The check stands apart from CheckCanRun, which
// also serves battles that are shown.
void CheckLogicOnly(const CPushBeginWar& record) {
    if (!HasFlags(record.SyncMode, BattleMode::AttackLand))
        throw BattleRefusedError(fmt::format("SyncMode {} is no logic-only battle: it lacks AttackLand ({})",
                                             static_cast<int32_t>(record.SyncMode),
                                             static_cast<int32_t>(BattleMode::AttackLand)));
}

}  // namespace

std::shared_ptr<RootHolder> CreateHolder(const std::shared_ptr<CPushBeginWar>& record) {
    std::shared_ptr<RootHolder> holder = LInterface::CreateHolder(record);
    if (!holder)
        throw BattleRefusedError("no holder would take the record");
    return holder;
}

// RunBattle calls this from a ScopeExit, perhaps while a BattleRefusedError is on its way out, so
// DoEnd goes through Guarded to keep a second exception from cutting off the two registry steps.
void GiveBack(const std::shared_ptr<RootHolder>& holder) {
    Engine::Guarded([&] { holder->DoEnd(); });
    LInterface::RemoveBattleKey(holder->HolderKey());
    LInterface::PutHolder(holder);
}

// A std::exception thrown inside a frame and a return without a result both leave as
// BattleRefusedError, the one type that RunStartFiles catches to name the file.
std::shared_ptr<CBattleResultProto> Fight(RootHolder& holder, const std::shared_ptr<CPushBeginWar>& record) {
    bool hasResult = false;
    try {
        hasResult = holder.StartBattle(record);
    } catch (const std::exception& error) {
        Engine::Log::Exception(error);
        throw BattleRefusedError(
            fmt::format("the battle broke off in frame {}: {}", holder.NowBigFrame(), error.what()));
    }
    const LBattleResult& outcome = holder.Core().BattleResult();
    // A true answer from StartBattle is not enough: a null Result is refused too, so the pointer
    // returned below is never null.
    if (!hasResult || !outcome.Result)
        throw BattleRefusedError(outcome.ErrorInfo.value_or("the battle refused the record"));
    return outcome.Result;
}

// Counts come first, so a record that fails both checks is reported for its counts.
std::optional<std::string> FindRecordFault(const CPushBeginWar& record) {
    if (std::optional<std::string> fault = RecordCountFault(record))
        return fault;
    return FindValueOutOfRange(record);
}

// The lambda always throws, so only the first fault found is reported.
void CheckCanRun(const CPushBeginWar& record) {
    const auto refuse = [](const std::string& fault) { throw BattleRefusedError(fault); };
    if (record.AHeroList.empty() || record.BHeroList.empty())
        refuse(fmt::format("each side needs a hero; AHeroList has {} and BHeroList {}",
                           record.AHeroList.size(), record.BHeroList.size()));
    if (record.AUserId == record.BUserId)
        refuse(fmt::format("AUserId and BUserId are both {}", record.AUserId));
    if (!Config::PBData::BattleStageDic().TryGetValue(record.EffectiveStageId()))
        refuse(fmt::format("StageId {} names no stage of the tables", record.StageId));
    if (const std::optional<std::string> fault = FindRecordFault(record))
        refuse(*fault);
}

// The record must not be null. Both checks come before a holder is taken, so a refusal there
// leaves nothing to give back.
BattleOutcome RunBattle(const std::shared_ptr<CPushBeginWar>& record, bool takeDigests) {
    CheckLogicOnly(*record);
    CheckCanRun(*record);
    const ErrorCounter errors;
    const std::shared_ptr<RootHolder> holder = CreateHolder(record);
    // Declared before digests, so that the taker is destroyed before the holder goes back, and
    // before Fight, so that a broken battle returns its holder too.
    const ScopeExit giveBack([&] { GiveBack(holder); });
    std::optional<DigestTaker> digests;
    if (takeDigests)
        digests.emplace(*holder);

    BattleOutcome outcome;
    outcome.result = Fight(*holder, record);
    if (digests)
        outcome.digests = digests->Take();
    // Read before giveBack runs, so what DoEnd logs is not counted.
    outcome.errors = errors.count();
    return outcome;
}

}  // namespace Zorlo::ServerBuild
