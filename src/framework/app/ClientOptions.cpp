#include "framework/app/ClientOptions.h"

#include <CLI/CLI.hpp>
#include <asio/ip/address.hpp>

#include <algorithm>
#include <cctype>
#include <functional>

#include "battle/flow/agency/LVideoAgency.h"

namespace Zorlo {

namespace {

constexpr const char* kServers = "Servers";

/// Reads HOST:PORT into the two. The connections take a host only as numeric IPv4 or IPv6 text: a name would
/// leave the first connect unanswered for good.
std::function<void(const std::string&)> AddressInto(std::string& host, int32_t& port) {
    return [&host, &port](const std::string& address) {
        const size_t colon = address.rfind(':');
        const bool hasBothParts = colon != std::string::npos && colon > 0;
        if (!hasBothParts || !CLI::detail::lexical_cast(address.substr(colon + 1), port) || port < 1 ||
            port > 65535)
            throw CLI::ValidationError("'" + address + "' is not HOST:PORT");
        std::error_code notNumeric;
        (void)asio::ip::make_address(address.substr(0, colon), notNumeric);
        if (notNumeric)
            throw CLI::ValidationError("'" + address + "' does not give its host as a numeric address");
        host = address.substr(0, colon);
    };
}

void AddServer(CLI::App& command, const std::string& name, std::string& host, int32_t& port) {
    std::string variable = "ZORLO_" + name;
    std::ranges::transform(variable, variable.begin(),
                           [](unsigned char letter) { return std::toupper(letter); });
    command.add_option_function<std::string>("--" + name, AddressInto(host, port), "The " + name + " server")
        ->type_name("HOST:PORT")
        ->envname(variable)
        ->group(kServers);
}

void AddServers(CLI::App& command, GameConst& settings) {
    AddServer(command, "login", settings.LOGIN_SERVER_IP, settings.LOGIN_SERVER_PORT);
    AddServer(command, "game", settings.GAME_SERVER_IP, settings.GAME_SERVER_PORT);
    AddServer(command, "chat", settings.CHAT_SERVER_IP, settings.CHAT_SERVER_PORT);

    const auto add = [&](const char* option, const char* variable, std::string& value, const char* help) {
        command.add_option(option, value, help)->envname(variable)->group(kServers);
    };
    add("--test-login-host", "ZORLO_TEST_LOGIN_HOST", settings.testLoginHost,
        "The login server of automated tests");
    add("--web-host", "ZORLO_WEB_HOST", settings.DOMAIN, "The game's web service");
    add("--report-host", "ZORLO_REPORT_HOST", settings.reportHost, "The report service");
    add("--web-ca-file", "ZORLO_WEB_CA_FILE", settings.webCertificateFile,
        "The certificate authorities of the web services, as PEM (default: the system's)");
    add("--login-verify-host", "ZORLO_LOGIN_VERIFY_HOST", settings.loginVerifyHost,
        "The login-verification service of the platform's player identity, as HOST[:PORT]");
    add("--pay-order-url", "ZORLO_PAY_ORDER_URL", settings.payOrderUrl,
        "The order server's pay-order address");
    add("--pay-app-key", "ZORLO_PAY_APP_KEY", settings.payAppKey,
        "The key that signs pay orders (no default)");
    add("--sdk-server-host", "ZORLO_SDK_SERVER_HOST", settings.sdkServerHost,
        "The SDK server that takes forwarded signed texts, as HOST:PORT");
    add("--ftp-host", "ZORLO_FTP_HOST", settings.ftpHost, "Where logs are uploaded");
    add("--ftp-password", "ZORLO_FTP_PASSWORD", settings.FTP_PWD, "The password of that upload");
}

/// A language's name is part of a file name and of a folder's, so it holds only letters, digits and
/// underscores, with an underscore after its first part.
std::string CheckLanguageName(const std::string& name) {
    const bool isPlain = !name.empty() && std::ranges::all_of(name, [](unsigned char letter) {
        return std::isalnum(letter) || letter == '_';
    });
    const size_t underscore = name.find('_');
    if (!isPlain || underscore == 0 || underscore == std::string::npos)
        return "'" + name + "' is not a language's name, such as en_database";
    return {};
}

constexpr const char* kBattle = "Battle";

void AddBattle(CLI::App& command, ServerBuild::BattleCommandOptions& battle) {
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
    command.add_option("--replay-speed", battle.replaySpeed, "With --battle: the replay's speed factor")
        ->check(CLI::Range(LVideoAgency::kMinVideoSpeed, LVideoAgency::kMaxVideoSpeed).description(""))
        ->needs(startFile)
        ->type_name("X")
        ->group(kBattle);
    const auto pauseAt = [&battle](const std::string& text) {
        const size_t colon = text.find(':');
        int32_t frame = 0;
        int32_t ms = 0;
        if (colon == std::string::npos || !CLI::detail::lexical_cast(text.substr(0, colon), frame) ||
            !CLI::detail::lexical_cast(text.substr(colon + 1), ms) || frame < 1 || ms < 0)
            throw CLI::ValidationError("'" + text + "' is not FRAME:MS");
        battle.pauseFrame = frame;
        battle.pauseMS = ms;
    };
    command
        .add_option_function<std::string>("--pause-at", pauseAt,
                                          "With --battle: pause it after this battle frame for MS ms")
        ->needs(startFile)
        ->type_name("FRAME:MS")
        ->group(kBattle);
    CLI::Option* relay =
        command
            .add_option_function<std::string>(
                "--relay", AddressInto(battle.relayHost, battle.relayPort),
                "With --battle: fight each battle against a peer through the battle relay there")
            ->needs(startFile)
            ->type_name("HOST:PORT")
            ->group(kBattle);
    const auto side = [&battle](const std::string& name) {
        if (name != "A" && name != "B")
            throw CLI::ValidationError("'" + name + "' is not A or B");
        battle.side = name == "A" ? LBattleSide::ASide : LBattleSide::BSide;
    };
    command
        .add_option_function<std::string>("--side", side,
                                          "With --relay: the side that this client plays (default A)")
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
    command
        .add_option("--frame-rate", frameRate, "Headless: frames a second of the stepped clock (default 60)")
        ->check(CLI::Range(1, 1000).description(""))
        ->excludes(realClock)
        ->type_name("N");
    command.add_option("--frames", frames, "Quit after this many frames")
        ->check(CLI::NonNegativeNumber.description(""))
        ->type_name("N");
    command.add_option("--home", home, "The writable folder (default: $XDG_DATA_HOME/zorlo)")
        ->type_name("DIR");
    command.add_option("--content", content, "The packaged files (default: the packed sample)")
        ->type_name("DIR");
    command.add_option("--memory", memoryMB, "The device's memory (default: this machine's)")
        ->check(CLI::PositiveNumber.description(""))
        ->type_name("MB");
    command.add_flag("--low-memory", lowMemory, "Act as a device that is short of memory")
        ->envname("ZORLO_LOW_MEMORY");
    command.add_flag("--mute", mute, "Play no sound")->envname("ZORLO_MUTE");
    command
        .add_option("--language", language,
                    "The language's file to read, such as cn_database or en_database (default: the "
                    "player's choice, or the system's language)")
        ->check(CLI::Validator(CheckLanguageName, ""))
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
    AddBattle(command, battle);
    AddServers(command, settings);
}

}  // namespace Zorlo
