/// The client's command line.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "battle/flow/server/BattleCommand.h"
#include "framework/core/facades/GameConst.h"

namespace CLI {
class App;
}

namespace Zorlo {

struct ClientOptions {
    /// Parsing `command` then fills in these members.
    void AddTo(CLI::App& command);

    /// Draw offscreen, and step the clock.
    bool headless = false;
    bool realtime = false;
    std::optional<int64_t> frames;
    /// Headless, the stepped clock's frames a second.
    std::optional<int32_t> frameRate;
    std::string home;
    std::string content;
    std::optional<int32_t> memoryMB;
    /// Act as a device short of memory, whatever this one has.
    bool lowMemory = false;
    /// Play no sound.
    bool mute = false;
    /// The language whose file the client reads, such as "cn_database", in place of the player's choice
    /// and the system's language; empty for those.
    std::string language;
    /// Where the last drawn frame goes as a PNG file at the end; empty for nowhere.
    std::string screenshot;
    /// Go to the world map in place of the login.
    bool map = false;
    /// A battle's start file to show in place of the login, and how.
    ServerBuild::BattleCommandOptions battle;
    /// The servers' addresses and keys.
    GameConst settings;
    /// Where a developer's description of what the screen shows goes, replaced whenever it changes; empty
    /// for nowhere.
    std::string describeShown;
    /// Runs after each frame has been shown. The program sets it, not the command line.
    std::function<void()> afterEachFrame;
};

}  // namespace Zorlo
