/// What zorlo-battle does with its start files: each runs in turn, and each battle prints one line of JSON,
///
///     {"result": {the result record}, "digests": [{"frame": 30, "md5": "..."}, ...], "errors": 0}
#pragma once

#include <cstddef>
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

/// The most values, of any kind, that a start file may hold. Twelve heroes a side with their skills and
/// equipment take about 1,500, and a recorded input 3, so this leaves room for some 33,000 inputs, over 27
/// for each second of the longest battle; and a file of that many values of the costliest kind, objects in a
/// list, takes zorlo-battle less than 100 MB. A start file is held to the size of any JSON text
/// (JsonText::kMaxSize) as well.
inline constexpr size_t kMaxStartValues = 100'000;

struct StartFileOptions {
    std::vector<std::string> files;
    /// In the place of each record's own.
    std::optional<int32_t> seed;
    /// Battles of each file, one after another.
    int32_t repeat = 1;
    bool takeDigests = false;
};

/// Reads every file before it runs the first, and each plain file again when its battles come. Throws a
/// std::runtime_error that names the file and its fault for a file that is missing, is no start record, or
/// cannot give a result; the lines of the battles before it have been written by then.
void RunStartFiles(const StartFileOptions& options, std::ostream& out);

/// The record of one start file. Throws a std::runtime_error that names the file and its fault for a file
/// that is missing or is no start record.
std::shared_ptr<CPushBeginWar> ReadStartRecord(const std::string& file);

/// The line of one battle, without its line break.
std::string LineOf(const BattleOutcome& outcome);

}  // namespace ServerBuild

}  // namespace Zorlo
