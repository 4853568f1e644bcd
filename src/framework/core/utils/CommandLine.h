/// What every program's command line shares: the checks of option values, which say what an option takes
/// when they refuse a value, and the one line that answers bad usage.
#pragma once

#include <CLI/CLI.hpp>

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace Zorlo::CommandLine {

/// The longest line that answers bad usage, line end left out. A value that the line shows is cut short to
/// keep within it.
constexpr size_t kMostLineLength = 159;

/// A check of an option's value, added with `Option::transform` so that it may rewrite the value in the form
/// that the library converts as meant. `what` says what the option takes ("a port from 1 to 65535"): a
/// refused value is answered "takes <what>, not '<value>'", and a value left out "takes <what>", so the
/// check keeps `what` as its name.
CLI::Validator Takes(std::string what, std::function<bool(std::string& value)> accepts);

/// A decimal whole number within the range, with nothing before or after it; none for anything else, or a
/// number beyond the range.
std::optional<int64_t> ParseWhole(std::string_view text, int64_t least = std::numeric_limits<int64_t>::min(),
                                  int64_t most = std::numeric_limits<int64_t>::max());
/// A port from 1 to 65535, as `ParseWhole` reads it.
std::optional<int32_t> ParsePort(std::string_view text);

/// A decimal whole number from `least` to `most`, written back without its leading zeros: the library
/// would read "010" as octal and "0x10" as hexadecimal, and a number past its type as the type's limit.
CLI::Validator Whole(int64_t least, int64_t most);
/// The same with the limits of T, for an option of type T.
template <class T>
CLI::Validator Whole(T least = std::numeric_limits<T>::min(), T most = std::numeric_limits<T>::max()) {
    return Whole(static_cast<int64_t>(least), static_cast<int64_t>(most));
}
/// A finite decimal number from `least` to `most`.
CLI::Validator Number(double least, double most);
/// A port of this machine to listen on: 1 to 65535, or 0 for any free one.
CLI::Validator ListeningPort();
/// The name of a file that can be opened for reading; a refusal names the file and the reason.
CLI::Validator ReadableFile();

/// The one line, without its end, that answers `error` from parsing `argv` into `command`: it names the
/// option, or the environment variable that stood for it, and what the option takes.
std::string ErrorLine(CLI::App& command, const CLI::ParseError& error, int argc, const char* const* argv);

}  // namespace Zorlo::CommandLine
