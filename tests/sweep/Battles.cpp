// zorlo-sweep battles: each start file is played as the player's client plays it, then replayed from the
// record that the battle kept, which must give the same battle. The line of each is zorlo-battle's line of
// the played battle with one member more, "replay": "same", or what differed first. A record does not keep
// the cards that the player deploys, so a battle in which a card was played is not replayed, and its line
// says so.
#include <fmt/core.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <ostream>
#include <stdexcept>

#include "battle/flow/HardCode.h"
#include "battle/flow/field/LBattleServerMgr.h"
#include "battle/flow/holders/LHolder.h"
#include "battle/flow/holders/LogicCoreWidget.h"
#include "battle/flow/holders/RootHolder.h"
#include "battle/flow/keys/GlobalKeyGen.h"
#include "battle/flow/records/CBattleResultProto.h"
#include "battle/flow/records/CPushBeginWar.h"
#include "battle/flow/server/DigestTaker.h"
#include "battle/flow/server/ErrorCounter.h"
#include "battle/flow/server/RecordJson.h"
#include "battle/flow/server/ServerBuild.h"
#include "battle/flow/server/StartFiles.h"
#include "battle/units/armies/LArmyObject.h"
#include "battle/units/objects/LFightObject.h"
#include "engine/base/Bytes.h"
#include "engine/base/ScopeExit.h"
#include "engine/platform/Log.h"
#include "framework/core/buffers/ByteArray.h"
#include "framework/core/buffers/ByteArrayReadOnly.h"
#include "net/proto/Battle.pb.h"
#include "sweep/BattleFaults.h"
#include "sweep/BattlePlayer.h"
#include "sweep/Sweep.h"

namespace Zorlo::Sweep {

namespace {

using ServerBuild::BattleDigest;
using ServerBuild::BattleOutcome;
using ServerBuild::BattleRefusedError;
using Json = nlohmann::ordered_json;

/// The agency frame of the end message in the replay of a start record. A played battle that goes on past it
/// cannot be replayed to its end: the replay stops there, without a result of its own.
constexpr int32_t kReplayEnd = HardCode::TEST_PVP_END_FRAME;

/// The most of a value that a difference quotes.
constexpr size_t kLongestValue = 40;

// ---- The soldiers.

/// The battlefield's digest holds no soldier counts, though an army's soldiers are its hero's life: a hit
/// that kills one soldier more would show in it only once it moved a figure, a place or a state. So the
/// sweep takes its own digest of every hero's army, by the digest's rule, and compares it as well: each
/// hero's key, whether it has fallen, and its army's soldiers and wounded, in the order of the keys.
std::string SoldierDigest(const LBattleServerMgr& field) {
    // Heroes take their keys from their kind's million on, one battle after another, and no battle makes
    // nearly as many.
    constexpr int32_t kFirstHeroKey =
        static_cast<int32_t>(LKeyGenType::GEN_KEY_TYPE_HERO) * GlobalKeyGen::kKeysPerKind + 1;
    constexpr int32_t kHeroKeysLooked = 1000;
    ByteArray record;
    for (int32_t key = kFirstHeroKey; key < kFirstHeroKey + kHeroKeysLooked; ++key) {
        const std::shared_ptr<LFightObject> hero = field.GetObjectByKey(key);
        if (!hero || !hero->GetArmyObject())
            continue;
        record.Write(key);
        record.Write(static_cast<int32_t>(hero->IsDeath()));
        record.Write(hero->GetArmyObject()->GetSoldierNum());
        record.Write(hero->GetArmyObject()->GetHurtSoldierNum());
    }
    return LBattlefieldBase::DigestOf(record);
}

// ---- The play.

/// The sweep plays fresh battles: a record that replays its own inputs would play them twice.
void CheckFresh(const CPushBeginWar& record) {
    const auto mode = static_cast<int32_t>(record.SyncMode);
    if (!HasFlags(record.SyncMode, BattleMode::AttackLand))
        throw BattleRefusedError(fmt::format("SyncMode {} is no logic-only battle: it lacks AttackLand ({})",
                                             mode, static_cast<int32_t>(BattleMode::AttackLand)));
    if (HasFlags(record.SyncMode, BattleMode::ServerBattle))
        throw BattleRefusedError(
            fmt::format("SyncMode {} replays its BattleMsg: a played battle lacks ServerBattle ({})", mode,
                        static_cast<int32_t>(BattleMode::ServerBattle)));
}

struct Played {
    BattleOutcome outcome;
    std::vector<BattleDigest> soldiers;
    int32_t cardsPlayed = 0;
    int32_t cardsSkipped = 0;  ///< Each with an error that a replay, which has no card, does not log.
};

/// What ServerBuild::RunBattle does, with the player's hands on side A. The inputs of frame 0 go before the
/// battle starts, while no frame has been granted: in a client they would come during the deployment.
Played Play(const std::shared_ptr<CPushBeginWar>& record, const std::optional<Fault>& fault) {
    CheckFresh(*record);
    ServerBuild::CheckCanRun(*record);
    const ServerBuild::ErrorCounter errors;
    // Before the digests, so that a digest sees the frame's change.
    const FaultMaker faults(fault, record->AHeroList.size() + record->BHeroList.size());
    ServerBuild::DigestTaker soldiers(&SoldierDigest);
    const std::shared_ptr<RootHolder> holder = ServerBuild::CreateHolder(record);
    const ScopeExit giveBack([&] { ServerBuild::GiveBack(holder); });
    ServerBuild::DigestTaker digests(*holder);
    BattlePlayer player(*holder, PlayerInputsOf(*record));
    player.SendDue();

    Played played;
    played.outcome.result = ServerBuild::Fight(*holder, record);
    played.outcome.digests = digests.Take();
    played.soldiers = soldiers.Take();
    played.outcome.errors = errors.count();
    played.cardsPlayed = player.cardsPlayed();
    played.cardsSkipped = player.cardsSkipped();
    return played;
}

// ---- The replay.

/// Where the replay stopped, kept apart from the server build's own outcome, which a replay that stops at
/// its record's end without a result does not give.
class ReplayTrace {
public:
    ReplayTrace() : m_observer(Bind<&ReplayTrace::AfterLogicFrame>(*this)) {}

