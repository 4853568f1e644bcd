// The peak resident set that the tests read from a program is the program's own.
#include <gtest/gtest.h>

#include <csignal>
#include <stdexcept>
#include <vector>

#include "support/RunProgram.h"

namespace Zorlo::Testing {
namespace {

constexpr long kMB = 1024;

long PeakOf(const std::string& script) {
    std::chrono::microseconds processorTime{};
    long peakKB = 0;
    const ProgramResult result = RunProgram("/bin/sh", {"-c", script}, {}, processorTime, peakKB);
    EXPECT_EQ(result.exitCode, 0) << result.errors;
    return peakKB;
}

// A child of the test program starts as a share of its memory; what the test program holds, touched page by
// page, is not the child's.
TEST(RunProgramPeak, IsTheProgramsOwnAndNotTheTestProgramsThatStartsIt) {
    std::vector<char> held(size_t{300} * kMB * 1024);
    for (size_t at = 0; at < held.size(); at += 4096)
        held[at] = 1;
    const long small = PeakOf("exit 0");
    EXPECT_GT(small, 0);
    EXPECT_LT(small, 32 * kMB);
    // A text of 64 MB, held whole by the shell, is counted.
    EXPECT_GT(PeakOf("text=$(head -c 67108864 /dev/zero | tr '\\0' a); test ${#text} -gt 0"), 64 * kMB);
    EXPECT_EQ(held[4096], 1);
}

// The program runs as a child of a small one; what it is given, what it answers and how it ends are as
// without.
TEST(RunProgramPeak, KeepsTheProgramsStreamsEnvironmentAndEnd) {
    std::chrono::microseconds processorTime{};
    long peakKB = 0;
    const ProgramResult answered =
        RunProgram("/bin/sh", {"-c", "echo \"$ZORLO_RUN_PROGRAM_TEST\"; echo fault >&2; kill -TERM $$"},
                   {"ZORLO_RUN_PROGRAM_TEST=given"}, processorTime, peakKB);
    EXPECT_EQ(answered.output, "given\n");
    EXPECT_EQ(answered.errors, "fault\n");
    EXPECT_EQ(answered.exitCode, 128 + SIGTERM);
    EXPECT_GT(peakKB, 0);
    EXPECT_EQ(RunProgram("/bin/sh", {"-c", "exit 3"}, {}, processorTime, peakKB).exitCode, 3);
    EXPECT_THROW(RunProgram("/no/such/program", {}, {}, processorTime, peakKB), std::runtime_error);
}

}  // namespace
}  // namespace Zorlo::Testing
