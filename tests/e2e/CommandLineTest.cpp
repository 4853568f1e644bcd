// Every program answers bad usage alike: exit 2 and one short line that names the option, or the
// environment variable that stood for it, and what the option takes.
#include <gmock/gmock.h>

#include <algorithm>

#include "engine/platform/Device.h"
#include "support/RunProgram.h"

namespace Zorlo::Testing {
namespace {

using testing::MatchesRegex;

// Counted without the newline: a line of 159 characters passes and one of 160 fails.
constexpr size_t kLongestLine = 159;

// One run and its whole answer. `environment` holds NAME=value entries for that run, and `line` is
// all that the program may write to its errors, without the closing newline.
struct BadUsage {
    std::string program;
    std::vector<std::string> arguments;
    std::vector<std::string> environment;
    std::string line;
};

// "duel" gives battles/duel.json under the device's data folder. The file is not checked here.
std::string SampleBattle(const std::string& name) {
    return Engine::DeviceFacts().dataFolder + "/battles/" + name + ".json";
}

// The texts are compared whole, so a change to an option's range or wording must be made here too.
// Where a value comes from the environment, the line names the variable first and the option in
// brackets, since the user typed only the former.
TEST(CommandLine, EveryProgramAnswersBadUsageWithOneLineThatNamesTheOptionAndWhatItTakes) {
    const TempFolder home;
    // Enough to end the client at once where it takes the command line.
    const std::vector<std::string> brief{"--headless", "--home", home.Path(), "--frames", "1"};
    // The list is taken by value, so each case gets its own copy. The brief options go behind the
    // case's own, which keeps an option next to its value, and the temporary home keeps the run
    // away from the user's files.
    const auto client = [&](std::vector<std::string> arguments) {
        arguments.insert(arguments.end(), brief.begin(), brief.end());
        return arguments;
    };
    // This file is never written, so opening it must fail with the system's own reason.
    const std::string missing = home / "none.pem";
    // The upper end is 2^63 - 1, which has 19 digits; the value of 20 nines below is therefore out
    // of range and must be refused, not clamped.
    const std::string count = "a whole number from 0 to 9223372036854775807";
    // A long value is shown by its first 18 and last 19 characters around three dots, 40 in all.
    // The answer then has 22 + 44 + 7 + 40 + 14 = 127 characters, where the full value would make
    // it 387.
    const std::string longValue(300, 'x');
    // Each case must fail on its command line alone: a.json need not exist, because the bad
    // --repeat or --seed is answered without a word about the file. A newline inside a value is
    // shown as \x0a, or the answer would break into two lines. The sample server's case gives 0
    // for its ports, which means any free one, so that the frame time is the only thing left to
    // refuse.
    const BadUsage cases[] = {
        {"zorlo", {"--frames", "abc"}, {}, "zorlo: --frames takes " + count + ", not 'abc' (try --help)"},
        {"zorlo", {"--frames", "-1"}, {}, "zorlo: --frames takes " + count + ", not '-1' (try --help)"},
        // Read as the largest number, this was no limit at all.
        {"zorlo",
         {"--headless", "--mute", "--home", home.Path(), "--battle", SampleBattle("duel"), "--frames",
          "99999999999999999999"},
         {},
         "zorlo: --frames takes " + count + ", not '99999999999999999999' (try --help)"},
        {"zorlo",
         {"--frames"},
         {},
         "zorlo: --frames takes " + count + ", but nothing follows it (try --help)"},
        {"zorlo",
         {"--frames", longValue},
         {},
         "zorlo: --frames takes " + count + ", not '" + std::string(18, 'x') + "..." + std::string(19, 'x') +
             "' (try --help)"},
        {"zorlo",
         {"--frames", "1\n2"},
         {},
         "zorlo: --frames takes " + count + ", not '1\\x0a2' (try --help)"},
        {"zorlo",
         {"--memory", "-1"},
         {},
         "zorlo: --memory takes a whole number from 1 to 2147483647, not '-1' (try --help)"},
        {"zorlo",
         {"--replay-speed", "-1"},
         {},
         "zorlo: --replay-speed takes a number from 0.0625 to 64, not '-1' (try --help)"},
        {"zorlo",
         {},
         {"ZORLO_LOGIN=127.0.0.1:0"},
         "zorlo: ZORLO_LOGIN (--login) takes HOST:PORT, a numeric address and a port from 1 to 65535, not "
         "'127.0.0.1:0' (try --help)"},
        {"zorlo",
         client({"--sdk-server-host", "127.0.0.1:99999"}),
         {},
         "zorlo: --sdk-server-host takes HOST:PORT, with a port from 1 to 65535, not '127.0.0.1:99999' (try "
         "--help)"},
        // The login connection takes no host name.
        {"zorlo",
         client({"--test-login-host", "localhost"}),
         {},
         "zorlo: --test-login-host takes a numeric address, not 'localhost' (try --help)"},
        {"zorlo",
         client({"--web-ca-file", missing}),
         {},
         "zorlo: --web-ca-file: " + missing + ": No such file or directory (try --help)"},
        {"zorlo",
         client({}),
         {"ZORLO_MUTE=maybe"},
         "zorlo: ZORLO_MUTE (--mute) takes a switch: 1 or 0, true or false, yes or no, on or off, not "
         "'maybe' "
         "(try --help)"},
        {"zorlo-battle",
         {"--repeat", "-3", "a.json"},
         {},
         "zorlo-battle: --repeat takes a whole number from 1 to 2147483647, not '-3' (try --help)"},
        {"zorlo-battle",
         {"--seed", "2147483648", "a.json"},
         {},
         "zorlo-battle: --seed takes a whole number from -2147483648 to 2147483647, not '2147483648' (try "
         "--help)"},
        {"zorlo-battle",
         {},
         {},
         "zorlo-battle: START.json is missing: start records, run in this order (try --help)"},
        {"zorlo-pack", {"--bogus"}, {}, "zorlo-pack: '--bogus' is not an option (try --help)"},
        {"zorlo-pack",
         {"a", "b", "c"},
         {},
         "zorlo-pack: 'c' was not expected: zorlo-pack takes SOURCES OUT and options (try --help)"},
        {"zorlo-script", {"--bogus"}, {}, "zorlo-script: '--bogus' is not an option (try --help)"},
        {"zorlo-script",
         {"exprt", "out"},
         {},
         "zorlo-script: 'exprt' is not a command; the commands are export (try --help)"},
        {"zorlo-script", {}, {}, "zorlo-script: a command is missing; the commands are export (try --help)"},
        {"zorlo-script",
         {"export", "out", "extra"},
         {},
         "zorlo-script: 'extra' was not expected: zorlo-script export takes OUT and options (try --help)"},
        {"zorlo-sample-server",
         {"--game-port", "65536"},
         {},
         "zorlo-sample-server: --game-port takes a port from 1 to 65535, or 0 for any free one, not '65536' "
         "(try "
         "--help)"},
        {"zorlo-sample-server",
         {"--login-port", "0", "--game-port", "0", "--http-port", "0", "--relay-port", "0"},
         {"ZORLO_FRAME_MS=0"},
         "zorlo-sample-server: ZORLO_FRAME_MS (--frame-ms) takes a whole number from 1 to 60000, not '0' "
         "(try "
         "--help)"},
    };
    for (const BadUsage& test : cases) {
        const ProgramResult result = RunProgram(test.program, test.arguments, test.environment);
        // Names the failing case in each message, since all the cases share one loop.
        const std::string arguments = test.program + " " + testing::PrintToString(test.arguments);
        EXPECT_EQ(result.exitCode, 2) << arguments;
        EXPECT_EQ(result.output, "") << arguments;
        // Equality also rules out any further line, such as a log entry or a usage text after the
        // answer.
        EXPECT_EQ(result.errors, test.line + "\n") << arguments;
        // This measures the expected text, which stands for the program's own only because the
        // check above holds them equal. Paths of the temporary folder count towards the length as
        // well.
        EXPECT_LE(test.line.size(), kLongestLine) << arguments;
    }
}

TEST(CommandLine, ACountIsReadInDecimal) {
    // The command-line library alone reads 010 as octal, eight.
    const ProgramResult result = RunProgram("zorlo-battle", {"--repeat", "010", SampleBattle("duel")});
    EXPECT_EQ(result.exitCode, 0) << result.errors;
    // Each repeat prints one line, so ten newlines show that 010 was read as ten; read as octal it
    // would give eight.
    EXPECT_EQ(std::ranges::count(result.output, '\n'), 10);
}

// An ordinary file stands where the export needs a folder, so nothing can be made below it. The
// command line itself is well formed, which makes this exit 1 and not 2.
TEST(CommandLine, AFolderThatCannotBeMadeIsNamedFirst) {
    const TempFolder folder;
    const std::string file = folder.Write("file", "");
    const ProgramResult result = RunProgram("zorlo-script", {"export", file});
    EXPECT_EQ(result.exitCode, 1);
    // Other output may come first, but the last line must name a path below the file together with
    // the system's reason.
    EXPECT_THAT(result.errors, MatchesRegex("(.*\n)?zorlo-script: " + file + "/[^\n]*: Not a directory\n"));
}

}  // namespace
}  // namespace Zorlo::Testing
