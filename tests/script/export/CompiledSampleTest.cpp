// The sample's scripts, exported by the build and compiled into this program, fight the sample's battles in
// the place of the interpreter.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "battle/flow/LInterface.h"
#include "battle/flow/records/CBattleResultProto.h"
#include "battle/flow/server/RecordJson.h"
#include "battle/flow/server/ServerBuild.h"
#include "config/PBData.h"
#include "engine/base/Files.h"
#include "engine/platform/Device.h"
#include "script/ILScriptMgr.h"
#include "script/compiled/LCSRegistry.h"
#include "script/export/ZGenRegistration.h"
#include "support/Fixtures.h"

namespace Zorlo {
namespace {

using namespace Testing;

/// The packed sample's tables and scripts, as zorlo-battle boots on them.
class CompiledSampleTest : public FrameworkTest {
protected:
    CompiledSampleTest() {
        const std::string content = Engine::DeviceFacts().packagedFolder;
        // The static makes the boot happen once per process, however many tests build this
        // fixture. The comma expression gives the call a value to initialise it with.
        static const bool booted = (ServerBuild::Boot(content), true);
        (void)booted;
        // Loaded for each test, since the destructor clears the tables again.
        ServerBuild::LoadContent();
        ZGen::CSBattle::RegisterAll();
    }
    ~CompiledSampleTest() override {
        // The running type outlives the fixture, so it is put back for whatever test runs next in
        // this program.
        LInterface::SetScriptRunning(LScriptRunningType::Interpreted);
        Config::PBData::ClearDic();
    }

    // Fights one battle from its JSON start record. The running type is set before the battle
    // starts and stays set afterwards, so each call names the one that it needs.
    static ServerBuild::BattleOutcome Run(const std::string& name, LScriptRunningType running) {
        LInterface::SetScriptRunning(running);
        const Bytes text = Files::Read(Engine::DeviceFacts().dataFolder + "/battles/" + name + ".json");
        return ServerBuild::RunBattle(
            StartRecordFromJson(nlohmann::ordered_json::parse(text.begin(), text.end())), true);
    }
};

TEST_F(CompiledSampleTest, EachSampleBattleFightsToTheInterpretersEndWithTheSameDigests) {
    for (const std::string name : {"duel", "skirmish", "war"}) {
        SCOPED_TRACE(name);
        // The interpreter's run is the reference, and both runs start from the same file, so a
        // difference comes from how the scripts are run.
        const ServerBuild::BattleOutcome interpreted = Run(name, LScriptRunningType::Interpreted);
        const ServerBuild::BattleOutcome compiled = Run(name, LScriptRunningType::Compile);
        EXPECT_EQ(compiled.errors, 0);
        // Taken after both fights, so an error logged by either one fails the test.
        EXPECT_EQ(m_log.TakeErrors(), std::vector<std::string>());
        ASSERT_TRUE(compiled.result);
        EXPECT_EQ(compiled.result->Result, interpreted.result->Result);
        EXPECT_EQ(compiled.result->MaxFrame, interpreted.result->MaxFrame);
        // Two battles that broke off early in the same way would also compare equal, so a minimum
        // length is asked for, and more than five digests below.
        EXPECT_GT(compiled.result->MaxFrame, 300);
        ASSERT_GT(interpreted.digests.size(), 5u);
        // The loop indexes both lists by the length of one, so unequal lengths have to stop the
        // test here.
        ASSERT_EQ(compiled.digests.size(), interpreted.digests.size());
        for (size_t i = 0; i < compiled.digests.size(); ++i) {
            EXPECT_EQ(compiled.digests[i].frame, interpreted.digests[i].frame);
            // The first frame reported narrows down where the two fights parted.
            EXPECT_EQ(compiled.digests[i].md5, interpreted.digests[i].md5)
                << "at frame " << compiled.digests[i].frame;
        }
    }
}

}  // namespace
}  // namespace Zorlo
