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

/// The same client, and the sample server that it logs in to, started on free ports; the server's resource
/// folder is the test's, empty until the test offers a release there.
class ServedClientTest : public SampleClientTest {
protected:
    ServedClientTest();

    /// A real millisecond between two frames lets the sockets' threads work.
    static bool StepFramesUntil(const std::function<bool()>& done, int frames = 20000);
    /// Boots, taps the login window's Start, and waits for the map's window over the built map.
    static void LogInToMap();
    /// The same from a boot or a logout: waits for the login window, taps its Start, and waits for the map.
    static void LogInThroughTheWindow();
    /// The map's window, once the loading window has closed over the built map.
    static bool IsMapShown();
    /// Packs a newer release into `m_release`, whose hot-update layer differs from the sample's in one line
    /// (it sets `Portal.release` to "newer"), offers it on the server's resource folder, points the
    /// installation at that folder, and boots with the updater.
    void BootOfferingANewerLayer();

    /// Where the server's resource folder, `m_resources`/res, hands out its files.
    std::string ResourceUrl() const { return "http://127.0.0.1:" + std::to_string(m_httpPort) + "/res"; }

    TempFolder m_resources;
    /// Where `BootOfferingANewerLayer` packs the release: its files are in `m_release`/out.
    TempFolder m_release;
    RunningProgram m_server{"zorlo-sample-server",
                            {"--login-port", "0", "--game-port", "0", "--http-port", "0", "--relay-port", "0",
                             "--resources", m_resources.Path()}};
    int m_httpPort = 0;
};

}  // namespace Zorlo::Testing
