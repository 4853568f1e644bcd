/// The client's battle command: it shows its start files one after another as the displayed battle, and
/// writes for each a line of the form that the server build prints for that file. The client sets it up from
/// its command line; the hot-update layer reads each file and starts its battle through it, and hands over at
/// the battle's end. Shown, a battle is a replay, which ends with the result that its record asks for rather
/// than the one that the fight comes to; only that `Result` of the record differs from the server build's.
///
/// With a relay, each battle is fought in lockstep with a peer whose battle passes through the same relay,
/// and its line also tells the result for this client that the battle's end message carried:
///
///     {"result": {the result record, or null}, "digests": [...], "errors": 0, "end": "Win"}
///
/// The record is null when the end message came before this client's battle had built one, as when the peer
/// was the first to find the two battles apart.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/flow/LBattleSide.h"
#include "battle/flow/server/DigestTaker.h"
#include "battle/flow/server/ErrorCounter.h"
#include "engine/base/Delegate.h"

namespace ZProto {
enum BattleEndType : int;
}

namespace Zorlo {

class RootHolder;
struct CBattleResultProto;
struct CPushBeginWar;

namespace ServerBuild {

struct BattleCommandOptions {
    /// Fought in this order, in the same process. None: the client logs in as usual.
    std::vector<std::string> startFiles;
    bool takeDigests = false;
    /// The replay's speed factor, which the player's speed buttons set.
    float replaySpeed = 1;
    /// Pauses the battle after this battle frame for `pauseMS` milliseconds of the frame clock.
    std::optional<int32_t> pauseFrame;
    int32_t pauseMS = 0;
    /// Empty: each battle is shown as a replay of its record. Otherwise each is fought through the relay
    /// there, on the battle connection.
    std::string relayHost;
    int32_t relayPort = 0;
    /// The side that this client plays in a relay battle.
    LBattleSide side = LBattleSide::ASide;
    /// No one is there to play: the hot-update layer plays this client's side of a relay battle by itself.
    bool playsItself = false;
};

class BattleCommand {
public:
    static BattleCommand& Current();

    BattleCommand() = default;
    BattleCommand(const BattleCommand&) = delete;
    BattleCommand& operator=(const BattleCommand&) = delete;
    ~BattleCommand();

    /// A file whose battle a logout breaks off so many times is given up, each time having been fought
    /// again.
    static constexpr int32_t kMaxBreaks = 3;

    void SetUp(BattleCommandOptions options);
    const BattleCommandOptions& Options() const { return m_options; }
    bool IsWanted() const { return !m_options.startFiles.empty(); }
    bool IsRelayed() const { return !m_options.relayHost.empty(); }

    /// The file whose battle is on, or is to come; empty without any.
    const std::string& StartFile() const;
    /// On to the next file: false, staying on this one, when there is none or the command has failed.
    bool NextFile();

    /// The start file's record, or null when it is missing, is no start record or cannot run; the fault
    /// is then the command's.
    std::shared_ptr<CPushBeginWar> ReadStartFile();
    /// From here on the holder's battle is observed, without being changed: its digests, the errors that
    /// are logged and its result record. Null is the fault of a battle that could not begin.
    void Watch(const std::shared_ptr<RootHolder>& holder);
    /// The battle has ended: its line is written to standard output.
    void Finish();
    /// Where a battle that could not run leaves its reason.
    void Fail(const std::string& fault);

    /// Called once a frame: a battle that was left without an end, or whose holder has gone, fails the
    /// command, which would otherwise wait for it for ever.
    void CheckStillShown();
    /// The logout that is about to tear everything down takes the battle on show with it, without a fault:
    /// the hot-update layer fights the same file again once the client has started up again.
    void OnLogout();

    /// A relay battle's link is up: the relay has taken the current file's battle.
    void NoteRelayReached() { m_hasReachedRelay = true; }
    /// Since the current file began, in this fight or in one that a logout broke off, whose layer is gone.
    bool HasReachedRelay() const { return m_hasReachedRelay; }

    /// The line of the current file was written.
    bool HasFinished() const { return m_hasFinished; }
    /// What went wrong, naming the start file; empty when nothing did.
    const std::string& Fault() const { return m_fault; }

private:
    void AfterLogicFrame(RootHolder& root);
    void ResultBuilt(RootHolder& root, const std::shared_ptr<CBattleResultProto>& record);
    void EndTaken(RootHolder& root, ZProto::BattleEndType result);
    void StopWatching();

    BattleCommandOptions m_options;
    size_t m_fileIndex = 0;
    int32_t m_breaks = 0;  ///< Of the current file's battle, by a logout.
    bool m_hasReachedRelay = false;
    std::weak_ptr<RootHolder> m_holder;
    bool m_isWatching = false;
    Delegate<void(RootHolder&)> m_frameBefore;
    Delegate<void(RootHolder&, const std::shared_ptr<CBattleResultProto>&)> m_resultBefore;
    Delegate<void(RootHolder&, ZProto::BattleEndType)> m_endBefore;
    // After the observers above are installed, and gone before they are handed back.
    std::optional<ErrorCounter> m_errors;
    std::optional<DigestTaker> m_digests;
    std::shared_ptr<CBattleResultProto> m_result;
    /// The local result that the end message carried.
    std::optional<ZProto::BattleEndType> m_end;
    bool m_hasFinished = false;
    std::string m_fault;
};

}  // namespace ServerBuild

}  // namespace Zorlo
