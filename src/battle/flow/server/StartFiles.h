/// What zorlo-battle does with its start files: each runs in turn, and each battle prints one line of JSON,
///
///     {"result": {the result record}, "digests": [{"frame": 30, "md5": "..."}, ...], "errors": 0}
#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Zorlo {

struct CPushBeginWar;

namespace ServerBuild {

struct BattleOutcome;

struct StartFileOptions {
    std::vector<std::string> files;
    /// In the place of each record's own.
    std::optional<int32_t> seed;
    /// Battles of each file, one after another.
    int32_t repeat = 1;
    bool takeDigests = false;
};

/// Reads every file before it runs the first. Throws a std::runtime_error that names the file and its fault
/// for a file that is missing, is no start record, or cannot give a result; the lines of the battles before
/// it have been written by then.
void RunStartFiles(const StartFileOptions& options, std::ostream& out);

/// The record of one start file. Throws a std::runtime_error that names the file and its fault for a file
/// that is missing or is no start record.
std::shared_ptr<CPushBeginWar> ReadStartRecord(const std::string& file);

/// The line of one battle, without its line break.
std::string LineOf(const BattleOutcome& outcome);

}  // namespace ServerBuild

}  // namespace Zorlo
