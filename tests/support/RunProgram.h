/// Runs one of the project's programs as a user would.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <csignal>
#include <string>
#include <vector>

#include "support/TempFolder.h"

namespace Zorlo::Testing {

struct ProgramResult {
    int exitCode;  ///< 128 plus the signal's number when a signal ended it.
    std::string output;
    std::string errors;
};

/// `program` lies beside the test program, unless it is an absolute path. `environment` holds "NAME=value"
/// entries to add or replace; without any, nothing but the program itself runs in the child process.
ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                         const std::vector<std::string>& environment = {});
/// The same, and sets `processorTime` to what the program took, user and system, over all its threads.
ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                         const std::vector<std::string>& environment,
                         std::chrono::microseconds& processorTime);
/// The same, and sets `peakKB` to the most of its memory that was resident at once, in kilobytes: its own,
/// whatever the test program holds. Processor time counts the small program that starts it too.
ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                         const std::vector<std::string>& environment,
                         std::chrono::microseconds& processorTime, long& peakKB);

/// A program that keeps running until it is stopped, such as a server. Its output is read line by line.
class RunningProgram {
public:
    RunningProgram(const std::string& program, const std::vector<std::string>& arguments,
                   const std::vector<std::string>& environment = {});
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;
    /// Kills the program if it still runs.
    ~RunningProgram();

    /// The next line of its output, without the line end; empty once the output has ended. Throws when none
    /// comes within a generous while.
    std::string ReadLine();
    /// What it has written to its error stream so far.
    std::string Errors() const { return m_streams.Read("err"); }
    /// Sends the signal and answers the exit code, as ProgramResult holds it.
    int Stop(int signal = SIGTERM);

private:
    TempFolder m_streams;
    pid_t m_child = 0;
    int m_output = -1;
    std::string m_read;
};

}  // namespace Zorlo::Testing
