/*
 * Turns a parse error of the CLI11 library into one line of plain words, and builds the checks
 * whose texts that line reuses. Message picks a helper by the error's class; the helper searches
 * the command and its subcommands for the option or word concerned. The two halves depend on
 * shared wording: a check made by Takes refuses with "takes ...", which ForOption recognises and
 * puts straight after the option's name. The command must still hold the results of the failed
 * parse when ErrorLine is called.
 */
#include "framework/core/utils/CommandLine.h"

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "engine/base/Errors.h"

namespace Zorlo::CommandLine {

namespace {

/// A value shown in the line: at most this many bytes of it.
constexpr size_t kMostShownValue = 40;
constexpr int64_t kLastPort = 65535;
constexpr std::string_view kTryHelp = " (try --help)";
/// What a flag takes as a value, as "--mute=no" or an environment variable gives one.
constexpr const char* kSwitch = "a switch: 1 or 0, true or false, yes or no, on or off";

/// `value` for the line: short, and printable.
std::string Plain(std::string_view value) { return OneLine(value, kMostShownValue); }

std::string Shown(std::string_view value) { return "'" + Plain(value) + "'"; }

std::string Refusal(const std::string& what, std::string_view value) {
    return "takes " + what + ", not " + Shown(value);
}

/// Every option of `command` and of its subcommands, parsed or not.
std::vector<CLI::Option*> AllOptions(CLI::App& command) {
    std::vector<CLI::Option*> options = command.get_options();
    // With a filter the library lists the declared subcommands; without one, as in the functions
    // below, it lists only those that the parse met.
    for (CLI::App* subcommand : command.get_subcommands([](CLI::App*) { return true; })) {
        const std::vector<CLI::Option*> own = AllOptions(*subcommand);
        options.insert(options.end(), own.begin(), own.end());
    }
    return options;
}

/// The option whose name begins the library's message, as "--frames: ...", and the rest of the message.
std::pair<CLI::Option*, std::string> NamedIn(CLI::App& command, const std::string& message) {
    for (CLI::Option* option : AllOptions(command)) {
        // The ": " closes the name, so a message about "--frames" is not taken for one about
        // "--frame".
        const std::string prefix = option->get_name() + ": ";
        if (message.starts_with(prefix))
            return {option, message.substr(prefix.size())};
    }
    return {nullptr, message};
}

// Searches the raw words, because an option's results look the same whether the command line or
// the environment gave them. The program's name at index 0 is skipped.
bool IsOnCommandLine(const CLI::Option& option, int argc, const char* const* argv) {
    for (int index = 1; index < argc; ++index) {
        const std::string_view argument = argv[index];
        for (const std::string& name : option.get_lnames()) {
            const std::string given = "--" + name;
            // "--port" and "--port=80" match, "--ports" does not.
            if (argument == given || argument.starts_with(given + "="))
                return true;
        }
        for (const std::string& name : option.get_snames()) {
            // A prefix is enough here, since a short option may carry its value attached, as
            // "-n5".
            if (argument.starts_with("-" + name))
                return true;
        }
    }
    return false;
}

/// The option's name, or, where the environment gave its value, the variable's with the option's.
std::string Subject(const CLI::Option& option, int argc, const char* const* argv) {
    const std::string variable = option.get_envname();
    // The variable is blamed only if it is set and the option was not typed, because the command
    // line takes precedence over the environment.
    if (!variable.empty() && std::getenv(variable.c_str()) && !IsOnCommandLine(option, argc, argv))
        return variable + " (" + option.get_name() + ")";
    return option.get_name();
}

/// What the option takes: the text of its check, else the name of its value's kind.
std::string WhatItTakes(CLI::Option& option) {
    if (option.get_expected_max() == 0)
        return kSwitch;
    // An option without checks makes get_validator throw; the type name below is then the answer.
    try {
        const std::string what = option.get_validator(0)->get_name();
        if (!what.empty())
            return what;
    } catch (const CLI::OptionNotFound&) {
    }
    return option.get_type_name();
}

// "The port" becomes "the port", so that it can follow a colon. The second letter must be lower
// case, which leaves "URL" and "A file" as they are. The casts matter because the character
// functions are undefined for negative values.
std::string LowerFirst(std::string text) {
    if (text.size() > 1 && std::isupper(static_cast<unsigned char>(text[0])) &&
        std::islower(static_cast<unsigned char>(text[1])))
        text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
    return text;
}

// Lists the arguments given by place alone; one that also has a dashed name counts as an option
// and is left out.
std::string Positionals(CLI::App& command) {
    std::string names;
    for (const CLI::Option* option : command.get_options([](const CLI::Option* each) {
             return each->get_positional() && each->nonpositional() == false;
         }))
        names += (names.empty() ? "" : " ") + option->get_name();
    return names;
}

/// The first word that no option, argument or command took, or empty. The "--" that ends the options is
/// no such word.
std::string FirstLeftOver(const CLI::App& command) {
    // The argument true includes the words left over in subcommands.
    for (const std::string& word : command.remaining(true)) {
        if (word != "--")
            return word;
    }
    return {};
}

std::string ForLeftOver(CLI::App& command, const std::string& word) {
    // A lone "-" is treated as a plain word, not as an option.
    if (word.starts_with("-") && word.size() > 1)
        return Shown(word) + " is not an option";
    std::string commands;
    for (const CLI::App* subcommand : command.get_subcommands([](CLI::App*) { return true; }))
        commands += (commands.empty() ? "" : ", ") + subcommand->get_name();
    // If no subcommand was parsed, the word stood where a command belongs. Otherwise the command
    // was understood and the word is one argument too many.
    if (!commands.empty() && command.get_subcommands().empty())
        return Shown(word) + " is not a command; the commands are " + commands;
    // The arguments are those of the command given last, as "zorlo-script export".
    std::string name = command.get_name();
    CLI::App* given = &command;
    while (!given->get_subcommands().empty()) {
        given = given->get_subcommands().front();
        name += " " + given->get_name();
    }
    const std::string positionals = Positionals(*given);
    return Shown(word) + " was not expected: " + name + " takes " +
           (positionals.empty() ? "only options" : positionals + " and options");
}

// Finds the option by comparing the library's whole message with "<name> is required". An option
// "--port" described as "The port to use" gives "--port is missing: the port to use". If no option
// matches and no subcommand was parsed, the command itself is what is missing.
std::string ForMissing(CLI::App& command, const std::string& message) {
    for (CLI::Option* option : AllOptions(command)) {
        if (message == option->get_name() + " is required")
            return option->get_name() + " is missing: " + LowerFirst(option->get_description());
    }
    std::string commands;
    for (const CLI::App* subcommand : command.get_subcommands([](CLI::App*) { return true; }))
        commands += (commands.empty() ? "" : ", ") + subcommand->get_name();
    if (!commands.empty() && command.get_subcommands().empty())
        return "a command is missing; the commands are " + commands;
    return message;
}

std::string ForOption(CLI::App& command, const CLI::ParseError& error, int argc, const char* const* argv) {
    const auto [option, rest] = NamedIn(command, error.what());
    if (!option)
        return error.what();
    const std::string subject = Subject(*option, argc, argv);
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&error)) {
        // The library reports too many and too few values with the same class, and the stored
        // results tell them apart: "--port 1 --port 2" leaves two.
        if (option->results().size() > 1)
            return subject + " is given more than once, and takes one value";
        return subject + " takes " + WhatItTakes(*option) + ", but nothing follows it";
    }
    // A refusal from Takes continues the sentence after the name. Other texts, such as a file name
    // with its reason from ReadableFile, need the colon.
    if (rest.starts_with("takes "))
        return subject + " " + rest;
    return subject + ": " + rest;
}

