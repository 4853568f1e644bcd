// One battle of the server build, from its start record to its result.
#include <fmt/core.h>

#include "battle/flow/LInterface.h"
#include "battle/flow/field/LBattleServerMgr.h"
#include "battle/flow/holders/LHolder.h"
#include "battle/flow/holders/LogicCoreWidget.h"
#include "battle/flow/holders/RootHolder.h"
#include "battle/flow/judge/LJudgerMgr.h"
#include "battle/flow/parts/BattleHooks.h"
#include "battle/flow/records/CBattleResultProto.h"
#include "battle/flow/server/ServerBuild.h"
#include "config/PBData.h"
#include "config/proto/Stages.pb.h"
#include "engine/base/ScopeExit.h"
#include "engine/platform/Log.h"

namespace Zorlo::ServerBuild {

namespace {

/// Counts the errors that reach the log while it lives.
class ErrorCounter {
public:
    ErrorCounter() { Engine::Log::AddListener(Bind<&ErrorCounter::Count>(*this)); }
    ErrorCounter(const ErrorCounter&) = delete;
    ErrorCounter& operator=(const ErrorCounter&) = delete;
    ~ErrorCounter() { Engine::Log::RemoveListener(Bind<&ErrorCounter::Count>(*this)); }

    int32_t count() const { return m_count; }

private:
    void Count(const Engine::LogEntry& entry) {
        if (entry.kind != Engine::LogKind::Log && entry.kind != Engine::LogKind::Warning)
            ++m_count;
    }

    int32_t m_count = 0;
};

/// Takes the digests that a displayed battle's judge would take, at the same frames: after a logic frame,
/// while the fight goes on, when the battle frame is exactly one interval past the last digest. It only
/// reads the battlefield.
class DigestTaker {
public:
    explicit DigestTaker(const RootHolder& holder)
        : m_holder(holder), m_before(std::exchange(Hook(), Bind<&DigestTaker::AfterLogicFrame>(*this))) {}
    DigestTaker(const DigestTaker&) = delete;
    DigestTaker& operator=(const DigestTaker&) = delete;
    ~DigestTaker() { Hook() = m_before; }

    std::vector<BattleDigest> Take() { return std::exchange(m_digests, {}); }

private:
    static Delegate<void(RootHolder&)>& Hook() { return BattleHooks::Current().AfterLogicFrame; }

    void AfterLogicFrame(RootHolder& root) {
        m_before(root);
        if (&root != &m_holder || root.location() != PlayerState::Battling)
            return;
        const LHolder& logic = root.LogicHolder();
        const int32_t frame = logic.GetBattleFrame();
        if (frame - m_lastFrame != LJudgerMgr::SyncIntervalFrame)
            return;
        m_digests.push_back({frame, logic.BattleServerMgr().Digest()});
        m_lastFrame = frame;
    }

    const RootHolder& m_holder;
    Delegate<void(RootHolder&)> m_before;
    int32_t m_lastFrame = 0;
    std::vector<BattleDigest> m_digests;
};

/// What the holder would refuse only with a line in its log.
void CheckRecord(const CPushBeginWar& record) {
    const auto refuse = [](const std::string& fault) { throw BattleRefusedError(fault); };
    if (!HasFlags(record.SyncMode, BattleMode::AttackLand))
        refuse(fmt::format("SyncMode {} is no logic-only battle: it lacks AttackLand ({})",
                           static_cast<int32_t>(record.SyncMode),
                           static_cast<int32_t>(BattleMode::AttackLand)));
    if (record.AHeroList.empty() || record.BHeroList.empty())
        refuse(fmt::format("each side needs a hero; AHeroList has {} and BHeroList {}",
                           record.AHeroList.size(), record.BHeroList.size()));
    if (record.AUserId == record.BUserId)
        refuse(fmt::format("AUserId and BUserId are both {}", record.AUserId));
    if (!Config::PBData::BattleStageDic().TryGetValue(record.EffectiveStageId()))
        refuse(fmt::format("StageId {} names no stage of the tables", record.StageId));
}

std::shared_ptr<RootHolder> CreateHolder(const std::shared_ptr<CPushBeginWar>& record) {
    std::shared_ptr<RootHolder> holder = LInterface::CreateHolder(record);
    if (!holder)
        throw BattleRefusedError("no holder would take the record");
    return holder;
}

/// Ends what is left of the battle, and puts the holder where the next battle takes it from.
void GiveBack(const std::shared_ptr<RootHolder>& holder) {
    Engine::Guarded([&] { holder->DoEnd(); });
    LInterface::RemoveBattleKey(holder->HolderKey());
    LInterface::PutHolder(holder);
}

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
    if (!hasResult || !outcome.Result)
        throw BattleRefusedError(outcome.ErrorInfo.value_or("the battle refused the record"));
    return outcome.Result;
}

}  // namespace

BattleOutcome RunBattle(const std::shared_ptr<CPushBeginWar>& record, bool takeDigests) {
    CheckRecord(*record);
    const ErrorCounter errors;
    const std::shared_ptr<RootHolder> holder = CreateHolder(record);
    const ScopeExit giveBack([&] { GiveBack(holder); });
    std::optional<DigestTaker> digests;
    if (takeDigests)
        digests.emplace(*holder);

    BattleOutcome outcome;
    outcome.result = Fight(*holder, record);
    if (digests)
        outcome.digests = digests->Take();
    outcome.errors = errors.count();
    return outcome;
}

}  // namespace Zorlo::ServerBuild
