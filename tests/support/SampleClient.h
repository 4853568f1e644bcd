/// The whole client as the program runs it, in the test's own process: the real network, presentation and
/// world map on a screen of 1334 by 750, and the sample's hot-update layer in the interpreter.
#pragma once

#include <any>
#include <functional>
#include <string>
#include <string_view>

#include "support/ClientFixture.h"
#include "support/RunProgram.h"

namespace Zorlo::Testing {

class SampleClientTest : public ClientTest {
protected:
    SampleClientTest();
    ~SampleClientTest() override;

    /// A value of the hot-update layer: `expression` evaluated in a function that the test adds to the
    /// module, such as "ZHotfix.HotMapMgr".
    static std::any LuaValue(std::string_view module, const std::string& expression);
};

/// The same client, and the sample server that it logs in to, started on free ports.
class ServedClientTest : public SampleClientTest {
protected:
    ServedClientTest();

    /// A real millisecond between two frames lets the sockets' threads work.
    static bool StepFramesUntil(const std::function<bool()>& done, int frames = 20000);
    /// Boots, taps the login window's Start, and waits for the map's window over the built map.
    static void LogInToMap();
    /// The map's window, once the loading window has closed over the built map.
    static bool IsMapShown();

    RunningProgram m_server{
        "zorlo-sample-server",
        {"--login-port", "0", "--game-port", "0", "--http-port", "0", "--relay-port", "0"}};
};

}  // namespace Zorlo::Testing