/// The message of a conversion that failed after every check passed, as for a flag: it names the option in
/// "Could not convert: --mute = maybe".
std::string ForConversion(CLI::App& command, const CLI::ParseError& error, int argc,
                          const char* const* argv) {
    const std::string message = error.what();
    for (CLI::Option* option : AllOptions(command)) {
        // The name must be followed by a space or end the message, so "--mute" is not found in a
        // message about "--mute-all".
        if (message.find(" " + option->get_name() + " ") == std::string::npos &&
            !message.ends_with(" " + option->get_name()))
            continue;
        const std::vector<std::string>& results = option->results();
        return Subject(*option, argc, argv) + " " +
               Refusal(WhatItTakes(*option), results.empty() ? std::string() : results.back());
    }
    return message;
}

// The word left over is looked up before the class is examined, because it serves two kinds of
// error: an unexpected word, and a requirement that is missing. Kinds not handled here keep the
// library's own text.
std::string Message(CLI::App& command, const CLI::ParseError& error, int argc, const char* const* argv) {
    const std::string leftOver = FirstLeftOver(command);
    if (dynamic_cast<const CLI::ExtrasError*>(&error) && !leftOver.empty())
        return ForLeftOver(command, leftOver);
    if (dynamic_cast<const CLI::RequiredError*>(&error)) {
        // A word that nothing took is the likelier fault: "--bogus" before what is then missing.
        return leftOver.empty() ? ForMissing(command, error.what()) : ForLeftOver(command, leftOver);
    }
    if (dynamic_cast<const CLI::ConversionError*>(&error))
        return ForConversion(command, error, argc, argv);
    if (dynamic_cast<const CLI::ValidationError*>(&error) ||
        dynamic_cast<const CLI::ArgumentMismatch*>(&error))
        return ForOption(command, error, argc, argv);
    return error.what();
}

}  // namespace

