/*
 * Starts child processes and collects their output, exit codes and resource use. RunProgram sends
 * both streams to files and reads them after the child has ended, so a child that writes a lot
 * cannot block on a full pipe. RunningProgram pipes standard output instead, to be read while the
 * child runs, and leaves only the error stream in a file. Both go through Spawn and then AwaitEnd,
 * which reaps the child; after that its process id must not be used again.
 */
#include "support/RunProgram.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <system_error>

#include "engine/base/Files.h"
#include "engine/base/ScopeExit.h"
#include "engine/platform/Device.h"

namespace Zorlo::Testing {

namespace {

/// Long enough for a loaded machine; a program that has not answered by then is not going to.
constexpr int kPatienceMs = 60'000;

std::string ProgramPath(const std::string& program) {
    return program.starts_with('/') ? program : Engine::DeviceFacts().dataFolder + "/bin/" + program;
}

/// Starts the program with its streams arranged by `redirections`.
pid_t Spawn(const std::string& program, const std::vector<std::string>& arguments,
            const std::vector<std::string>& environment, const posix_spawn_file_actions_t& redirections) {
    std::vector<std::string> command;
    // env sets the variables and then becomes the program by exec, in the same process, so the
    // process id, exit code and times are still the program's. An entry A=1 gives the command env,
    // A=1, the program's path, then its arguments.
    if (!environment.empty()) {
        command.push_back("env");
        command.insert(command.end(), environment.begin(), environment.end());
    }
    command.push_back(ProgramPath(program));
    command.insert(command.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // The pointers lead into the strings of `command`, which must therefore not change or go away
    // before the spawn.
    for (std::string& word : command)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    pid_t child = 0;
    // The error comes back as the result; errno is not what tells it.
    if (const int error = posix_spawnp(&child, argv[0], &redirections, nullptr, argv.data(), environ))
        throw std::system_error(error, std::generic_category(), program);
    return child;
}

struct Ending {
    int exitCode;
    std::chrono::microseconds processorTime;
};

std::chrono::microseconds Duration(const timeval& time) {
    return std::chrono::seconds(time.tv_sec) + std::chrono::microseconds(time.tv_usec);
}

// Blocks until the child ends. wait4 reports the usage of this one child, where getrusage would
// add up all the children waited for so far.
Ending AwaitEnd(pid_t child) {
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    // A program that exits with 3 gives 3; one ended by SIGKILL, signal 9, gives 128 + 9 = 137.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status),
            Duration(usage.ru_utime) + Duration(usage.ru_stime)};
}

}  // namespace

ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                         const std::vector<std::string>& environment) {
    std::chrono::microseconds ignored{};
    return RunProgram(program, arguments, environment, ignored);
}

ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                         const std::vector<std::string>& environment,
                         std::chrono::microseconds& processorTime) {
    const TempFolder streams;
    posix_spawn_file_actions_t redirections;
    posix_spawn_file_actions_init(&redirections);
    const ScopeExit release([&] { posix_spawn_file_actions_destroy(&redirections); });
    // Write has made the file before the child opens it, so O_WRONLY does without O_CREAT and a
    // mode. The call copies the path, so the temporary string may go at once.
    posix_spawn_file_actions_addopen(&redirections, STDOUT_FILENO, streams.Write("out", "").c_str(), O_WRONLY,
                                     0);
    posix_spawn_file_actions_addopen(&redirections, STDERR_FILENO, streams.Write("err", "").c_str(), O_WRONLY,
                                     0);
    const Ending end = AwaitEnd(Spawn(program, arguments, environment, redirections));
    processorTime = end.processorTime;
    return {end.exitCode, streams.Read("out"), streams.Read("err")};
}

// The kernel's count of a child's peak starts from the memory of the process that the child was before its
// exec, which for a child of this program is this program: the probe starts the program from its own small
// memory instead, and writes down its count.
ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                         const std::vector<std::string>& environment,
                         std::chrono::microseconds& processorTime, long& peakKB) {
    const TempFolder peak;
    // The probe's own arguments come first: the file for its count, then the program to start.
    // What follows is passed for the program.
    std::vector<std::string> probed{peak / "kb", ProgramPath(program)};
    probed.insert(probed.end(), arguments.begin(), arguments.end());
    ProgramResult result = RunProgram("zorlo-peak-probe", probed, environment, processorTime);
    const std::string kilobytes = Files::Exists(peak / "kb") ? peak.Read("kb") : "";
    // Without a count there is nothing to convert, so the probe's error output goes into the
    // exception and `peakKB` stays as it was.
    if (kilobytes.empty())
        throw std::runtime_error("zorlo-peak-probe " + program + ": " + result.errors);
    peakKB = std::stol(kilobytes);
    return result;
}

RunningProgram::RunningProgram(const std::string& program, const std::vector<std::string>& arguments,
                               const std::vector<std::string>& environment) {
    int ends[2];
    // Close-on-exec keeps both descriptors out of the child, and out of others started meanwhile.
    // The copy that dup2 makes as the child's standard output does not carry the flag and stays
    // open.
    if (pipe2(ends, O_CLOEXEC) != 0)
        throw std::system_error(errno, std::generic_category(), "pipe");
    m_output = ends[0];
    // While this process held a write end, read would never report the end of the output, even
    // after the child was gone.
    const ScopeExit closeWriteEnd([&] { close(ends[1]); });

    posix_spawn_file_actions_t redirections;
    posix_spawn_file_actions_init(&redirections);
    const ScopeExit release([&] { posix_spawn_file_actions_destroy(&redirections); });
    posix_spawn_file_actions_adddup2(&redirections, ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&redirections, STDERR_FILENO, m_streams.Write("err", "").c_str(),
                                     O_WRONLY, 0);
    try {
        m_child = Spawn(program, arguments, environment, redirections);
    } catch (...) {
        // The destructor does not run when the constructor throws, so the read end is closed here.
        close(m_output);
        throw;
    }
}

RunningProgram::~RunningProgram() {
    if (m_child != 0)
        Stop(SIGKILL);
    close(m_output);
}

// Takes lines from `m_read`, which keeps whatever arrived beyond the last one: after a chunk of
// "a\nb", this call gives "a" and "b" waits for the rest of its line.
std::string RunningProgram::ReadLine() {
    for (size_t end = m_read.find('\n'); end == std::string::npos; end = m_read.find('\n')) {
        pollfd ready{.fd = m_output, .events = POLLIN, .revents = 0};
        // The patience starts anew for each chunk. The end of the output wakes poll too, and read
        // then returns 0.
        if (poll(&ready, 1, kPatienceMs) != 1)
            throw std::runtime_error("the program wrote no line in time");
        char chunk[256];
        const ssize_t count = read(m_output, chunk, sizeof chunk);
        // A last line without a line end is handed out once; later calls find `m_read` empty.
        if (count <= 0)
            return std::exchange(m_read, {});
        m_read.append(chunk, static_cast<size_t>(count));
    }
    const size_t end = m_read.find('\n');
    std::string line = m_read.substr(0, end);
    m_read.erase(0, end + 1);
    return line;
}

int RunningProgram::Stop(int signal) {
    kill(m_child, signal);
    // Setting `m_child` to 0 tells the destructor that the child has been reaped, so it sends no
    // signal to an id that the system may have given to another process.
    return AwaitEnd(std::exchange(m_child, 0)).exitCode;
}

}  // namespace Zorlo::Testing
