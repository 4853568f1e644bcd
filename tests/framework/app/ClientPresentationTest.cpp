/*
 * Checks what the presentation layer puts in place for a battle that is displayed: a real view
 * holder, and a script for the battle scene. The second half goes through the scene manager with a
 * configuration row made for the test.
 */
#include "assets/AssetsFixture.h"
#include "battle/flow/LInterface.h"
#include "battle/view/field/UIHolder.h"
#include "framework/app/ClientPresentation.h"
#include "framework/scene/SceneMgr.h"
#include "framework/scene/SceneOpenParam.h"
#include "net/XProto.h"
#include "support/Tables.h"

namespace Zorlo::Testing {
namespace {

using namespace testing;

class ClientPresentationTest : public AssetsFixture {
protected:
    ClientPresentationTest() {
        Start();
        XProto::InitOldProtos();
    }
};

TEST_F(ClientPresentationTest, TheDisplayedBattleHasTheRealViewHolderAndTheBattleSceneAScriptOfItsOwn) {
    ClientPresentation presentation;
    presentation.InitInterface();
    // The cast gives null for a missing holder as well as for one of another type.
    EXPECT_TRUE(dynamic_cast<UIHolder*>(LInterface::DefaultUIHolder()));

    LoadConfig(R"(CfgSceneDataList { Id: 3 ClassName: "SceneBattle" EngineScene: "Battle" })");
    GUInterface::SceneMgr().GoToScene(std::make_shared<SceneOpenParam>(nullptr, SceneType::SCENE_BATTLE));
    StepFrames(3);
    // Other errors are let through; only the one about a missing scene script fails the test.
    EXPECT_THAT(m_log.TakeErrors(), Not(Contains(HasSubstr("Scene Script not found"))));
}

}  // namespace
}  // namespace Zorlo::Testing
