/// Runs one of the project's programs as a user would.
#pragma once

#include <string>
#include <vector>

namespace Zorlo::Testing {

struct ProgramResult {
    int exitCode;  ///< 128 plus the signal's number when a signal ended it.
    std::string output;
    std::string errors;
};

/// `program` lies beside the test program. `environment` holds "NAME=value" entries to add or replace.
ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                         const std::vector<std::string>& environment = {});

}  // namespace Zorlo::Testing
