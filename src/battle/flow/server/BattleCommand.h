/// The client's battle command: it shows one start file as the displayed battle and ends the client with the
/// line that the server build prints for that file. The client sets it up from its command line; the
/// hot-update layer reads the file and starts the battle through it, and hands over at the battle's end.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "battle/flow/server/DigestTaker.h"
#include "battle/flow/server/ErrorCounter.h"
#include "engine/base/Delegate.h"

namespace Zorlo {

class RootHolder;
struct CBattleResultProto;
struct CPushBeginWar;

namespace ServerBuild {

struct BattleCommandOptions {
    /// Empty: the client logs in as usual.
    std::string startFile;
    bool takeDigests = false;
    /// The replay's speed factor, which the player's speed buttons set.
    float replaySpeed = 1;
    /// Pauses the battle after this battle frame for `pauseMS` milliseconds of the frame clock.
    std::optional<int32_t> pauseFrame;
    int32_t pauseMS = 0;
};

class BattleCommand {
public:
    static BattleCommand& Current();

    BattleCommand() = default;
    BattleCommand(const BattleCommand&) = delete;
    BattleCommand& operator=(const BattleCommand&) = delete;
    ~BattleCommand();

    void SetUp(BattleCommandOptions options);
    const BattleCommandOptions& Options() const { return m_options; }
    bool IsWanted() const { return !m_options.startFile.empty(); }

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

    /// The line was written.
    bool HasFinished() const { return m_hasFinished; }
    /// What went wrong, naming the start file; empty when nothing did.
    const std::string& Fault() const { return m_fault; }

private:
    void AfterLogicFrame(RootHolder& root);
    void ResultBuilt(RootHolder& root, const std::shared_ptr<CBattleResultProto>& record);
    void StopWatching();

    BattleCommandOptions m_options;
    std::weak_ptr<RootHolder> m_holder;
    bool m_isWatching = false;
    Delegate<void(RootHolder&)> m_frameBefore;
    Delegate<void(RootHolder&, const std::shared_ptr<CBattleResultProto>&)> m_resultBefore;
    // After the observers above are installed, and gone before they are handed back.
    std::optional<ErrorCounter> m_errors;
    std::optional<DigestTaker> m_digests;
    std::shared_ptr<CBattleResultProto> m_result;
    bool m_hasFinished = false;
    std::string m_fault;
};

}  // namespace ServerBuild

}  // namespace Zorlo
