/// The manners that all the programs share: --help, one line for a fault, and the exit codes.
#pragma once

#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>

#include "framework/core/utils/CommandLine.h"

namespace Zorlo {

enum ExitCode { kExitSuccess = 0, kExitFailure = 1, kExitBadUsage = 2 };

/// Parses the command line into `command`, then calls `work`, which answers whether it succeeded.
template <class Work>
int ProgramMain(CLI::App& command, int argc, char** argv, Work work) {
    try {
        command.parse(argc, argv);
        return work() ? kExitSuccess : kExitFailure;
    } catch (const CLI::Success& help) {
        return command.exit(help);
    } catch (const CLI::ParseError& error) {
        std::cerr << CommandLine::ErrorLine(command, error, argc, argv) << '\n';
        return kExitBadUsage;
    } catch (const std::filesystem::filesystem_error& error) {
        // The file first, as the other faults of a file are told.
        std::cerr << command.get_name() << ": "
                  << (error.path1().empty() ? error.what()
                                            : error.path1().string() + ": " + error.code().message())
                  << '\n';
        return kExitFailure;
    } catch (const std::exception& error) {
        std::cerr << command.get_name() << ": " << error.what() << '\n';
        return kExitFailure;
    }
}

}  // namespace Zorlo
