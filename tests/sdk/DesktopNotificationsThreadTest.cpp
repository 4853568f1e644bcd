#include <gmock/gmock.h>

#include <thread>

#include "engine/platform/Clock.h"
#include "sdk/DesktopNotifications.h"
#include "support/Fixtures.h"

namespace Zorlo {
namespace {

using namespace testing;
using namespace std::chrono_literals;

class DesktopNotificationsThreadTest : public Testing::FrameworkTest {};

TEST_F(DesktopNotificationsThreadTest, AWatchingServiceShowsWithoutBeingAsked) {
    DesktopNotifications service({.watch = true, .pollEvery = 5ms});
    service.SendNotification({.title = "camp", .message = "ready"}, 10s);
    Clock().Advance(10s);

    // Its line, logged on its own thread, reaches the log at a frame's hand-off.
    bool shown = false;
    for (int tries = 0; tries < 400 && !shown; ++tries) {
        std::this_thread::sleep_for(5ms);
        StepFrames();
        for (const std::string& line : m_log.TakeOthers())
            shown = shown || line.find("notification 1 shown: camp: ready") != std::string::npos;
    }
    EXPECT_TRUE(shown);
}

}  // namespace
}  // namespace Zorlo
