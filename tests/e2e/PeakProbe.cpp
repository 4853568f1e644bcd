// zorlo-peak-probe FILE PROGRAM [ARGUMENT...]: runs the program as its own child, with its streams, and ends
// as it ends, by its exit code or its signal; it writes the program's peak resident set, in kilobytes, to
// FILE. The kernel counts a child's peak from the memory of the process that it was before its exec, so a
// child of the test program would count the test program's memory as well; a child of this small program
// counts only its own. Exits 127 when the program cannot be started.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: zorlo-peak-probe FILE PROGRAM [ARGUMENT...]\n");
        return 2;
    }
    // The child reports a failed exec through the pipe, which closes unread when the exec works.
    int failure[2];
    if (pipe2(failure, O_CLOEXEC) != 0) {
        std::perror("zorlo-peak-probe: pipe");
        return 127;
    }
    const pid_t child = fork();
    if (child < 0) {
        std::perror("zorlo-peak-probe: fork");
        return 127;
    }
    if (child == 0) {
        execvp(argv[2], argv + 2);
        const int error = errno;
        (void)!write(failure[1], &error, sizeof error);
        _exit(127);
    }
    close(failure[1]);
    int error = 0;
    const bool failed = read(failure[0], &error, sizeof error) == sizeof error;
    int status = 0;
    rusage usage{};
    while (wait4(child, &status, 0, &usage) < 0) {
        if (errno != EINTR) {
            std::perror("zorlo-peak-probe: wait4");
            return 127;
        }
    }
    if (failed) {
        std::fprintf(stderr, "zorlo-peak-probe: %s: %s\n", argv[2], std::strerror(error));
        return 127;
    }
    std::FILE* peak = std::fopen(argv[1], "w");
    if (!peak || std::fprintf(peak, "%ld\n", usage.ru_maxrss) < 0 || std::fclose(peak) != 0) {
        std::perror(argv[1]);
        return 127;
    }
    if (WIFSIGNALED(status)) {
        std::signal(WTERMSIG(status), SIG_DFL);
        std::raise(WTERMSIG(status));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
