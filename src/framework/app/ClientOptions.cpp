/*
 * Declares the client's command line with CLI11 and binds each option to a field of ClientOptions,
 * so that parsing fills the structure directly. Compound texts such as HOST:PORT and FRAME:MS are
 * parsed twice by the same function: a validator first turns bad text into a usage error, then a
 * callback parses again and stores the parts, relying on that check. Options with an environment
 * name take their value from there when the command line leaves them out. The parser keeps
 * references into the structure, which must therefore stay in place until parsing ends.
 */
#include "framework/app/ClientOptions.h"

#include <CLI/CLI.hpp>
#include <asio/ip/address.hpp>

#include <algorithm>
#include <cctype>
#include <functional>
#include <limits>
#include <optional>
#include <tuple>
#include <utility>

#include "battle/flow/agency/LVideoAgency.h"
#include "framework/core/utils/CommandLine.h"

namespace Zorlo {

namespace {

constexpr const char* kServers = "Servers";

/// The connections take a host only as numeric IPv4 or IPv6 text: a name would leave the first connect
/// unanswered for good.
bool IsNumericHost(const std::string& host) {
    std::error_code notNumeric;
    (void)asio::ip::make_address(host, notNumeric);
    return !notNumeric;
}

/// HOST:PORT split at its last colon, with a numeric host and a port from 1 to 65535.
std::optional<std::pair<std::string, int32_t>> ParseAddress(const std::string& address) {
    // The last colon is used because IPv6 text has colons of its own: "::1:7000" splits into "::1"
    // and 7000. A bare "::1" splits into ":" and 1 and is refused, as ":" is no address. IPv6 goes
    // without brackets here, unlike in WebHost.
    const size_t colon = address.rfind(':');
    if (colon == std::string::npos || colon == 0)
        return std::nullopt;
    const std::optional<int32_t> port = CommandLine::ParsePort(std::string_view(address).substr(colon + 1));
    std::string host = address.substr(0, colon);
    if (!port || !IsNumericHost(host))
        return std::nullopt;
    return std::pair(std::move(host), *port);
}

CLI::Validator Address() {
    // Runs the full parse and keeps only whether it worked, so whatever passes here can be
    // unpacked by AddressInto.
    return CommandLine::Takes("HOST:PORT, a numeric address and a port from 1 to 65535",
                              [](const std::string& address) { return ParseAddress(address).has_value(); });
}

/// Reads HOST:PORT into the two, once `Address` has passed it.
std::function<void(const std::string&)> AddressInto(std::string& host, int32_t& port) {
    // value() throws on text that does not parse, so this must be paired with the Address
    // validator. Both targets are captured by reference and written only when the option is
    // parsed.
    return
        [&host, &port](const std::string& address) { std::tie(host, port) = ParseAddress(address).value(); };
}

/// A web service's HOST:PORT, or its HOST alone unless `portRequired`. Only the port is checked: the host may
/// be a name.
CLI::Validator WebHost(bool portRequired) {
    const std::string what = portRequired ? "HOST:PORT, with a port from 1 to 65535"
                                          : "HOST or HOST:PORT, with a port from 1 to 65535";
    return CommandLine::Takes(what, [portRequired](const std::string& address) {
        // A bracketed IPv6 address holds colons of its own.
        const size_t hostEnd = address.starts_with("[") ? address.find(']') : 0;
        // The search starts at the closing bracket when there is one. In "[::1]:80" the bracket is
        // at 4 and the colon found is at 5; in "web:80" the search starts at 0 and finds 3.
        const size_t colon = address.find(':', hostEnd == std::string::npos ? 0 : hostEnd);
        // Refuses an empty text, a bracket that is never closed, and a leading colon, which would
        // mean an empty host.
        if (address.empty() || hostEnd == std::string::npos || colon == 0)
            return false;
        // A host alone, such as "web" or "[::1]", is good only where the port may be left out.
        if (colon == std::string::npos)
            return !portRequired;
        return CommandLine::ParsePort(std::string_view(address).substr(colon + 1)).has_value();
    });
}

void AddServer(CLI::App& command, const std::string& name, std::string& host, int32_t& port) {
    // One name yields both spellings: "login" gives the option --login and the variable
    // ZORLO_LOGIN.
    std::string variable = "ZORLO_" + name;
    std::ranges::transform(variable, variable.begin(),
                           [](unsigned char letter) { return std::toupper(letter); });
    command.add_option_function<std::string>("--" + name, AddressInto(host, port), "The " + name + " server")
        ->transform(Address())
        ->type_name("HOST:PORT")
        ->envname(variable)
        ->group(kServers);
}

void AddServers(CLI::App& command, GameConst& settings) {
    AddServer(command, "login", settings.LOGIN_SERVER_IP, settings.LOGIN_SERVER_PORT);
    AddServer(command, "game", settings.GAME_SERVER_IP, settings.GAME_SERVER_PORT);
    AddServer(command, "chat", settings.CHAT_SERVER_IP, settings.CHAT_SERVER_PORT);

    // Returns the option so that a check can be chained to it; where none is chained, the text is
    // stored as given.
    const auto add = [&](const char* option, const char* variable, std::string& value, const char* help) {
        return command.add_option(option, value, help)->envname(variable)->group(kServers);
    };
    // It takes the login server's place, whose connection takes no host name.
    add("--test-login-host", "ZORLO_TEST_LOGIN_HOST", settings.testLoginHost,
        "The login server of automated tests")
        ->transform(CommandLine::Takes("a numeric address", IsNumericHost));
    add("--web-host", "ZORLO_WEB_HOST", settings.DOMAIN, "The game's web service");
    add("--report-host", "ZORLO_REPORT_HOST", settings.reportHost, "The report service");
    add("--web-ca-file", "ZORLO_WEB_CA_FILE", settings.webCertificateFile,
        "The certificate authorities of the web services, as PEM (default: the system's)")
        ->transform(CommandLine::ReadableFile());
    add("--login-verify-host", "ZORLO_LOGIN_VERIFY_HOST", settings.loginVerifyHost,
        "The login-verification service of the platform's player identity, as HOST[:PORT]")
        ->transform(WebHost(false));
    add("--sdk-server-host", "ZORLO_SDK_SERVER_HOST", settings.sdkServerHost,
        "The SDK server that takes forwarded signed texts, as HOST:PORT")
        ->transform(WebHost(true));
    add("--ftp-host", "ZORLO_FTP_HOST", settings.ftpHost, "Where logs are uploaded");
    add("--ftp-password", "ZORLO_FTP_PASSWORD", settings.FTP_PWD, "The password of that upload");
}

/// A language's name is part of a file name and of a folder's, so it holds only letters, digits and
/// underscores, with an underscore after its first part.
bool IsLanguageName(const std::string& name) {
    const bool isPlain = !name.empty() && std::ranges::all_of(name, [](unsigned char letter) {
        return std::isalnum(letter) || letter == '_';
    });
    // "en_database" passes; "en" has no underscore and "_database" has nothing before it, so both
    // fail. Dots and slashes are refused above, which keeps the name from changing the folder it
    // becomes part of.
    const size_t underscore = name.find('_');
    return isPlain && underscore != 0 && underscore != std::string::npos;
}

/// FRAME:MS: a battle frame from 1, and milliseconds from 0.
std::optional<std::pair<int32_t, int32_t>> ParsePause(const std::string& text) {
    const size_t colon = text.find(':');
    if (colon == std::string::npos)
        return std::nullopt;
    const std::string_view whole(text);
    // "100:2000" gives frame 100 and 2000 ms; "1:0" is accepted and "0:500" is not, since frames
    // count from 1. Both upper bounds are the int32_t maximum, so the casts at the end lose
    // nothing.
    const std::optional<int64_t> frame =
        CommandLine::ParseWhole(whole.substr(0, colon), 1, std::numeric_limits<int32_t>::max());
    const std::optional<int64_t> ms =
        CommandLine::ParseWhole(whole.substr(colon + 1), 0, std::numeric_limits<int32_t>::max());
    if (!frame || !ms)
        return std::nullopt;
    return std::pair(static_cast<int32_t>(*frame), static_cast<int32_t>(*ms));
}

constexpr const char* kBattle = "Battle";

void AddBattle(CLI::App& command, ServerBuild::BattleCommandOptions& battle) {
    // Each --battle takes a single file, because extra arguments are off: two battles need the
    // option twice, and a second name after one --battle is not added to the list. The options
    // below hang on this one through needs, so they are refused without it.
    CLI::Option* startFile =
        command
            .add_option("--battle", battle.startFiles,
                        "Show this battle's start record, print its line and quit; given again, the battles "
                        "follow one another")
            ->type_name("START.json")
            ->allow_extra_args(false)
            ->group(kBattle);
    command
        .add_flag("--digests", battle.takeDigests, "With --battle: take its digest every 30 battle frames")
        ->needs(startFile)
        ->group(kBattle);
    // The limits come from LVideoAgency's own constants, so a change there moves the option's
    // range too.
    command.add_option("--replay-speed", battle.replaySpeed, "With --battle: the replay's speed factor")
        ->transform(CommandLine::Number(static_cast<double>(LVideoAgency::kMinVideoSpeed),
                                        static_cast<double>(LVideoAgency::kMaxVideoSpeed)))
        ->needs(startFile)
        ->type_name("X")
        ->group(kBattle);
    // CLI11 keeps a copy of this lambda, so the local may go when the function returns. The
    // captured reference leads to the caller's object, which has to outlive the parse.
    const auto pauseAt = [&battle](const std::string& text) {
        std::tie(battle.pauseFrame, battle.pauseMS) = ParsePause(text).value();
    };
    command
        .add_option_function<std::string>("--pause-at", pauseAt,
                                          "With --battle: pause it after this battle frame for MS ms")
        ->transform(CommandLine::Takes("FRAME:MS, a battle frame from 1 and milliseconds from 0",
                                       [](const std::string& text) { return ParsePause(text).has_value(); }))
        ->needs(startFile)
        ->type_name("FRAME:MS")
        ->group(kBattle);
    // Takes a numeric host only, through the same validator as the game's servers.
    CLI::Option* relay =
        command
            .add_option_function<std::string>(
                "--relay", AddressInto(battle.relayHost, battle.relayPort),
                "With --battle: fight each battle against a peer through the battle relay there")
            ->transform(Address())
            ->needs(startFile)
            ->type_name("HOST:PORT")
            ->group(kBattle);
    const auto side = [&battle](const std::string& name) {
        // Every name but "A" would mean the B side, so this leans on the check below, which lets
        // only "A" and "B" through; a lowercase "a" is a usage error.
        battle.side = name == "A" ? LBattleSide::ASide : LBattleSide::BSide;
    };
    // Needs --relay, which in turn needs --battle, so a side is accepted only with both.
    command
        .add_option_function<std::string>("--side", side,
                                          "With --relay: the side that this client plays (default A)")
        ->transform(
            CommandLine::Takes("A or B", [](const std::string& name) { return name == "A" || name == "B"; }))
        ->needs(relay)
        ->type_name("A|B")
        ->group(kBattle);
}

}  // namespace

void ClientOptions::AddTo(CLI::App& command) {
    command.add_flag("--headless", headless,
                     "Draw offscreen, and step the clock 1/60 s a frame without sleeping");
    CLI::Option* realClock =
        command.add_flag("--realtime", realtime, "Keep the real clock even when headless");
    // Refused together with --realtime, because the rate only sets the step of the stepped clock.
    // Without --headless the value is accepted but not read by SetUpEngine.
    command
        .add_option("--frame-rate", frameRate, "Headless: frames a second of the stepped clock (default 60)")
        ->transform(CommandLine::Whole<int32_t>(1, 1000))
        ->excludes(realClock)
        ->type_name("N");
    // 0 is allowed: the client boots, steps no frame and goes straight to its closing report.
    command.add_option("--frames", frames, "Quit after this many frames")
        ->transform(CommandLine::Whole<int64_t>(0))
        ->type_name("N");
    // Left empty, the folder is chosen by DefaultHome, which falls back to .local/share/zorlo
    // under HOME when XDG_DATA_HOME is unset or empty.
    command.add_option("--home", home, "The writable folder (default: $XDG_DATA_HOME/zorlo)")
        ->type_name("DIR");
    // Left empty, the device's own packaged folder stays in use; either way SetUpEngine requires
    // the folder to exist.
    command.add_option("--content", content, "The packaged files (default: the packed sample)")
        ->type_name("DIR");
    command.add_option("--memory", memoryMB, "The device's memory (default: this machine's)")
        ->transform(CommandLine::Whole<int32_t>(1))
        ->type_name("MB");
    command.add_flag("--low-memory", lowMemory, "Act as a device that is short of memory")
        ->envname("ZORLO_LOW_MEMORY");
    command.add_flag("--mute", mute, "Play no sound")->envname("ZORLO_MUTE");
    command
        .add_option("--language", language,
                    "The language's file to read, such as cn_database or en_database (default: the "
                    "player's choice, or the system's language)")
        ->transform(CommandLine::Takes("a language's name, such as en_database", IsLanguageName))
        ->envname("ZORLO_LANGUAGE")
        ->type_name("NAME");
    command.add_option("--screenshot", screenshot, "Save the last frame there as PNG at the end")
        ->envname("ZORLO_SCREENSHOT")
        ->type_name("FILE");
    command.add_flag("--map", map, "Go to the world map without a login");
    command
        .add_option("--describe-shown", describeShown,
                    "For developers: keep a JSON description of the shown windows, their texts and buttons, "
                    "the start-up state and the battle there, replaced whenever it changes")
        ->envname("ZORLO_DESCRIBE_SHOWN")
        ->type_name("FILE");
    // Both calls bind to members of this object. SetUpEngine later copies the settings whole into
    // the process-wide ones, so parsing must be finished before a RunningClient is built.
    AddBattle(command, battle);
    AddServers(command, settings);
}

}  // namespace Zorlo
