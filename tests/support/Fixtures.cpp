/*
 * Prepares the simulated device first and then, for FrameworkTest, the framework on top of it, in
 * the order log, boot object, GameEngine ready. Frames advance only when a test steps the loop.
 */
#include "support/Fixtures.h"

#include "engine/Loop.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Device.h"
#include "engine/platform/Time.h"
#include "framework/core/facades/GameEngine.h"
#include "framework/core/facades/XInterface.h"
#include "framework/core/log/XLog.h"
#include "support/CoreStep.h"

namespace Zorlo::Testing {

EngineTest::EngineTest() {
    Engine::DeviceFacts& device = Engine::Device();
    device.systemMemoryMB = 4096;
    device.systemLanguage = "en-US";
    device.packagedFolder = m_packaged.Path();
    device.persistentDataFolder = m_persistent.Path();
}

void EngineTest::StepFrames(int count) {
    for (int i = 0; i < count; ++i)
        Engine::Loop::Step();
}

Engine::SteppedClock& EngineTest::Clock() {
    // The cast to a reference throws std::bad_cast if another kind of clock is installed.
    return dynamic_cast<Engine::SteppedClock&>(Engine::Time::GetClock());
}

FrameworkTest::FrameworkTest(Memory memory) {
    // Overrides the 4096 MB from the base constructor, and has to come before the framework starts
    // below, so that its start-up already finds the small device.
    if (memory == Memory::Low) {
        Engine::Device().systemMemoryMB = 1024;
        Engine::Device().memoryInfoFile.clear();
    }
    XLog::Init("test", kAllLogLevels, {Programmer::SYS, Programmer::XDK}, LogSetting::EnableToEngineLogger);
    Engine::SceneObject& boot = Engine::SceneObject::Create("Boot");
    XInterface::DoGamePrepare(boot.AddComponent<CoreStep>());
    XObject::DontDestroyOnLoad(boot);
    XInterface::GameEngine().BecomeReady();
}

}  // namespace Zorlo::Testing
