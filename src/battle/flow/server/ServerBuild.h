/// The server build: logic-only battles run to their results, without a view, on the data files of a
/// content folder.
#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Zorlo {

struct CBattleResultProto;
struct CPushBeginWar;
class RootHolder;

namespace ServerBuild {

/// Makes this process the server build, on the tables and scripts of a packed content folder. Throws a
/// std::runtime_error that names the file when one is missing or damaged.
void Boot(const std::string& contentFolder);
/// Puts the booted content's tables, built-ins and scripts back in place, for a process in which other code
/// replaced them since. Throws as Boot does.
void LoadContent();

/// The digest of the battlefield at one battle frame, in the form that peers compare.
struct BattleDigest {
    int32_t frame = 0;
    std::string md5;
};

struct BattleOutcome {
    /// Null only in a relay battle that the peer's end message ended before this client's record was built.
    std::shared_ptr<CBattleResultProto> result;
    std::vector<BattleDigest> digests;  ///< Empty unless asked for.
    int32_t errors = 0;                 ///< Logged while the battle ran.
    /// In a relay battle, the name of the result for this client that the end message carried.
    std::optional<std::string> end;
};

/// Why a start record gave no result.
struct BattleRefusedError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Throws BattleRefusedError for a record that no battle can run, whether shown or not, with what is wrong:
/// a side without heroes, one user on both sides, a stage that the tables lack, more heroes than a side or a
/// formation row has places for (RecordCounts.h), or a value out of its range (StartRecordRanges.h).
void CheckCanRun(const CPushBeginWar& record);

/// Why the record's counts or values describe no battle, in one line that names the field, or nothing: the
/// part of CheckCanRun that a battle started any other way is held to as well.
std::optional<std::string> FindRecordFault(const CPushBeginWar& record);

/// A holder of the registry for the record. Throws BattleRefusedError when none would take it.
std::shared_ptr<RootHolder> CreateHolder(const std::shared_ptr<CPushBeginWar>& record);

/// Ends what is left of the holder's battle, and puts the holder where the next battle takes it from.
void GiveBack(const std::shared_ptr<RootHolder>& holder);

/// Runs the record's battle on the holder to its result. Throws BattleRefusedError when it comes to none,
/// and when an error breaks off one of its frames.
std::shared_ptr<CBattleResultProto> Fight(RootHolder& holder, const std::shared_ptr<CPushBeginWar>& record);

/// Runs a logic-only battle to its end on a holder of the registry, and hands the holder back for the next.
/// With `takeDigests` the battlefield's digest is taken every 30 battle frames while the fight goes on, as a
/// displayed battle takes it, without changing anything. Throws BattleRefusedError when the record cannot
/// run, when it comes to no result, and when an error breaks off one of its frames.
BattleOutcome RunBattle(const std::shared_ptr<CPushBeginWar>& record, bool takeDigests);

}  // namespace ServerBuild

}  // namespace Zorlo