    int32_t lastFrame() const { return m_lastFrame; }
    int32_t lastBattleFrame() const { return m_lastBattleFrame; }

private:
    void AfterLogicFrame(RootHolder& root) {
        m_lastFrame = root.NowBigFrame();
        if (root.location() == PlayerState::Battling)
            m_lastBattleFrame = root.LogicHolder().GetBattleFrame();
    }

    int32_t m_lastFrame = 0;
    int32_t m_lastBattleFrame = 0;
    ServerBuild::FrameObserver m_observer;
};

struct Replayed {
    std::optional<BattleOutcome> outcome;
    std::string refusal;  ///< Why there is no outcome.
    int32_t lastFrame = 0;
    int32_t lastBattleFrame = 0;
    std::vector<BattleDigest> digests;  ///< Only of a replay that could not reach the played battle's end.
    std::vector<BattleDigest> soldiers;
};

int32_t FrameOf(const ZProto::PvpMsgWrapper& input) {
    ByteArrayReadOnly in(AsBytes(input.battlemsg()));
    return in.ReadInt();
}

bool IsLong(const CBattleResultProto& played) { return played.MaxFrame > kReplayEnd; }

/// The start record again, as a later start record carries the battle back: with the seed it had, the
/// inputs that the battle recorded, and the result that it came to. What was recorded after the replay's end
/// could not be played in it, and a record that holds it is refused, so that stays out.
std::shared_ptr<CPushBeginWar> ReplayRecordOf(const std::string& file, const CBattleResultProto& played) {
    std::shared_ptr<CPushBeginWar> record = ServerBuild::ReadStartRecord(file);
    record->SyncMode = record->SyncMode | BattleMode::ServerBattle;
    record->BattleMsg.clear();
    for (const std::shared_ptr<const ZProto::PvpMsgWrapper>& input : played.MsgList) {
        if (FrameOf(*input) <= kReplayEnd)
            record->BattleMsg.push_back(input);
    }
    // The end types and the results that a replay is to end with are numbered alike, Win 0 to NotSame 3.
    record->result = static_cast<BattleResultType>(played.Result);
    return record;
}

Replayed Replay(const std::string& file, const CBattleResultProto& played,
                const std::optional<Fault>& fault) {
    const std::shared_ptr<CPushBeginWar> record = ReplayRecordOf(file, played);
    const FaultMaker faults(fault, record->AHeroList.size() + record->BHeroList.size());
    ServerBuild::DigestTaker soldiers(&SoldierDigest);
    const ReplayTrace trace;
    // Only of a replay that stops short of the played battle's end, since the server build gives the others.
    std::optional<ServerBuild::DigestTaker> digests;
    if (IsLong(played))
        digests.emplace();
    Replayed replayed;
    try {
        replayed.outcome = ServerBuild::RunBattle(record, true);
    } catch (const BattleRefusedError& error) {
        replayed.refusal = error.what();
    }
    replayed.lastFrame = trace.lastFrame();
    replayed.lastBattleFrame = trace.lastBattleFrame();
    if (digests)
        replayed.digests = digests->Take();
    replayed.soldiers = soldiers.Take();
    return replayed;
}

// ---- The comparison.

std::string Quoted(const Json& value) {
    std::string text = value.dump();
    if (text.size() > kLongestValue)
        text = text.substr(0, kLongestValue) + "...";
    return text;
}

struct DigestGap {
    int32_t frame = 0;  ///< The first frame that the two do not share alike.
    std::string text;
};

/// The first difference between the digests of one kind, which both take by the same rule; none when they
/// agree.
std::optional<DigestGap> DigestDifference(std::string_view kind, const std::vector<BattleDigest>& played,
                                          const std::vector<BattleDigest>& replayed) {
    for (size_t index = 0; index < std::max(played.size(), replayed.size()); ++index) {
        if (index >= replayed.size())
            return DigestGap{played[index].frame,
                             fmt::format("the replay took no {} of frame {}", kind, played[index].frame)};
        if (index >= played.size())
            return DigestGap{replayed[index].frame, fmt::format("the replay took a {} of frame {} more", kind,
                                                                replayed[index].frame)};
        if (played[index].frame != replayed[index].frame)
            return DigestGap{std::min(played[index].frame, replayed[index].frame),
                             fmt::format("the replay took a {} of frame {} for one of frame {}", kind,
                                         replayed[index].frame, played[index].frame)};
        if (played[index].md5 != replayed[index].md5)
            return DigestGap{played[index].frame,
                             fmt::format("{} of frame {} differs", kind, played[index].frame)};
    }
    return std::nullopt;
}

/// Where the battlefield's digests or the soldier digests part first; the battlefield's at a tie.
std::optional<std::string> DigestsDifference(const std::vector<BattleDigest>& playedDigests,
                                             const std::vector<BattleDigest>& playedSoldiers,
                                             const std::vector<BattleDigest>& replayedDigests,
                                             const std::vector<BattleDigest>& replayedSoldiers) {
    const std::optional<DigestGap> digest = DigestDifference("digest", playedDigests, replayedDigests);
    const std::optional<DigestGap> soldiers =
        DigestDifference("soldier digest", playedSoldiers, replayedSoldiers);
    if (soldiers && (!digest || soldiers->frame < digest->frame))
        return soldiers->text;
    if (digest)
        return digest->text;
    return std::nullopt;
}

/// The first leaf of the two texts that differs, named by its path, with both values.
std::optional<std::string> JsonDifference(const Json& played, const Json& replayed, const std::string& path) {
    if (played.is_object() && replayed.is_object() && played.size() == replayed.size()) {
        for (auto mine = played.begin(), theirs = replayed.begin(); mine != played.end(); ++mine, ++theirs) {
            if (mine.key() != theirs.key())
                break;
            const std::string place = path.empty() ? mine.key() : path + "." + mine.key();
            if (std::optional<std::string> difference = JsonDifference(*mine, *theirs, place))
                return difference;
        }
        if (played == replayed)
            return std::nullopt;
    } else if (played.is_array() && replayed.is_array() && played.size() == replayed.size()) {
        for (size_t index = 0; index < played.size(); ++index) {
            if (std::optional<std::string> difference =
                    JsonDifference(played[index], replayed[index], fmt::format("{}[{}]", path, index)))
                return difference;
        }
        return std::nullopt;
    } else if (played == replayed) {
        return std::nullopt;
    }
    return fmt::format("result field {}: {} vs {}", path, Quoted(played), Quoted(replayed));
}

/// The result records, but for what a replay may give otherwise by its nature.
std::optional<std::string> ResultDifference(const CBattleResultProto& played,
                                            const CBattleResultProto& replayed) {
    Json mine = Json::parse(ResultRecordToJson(played));
    Json theirs = Json::parse(ResultRecordToJson(replayed));
    // Set aside: a replay plays the record's inputs, those that Auto sent among them, and sends none of its
    // own, so it records none.
    mine.erase("MsgList");
    theirs.erase("MsgList");
    return JsonDifference(mine, theirs, "");
}

std::string Compare(const Played& play, const Replayed& replayed) {
    const BattleOutcome& played = play.outcome;
    const CBattleResultProto& result = *played.result;
    if (IsLong(result) && !replayed.outcome) {
        // The replay stops at its end message, in the middle of the fight: it ends without a result record,
        // and with an error for that, so only the digests that it took by then can be compared.
        if (replayed.lastFrame < kReplayEnd)
            return "the replay was refused: " + replayed.refusal;
        const auto reached = [&](const std::vector<BattleDigest>& digests) {
            std::vector<BattleDigest> taken;
            for (const BattleDigest& digest : digests) {
                if (digest.frame <= replayed.lastBattleFrame)
                    taken.push_back(digest);
            }
            return taken;
        };
        if (std::optional<std::string> difference = DigestsDifference(
                reached(played.digests), reached(play.soldiers), replayed.digests, replayed.soldiers))
            return *difference;
        return fmt::format("same to the replay's end at frame {}; the battle went on to {}", kReplayEnd,
                           result.MaxFrame);
    }
    if (!replayed.outcome)
        return "the replay was refused: " + replayed.refusal;
    if (std::optional<std::string> difference =
            DigestsDifference(played.digests, play.soldiers, replayed.outcome->digests, replayed.soldiers))
        return *difference;
    if (std::optional<std::string> difference = ResultDifference(result, *replayed.outcome->result))
        return *difference;
    // The same inputs fail in the same way; the cards that the play skipped are not in the replay.
    const int32_t errors = played.errors - play.cardsSkipped;
    if (errors != replayed.outcome->errors)
        return fmt::format("the replay logged {} errors, the play {}", replayed.outcome->errors, errors);
    return "same";
}

std::string Unreplayable(int32_t cardsPlayed) {
    return fmt::format("not replayable: {} {} played, which a record does not keep", cardsPlayed,
                       cardsPlayed == 1 ? "card was" : "cards were");
}

/// zorlo-battle's line, with the soldier digests and the replay's answer.
std::string LineOf(const Played& played, const std::string& replay) {
    std::string line = ServerBuild::LineOf(played.outcome);
    line.pop_back();  // The closing brace.
    Json soldiers = Json::array();
    for (const BattleDigest& digest : played.soldiers)
        soldiers.push_back({{"frame", digest.frame}, {"md5", digest.md5}});
    return line + ",\"soldiers\":" + soldiers.dump() + ",\"replay\":" + Json(replay).dump() + "}";
}

}  // namespace

bool RunBattles(const std::vector<std::string>& files, const std::optional<Fault>& fault, std::ostream& out) {
    // A file that is no start record is refused before any battle runs, as zorlo-battle refuses it, and each
    // is read again for its battles, so that no more than one is held at a time.
    for (const std::string& file : files)
        ServerBuild::ReadStartRecord(file);

    for (const std::string& file : files) {
        const std::shared_ptr<CPushBeginWar> record = ServerBuild::ReadStartRecord(file);
        Played played;
        try {
            played = Play(record, fault);
        } catch (const std::exception& error) {
            throw std::runtime_error(file + ": " + error.what());
        }
        if (played.cardsPlayed > 0) {
            out << LineOf(played, Unreplayable(played.cardsPlayed)) << std::endl;
            continue;
        }
        std::optional<Replayed> replayed;
        try {
            replayed = Replay(file, *played.outcome.result, fault);
        } catch (const std::exception& error) {
            throw std::runtime_error(file + ": the replay: " + error.what());
        }
        out << LineOf(played, Compare(played, *replayed)) << std::endl;
    }
    return true;
}

}  // namespace Zorlo::Sweep
