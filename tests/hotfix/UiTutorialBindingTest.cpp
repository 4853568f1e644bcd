// The tutorial's display as the hot-update layer sees it: every operation of the guide manager, and the
// hand's record that the guide window is opened with.
#include <gmock/gmock.h>

#include <memory>

#include "engine/scene/SceneObject.h"
#include "hotfix/HotfixFixture.h"
#include "hotfix/bind/Stack.h"
#include "ui/tutorial/GuideData.h"

namespace Zorlo::Testing {
namespace {

using testing::ElementsAre;

// Only the two queries and the hand's fields leave text in Trace. For the other operations the
// test shows that they are bound and run through, since a missing one would raise a Lua error and
// fail the pcall.
TEST_F(HotfixTest, TheLayerReachesEveryGuideOperationAndTheWholeHandRecord) {
    Load(R"lua(
Trace = {}
function Guide(hand, camp)
    local guide = GuideMgr.Instance()
    local at = Vector3.New(1, 2, 3)
    guide:ShowHandReset()
    guide:ShowHandWithObj(camp, true)
    guide:ShowHandWithGo(camp, "1301/Train", false)
    guide:ShowHandInPos(at, true)
    guide:ShowCircle("1301/Train", true, at)
    guide:CloseCircle()
    guide:ShowDialog("head", "Guide", "Tap", true)
    guide:CloseDialog(false)
    guide:SetUIVisible("1301/Train", false)
    guide:CloseMask()
    guide:CloseBg()
    guide:GuideMoveHand(at)
    table.insert(Trace, tostring(guide:IsSceneObjectActive("Camp")) .. " " .. tostring(guide:FindObject("Camp")))

    local off = hand.vecOff
    table.insert(Trace, string.format("%s %s %g %g %g", hand.goPath, tostring(hand.bShowMask), off.x, off.y, off.z))
    table.insert(Trace, tostring(hand.go == nil and hand.goParent == nil))
    hand.go = camp
    hand.goParent = camp
    table.insert(Trace, hand.go:GetName() .. " " .. hand.goParent:GetName())
end
)lua");
    Engine::SceneObject& camp = Engine::SceneObject::Create("Camp");
    // The record is shared with the script: what Guide writes into go and goParent lands in this
    // same object and is read back through hand at the end.
    const auto hand =
        std::make_shared<GuideHandData>(true, "1301/Train", false, Engine::Vector3(0.5f, 0, -2));
    lua_State* L = Domain().State();
    lua_getglobal(L, "Guide");
    // The arguments follow the function on the stack in parameter order, hand first and camp
    // second.
    HotBind::Push(L, hand);
    HotBind::Push(L, Handle<Engine::SceneObject>(camp));
    // There is no message handler, so after a failure the error text itself lies on top of the
    // stack.
    ASSERT_EQ(lua_pcall(L, 2, 0, 0), LUA_OK) << lua_tostring(L, -1);
    // The guide manager does not find Camp by name even though the object exists, hence "false
    // nil".
    EXPECT_THAT(Trace(), ElementsAre("false nil", "1301/Train false 0.5 0 -2", "true", "Camp Camp"));
    EXPECT_EQ(hand->go, Handle<Engine::SceneObject>(camp));
    EXPECT_EQ(hand->goParent, Handle<Engine::SceneObject>(camp));
}

}  // namespace
}  // namespace Zorlo::Testing
