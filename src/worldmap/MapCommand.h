/// What the command line asks of the world map: to go there at start-up, without a login.
#pragma once

namespace Zorlo {

struct MapCommand {
    /// The one of the process; every test starts with the default.
    static MapCommand& Current();

    bool startsOnMap = false;
};

}  // namespace Zorlo
