/*
 * Runs the reporter against a UDP collector on the local machine and checks which lines arrive,
 * and when. The collector hands over what has come in since it was last asked, so each Take covers
 * just the frames stepped in between. Timing is counted in frames, sixty to the second.
 */
#include "assets/ABPath.h"
#include "engine/platform/Settings.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "framework/devtools/GamePref.h"
#include "net/debug/UdpCollector.h"
#include "support/Fixtures.h"

namespace Zorlo::DevTools {
namespace {

class GamePrefTest : public Testing::FrameworkTest {
protected:
    /// A reporter on an object that becomes active once it is configured, as a scene's would.
    GamePref& Reporter(bool isRuning) {
        Engine::SceneObject& object = Engine::SceneObject::Create("pref");
        // The object stays inactive while the fields are filled in, because the reporter reads
        // them once it wakes.
        object.SetActive(false);
        GamePref& pref = object.AddComponent<GamePref>();
        pref.Ip = "127.0.0.1";
        pref.Port = m_collector.Port();
        pref.IsRuning = isRuning;
        object.SetActive(true);
        return pref;
    }

    Testing::UdpCollector m_collector;
};

TEST_F(GamePrefTest, TheDeviceIsToldOnceAndTheCountersEveryThreeSeconds) {
    const GamePref& pref = Reporter(true);
    StepFrames(3);  // The first fixed step falls in the second frame.
    std::vector<std::string> lines = m_collector.Take();
    // The device line comes first, and the first counters follow without waiting for three seconds
    // to pass.
    ASSERT_EQ(lines.size(), 2U);
    const std::vector<std::string> device = Testing::FieldsOf(lines[0]);
    EXPECT_EQ(device.size(), 38U);
    EXPECT_EQ(device[0], "Device");
    EXPECT_EQ(device[1], std::to_string(pref.RunId));
    EXPECT_EQ(device[2], "GamePref");
    EXPECT_EQ(device[4], ABPath::instance().deviceID());
    const std::vector<std::string> counters = Testing::FieldsOf(lines[1]);
    ASSERT_EQ(counters.size(), 42U) << lines[1];
    EXPECT_EQ(counters[0], "Total");
    EXPECT_EQ(counters[1], "999999");
    // Both lines carry the run's id, but at different places: field 1 for the device, field 2
    // here.
    EXPECT_EQ(counters[2], std::to_string(pref.RunId));
    EXPECT_EQ(counters[3], "Default");

    // With the 3 frames above this makes 179, just short of the 180 that three seconds take. The
    // next 6 lead to 185, past the second report but far from a third.
    StepFrames(60 * 3 - 4);
    EXPECT_TRUE(m_collector.Take().empty());
    StepFrames(6);
    lines = m_collector.Take();
    ASSERT_EQ(lines.size(), 1U);
    // A second of fixed steps holds sixty frames, give or take the one that straddles its end.
    EXPECT_THAT(Testing::FieldsOf(lines[0])[6], testing::AnyOf("59", "60"));
    EXPECT_TRUE(Engine::Settings().runInBackground);
}

TEST_F(GamePrefTest, CountersWaitUntilSendingIsOn) {
    GamePref& pref = Reporter(false);
    StepFrames(200);
    // 200 frames are more than three seconds, yet only the device line was sent, which does not
    // depend on IsRuning.
    EXPECT_EQ(m_collector.Take().size(), 1U);
    pref.IsRuning = true;
    StepFrames(2);
    // Once switched on, the counters go out within two frames instead of after another three
    // seconds.
    EXPECT_EQ(m_collector.Take().size(), 1U);
}

TEST_F(GamePrefTest, WithoutTheSharedFontTheRateIsToldOnceToBeMissingAndNotShown) {
    Reporter(false);
    StepFrames(3);
    // Three frames have run, so a message repeated in each frame would be found more than once.
    EXPECT_THAT(m_log.TakeOthers(), testing::Contains(testing::HasSubstr("no font")).Times(1));
    EXPECT_TRUE(Engine::Canvas::InDrawingOrder().empty());
}

}  // namespace
}  // namespace Zorlo::DevTools
