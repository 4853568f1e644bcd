#include "support/RunProgram.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <system_error>

#include "engine/base/ScopeExit.h"
#include "engine/platform/Device.h"
#include "support/TempFolder.h"

namespace Zorlo::Testing {

ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                         const std::vector<std::string>& environment) {
    std::vector<std::string> command{"env"};
    command.insert(command.end(), environment.begin(), environment.end());
    command.push_back(Engine::DeviceFacts().dataFolder + "/bin/" + program);
    command.insert(command.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : command)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    const TempFolder streams;
    posix_spawn_file_actions_t redirections;
    posix_spawn_file_actions_init(&redirections);
    const ScopeExit release([&] { posix_spawn_file_actions_destroy(&redirections); });
    posix_spawn_file_actions_addopen(&redirections, STDOUT_FILENO, streams.Write("out", "").c_str(), O_WRONLY,
                                     0);
    posix_spawn_file_actions_addopen(&redirections, STDERR_FILENO, streams.Write("err", "").c_str(), O_WRONLY,
                                     0);

    pid_t child = 0;
    if (const int error = posix_spawnp(&child, argv[0], &redirections, nullptr, argv.data(), environ))
        throw std::system_error(error, std::generic_category(), program);
    int status = 0;
    waitpid(child, &status, 0);
    const int exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return {exitCode, streams.Read("out"), streams.Read("err")};
}

}  // namespace Zorlo::Testing
