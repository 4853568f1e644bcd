/// The client's command line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "framework/core/facades/GameConst.h"

namespace CLI {
class App;
}

namespace Zorlo {

struct ClientOptions {
    /// Parsing `command` then fills in these members.
    void AddTo(CLI::App& command);

    bool headless = false;
    bool realtime = false;
    std::optional<int64_t> frames;
    std::string home;
    std::string content;
    std::optional<int32_t> memoryMB;
    /// The servers' addresses and keys.
    GameConst settings;
};

}  // namespace Zorlo