// `what` is used twice: in the refusal, and as the validator's name, which WhatItTakes reads when
// no value was given. An empty result tells the library that the value passed.
CLI::Validator Takes(std::string what, std::function<bool(std::string& value)> accepts) {
    CLI::Validator check(
        [what, accepts = std::move(accepts)](std::string& value) {
            // Copied first, because `accepts` may rewrite the value and the refusal has to show
            // what was typed.
            const std::string given = value;
            return accepts(value) ? std::string() : Refusal(what, given);
        },
        "", what);
    return check;
}

std::optional<int64_t> ParseWhole(std::string_view text, int64_t least, int64_t most) {
    int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, fault] = std::from_chars(text.data(), end, value);
    // from_chars skips no spaces and takes no '+', so " 7" and "+7" give none; "7x" fails because
    // reading stops before the end, and a number too large for 64 bits sets `fault`. "007" gives
    // 7.
    if (text.empty() || fault != std::errc() || stop != end || value < least || value > most)
        return std::nullopt;
    return value;
}

std::optional<int32_t> ParsePort(std::string_view text) {
    // Port 0 is refused here, unlike in ListeningPort. The upper limit also makes the narrowing
    // cast exact.
    const std::optional<int64_t> port = ParseWhole(text, 1, kLastPort);
    return port ? std::optional(static_cast<int32_t>(*port)) : std::nullopt;
}

CLI::Validator Whole(int64_t least, int64_t most) {
    return Takes(fmt::format("a whole number from {} to {}", least, most), [least, most](std::string& value) {
        const std::optional<int64_t> number = ParseWhole(value, least, most);
        if (number)
            value = std::to_string(*number);
        return number.has_value();
    });
}

CLI::Validator Number(double least, double most) {
    return Takes(fmt::format("a number from {} to {}", least, most), [least, most](std::string& value) {
        double number = 0;
        const char* end = value.data() + value.size();
        const auto [stop, fault] = std::from_chars(value.data(), end, number);
        // from_chars also reads "nan" and "inf". Every comparison with a NaN is false, and
        // infinity lies beyond finite limits, so the range test refuses both. "1e3" passes as
        // 1000, and the text is left as typed.
        return !value.empty() && fault == std::errc() && stop == end && number >= least && number <= most;
    });
}

CLI::Validator ListeningPort() {
    return Takes("a port from 1 to 65535, or 0 for any free one", [](std::string& value) {
        const std::optional<int64_t> port = ParseWhole(value, 0, kLastPort);
        if (port)
            value = std::to_string(*port);
        return port.has_value();
    });
}

CLI::Validator ReadableFile() {
    return CLI::Validator(
        [](std::string& path) {
            // Opening the file is the test itself, so the reason shown is the system's own.
            std::FILE* file = std::fopen(path.c_str(), "rbe");
            if (!file)
                return Plain(path) + ": " + std::strerror(errno);
            std::error_code unknown;
            // Opening a folder for reading can succeed, so it is tested separately. With the error
            // code given, a failed query throws nothing and counts as no folder.
            const bool isFolder = std::filesystem::is_directory(path, unknown);
            std::fclose(file);
            return isFolder ? Plain(path) + ": " + std::strerror(EISDIR) : std::string();
        },
        "", "a file that can be read");
}

std::string ErrorLine(CLI::App& command, const CLI::ParseError& error, int argc, const char* const* argv) {
    const std::string start = command.get_name() + ": ";
    // A message of the library's own may quote a value whole.
    const std::string message = Message(command, error, argc, argv);
    // The hint is added after the cut, so a long message cannot push it out. For a command named
    // "tool", the start takes 6 characters and the hint 13, which leaves 140 of 159 for the
    // message.
    return start + OneLine(message, kMostLineLength - start.size() - kTryHelp.size()) + std::string(kTryHelp);
}

}  // namespace Zorlo::CommandLine
