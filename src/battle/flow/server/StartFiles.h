/// What zorlo-battle does with its start files: each runs in turn, and each battle prints one line of JSON,
///
///     {"result": {the result record}, "digests": [{"frame": 30, "md5": "..."}, ...], "errors": 0}
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace Zorlo::ServerBuild {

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

}  // namespace Zorlo::ServerBuild
