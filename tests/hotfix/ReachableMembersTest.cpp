/*
 * Calls C++ members from a script class and checks the effect on both sides. Each row of a table
 * gives a function of ZHotfix.Reach, its arguments, the trace that it must leave and, if needed, a
 * C++ step to run after the call, such as feeding touches or reading the camera. The rows share
 * one script state and one set of scene objects, so a later row may build on what an earlier one
 * left. The other tests cover a message handler removed by its key, a malformed report, a hero
 * without configuration, and members called without their object.
 */
#include <gmock/gmock.h>

#include <functional>

#include "assets/ABPath.h"
#include "battle/flow/holders/RootHolder.h"
#include "battle/flow/records/HeroInfo.h"
#include "battle/units/attributes/HeroAttr.h"
#include "battle/view/camera/BattleCameraMove.h"
#include "battle/view/field/BrithPlaceCtrl.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Renderers.h"
#include "engine/platform/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/RectTransform.h"
#include "hotfix/HotfixFixture.h"
#include "net/CmdFace.h"
#include "net/proto/Battle.pb.h"
#include "support/Tables.h"
#include "ui/WindowMgr.h"

namespace Zorlo {
namespace {

using namespace testing;

// One function per member that the layer calls; each notes what it saw in Trace.
constexpr std::string_view kLayer = R"lua(
Trace = {}
local function note(text) Trace[#Trace + 1] = tostring(text) end
local R = class("ZHotfix.Reach")

function R.DispatchEvent()
    local handler = CmdFace.RegisterEvent(4242, function(arg) note(arg) end)
    CmdFace.DispathchEvent(4242, "seven")
    CmdFace.DispathchEvent(4242, 7)
    note(handler.cmdId)
end
function R.UnregisterEventByCallback()
    local listener = function() note("heard") end
    CmdFace.RegisterEvent(4243, listener)
    CmdFace.UnregisterEvent(4243, listener)
    CmdFace.DispathchEvent(4243, "x")
end
function R.UnregisterEventByKey()
    local kept = CmdFace.RegisterEvent(4244, function() note("kept") end)
    local gone = CmdFace.RegisterEvent(4244, function() note("gone") end)
    CmdFace.UnregisterEvent(4244, gone.handlerKey)
    CmdFace.DispathchEvent(4244, "x")
    note(gone.handlerKey - kept.handlerKey)
end
function R.ReleaseHandler()
    local handler = CmdFace.RegisterEvent(4245, function() note("heard") end)
    handler:Release()
    CmdFace.DispathchEvent(4245, "x")
end
function R.UnregisterProtoByKey()
    CmdFace.RegisterProto(21099, function(id) note("kept " .. id) end, XConnectType.SOCKET_MAIN)
    local gone = CmdFace.RegisterProto(21099, function(id) note("gone " .. id) end, XConnectType.SOCKET_MAIN)
    CmdFace.UnregisterProto(21099, gone.handlerKey, XConnectType.SOCKET_MAIN)
end
function R.NetworkSwitches()
    local network = XInterface.NetworkMgr()
    network:SetChkNetwork(false)
    network:CloseTest(XConnectType.SOCKET_CHAT_SERVER)
    note(type(NetworkMgr.CheckConnectToServer))
end
function R.ScrollWheel()
    local windows = WindowMgr.Instance()
    windows.canScrollWheel = false
    note(windows.canScrollWheel)
end
function R.TestModel()
    ABPath.Instance().inTestModel = true
    note(ABPath.Instance().inTestModel)
end
function R.BattleSounds()
    note(CfgBattleSysParamsExtend.BtleWinSoundId:Get("ValueInt") .. " " ..
         CfgBattleSysParamsExtend.BtleLoseSoundId:Get("ValueInt") .. " " ..
         CfgBattleSysParamsExtend.BtleDogfallSoundId:Get("ValueInt"))
end
function R.HeroAttr(attr)
    note(attr.Strength)
    attr.Siege = 2.5
end
function R.CalcuHeroAttr(holder, info)
    note(LCalcuFormulaUtils.CalcuHeroAttr(holder.LogicHolder, info, true))
end
function R.CameraTarget(mover) mover:ResetTargetPos() end
function R.CameraMover(mover) mover:LinerMove(5, 2) end
function R.CameraMoverEnd(mover)
    mover:LinerMoveEnd()
    mover:SetFollowTarget(nil)
    mover:ShakeMove(0, {Vector3.New(1, 0, 0)})
end
function R.BirthMarker(marker)
    local ground = marker:CreateGround(MapScopeData.New("birth_a", 300, 1000, 2000, 600))
    note(ground:GetName() .. " " .. tostring(ground:IsActiveSelf()) .. " " .. ground:GetTransform():Position().z)
    marker:SetBrithPlaceLength(0, 2, false)
    note(string.format("%.2f", marker:GetRenderOffset()))
    marker:SetRenderOffset(1.5)
    note(marker:GetRenderOffset())
    -- Its own Destroy only ends a smooth change; the component goes as any object does.
    marker:Destroy()
    note(marker:IsDying())
    Object.Destroy(marker)
end
function R.Upload(text) UploadClient.Post(text) end
-- Listeners on an interface object; each callback notes the object that it got.
function R.Listen(panel)
    local trigger = EventTriggerListener.Get(panel)
    trigger.onClick = function(go) note("trigger click " .. go:GetName()) end
    trigger.onDrag = function(go, delta) note("drag " .. go:GetName() .. " " .. delta.x) end
    trigger.onSrEndDrag = function(event)
        note("end drag at " .. event.position.x)
        Kept = event
        trigger:OnScroll(event)
    end
    trigger.onSrScroll = function(event) note("scroll " .. event.pointerId) end
    local taps = ClickEventTriggerListener.Get(panel)
    taps.onClick = function(go) note("tap " .. go:GetName()) end
    taps:SetLongDelayTime(2)
    note(taps.lastLongPointerDownTimeDelay)
    BtnTriggerListener.Get(panel).onClick = function(go) note("button " .. go:GetName()) end
end
-- The press goes on past a failing callback; nil clears a callback.
function R.FailAndClear(panel)
    EventTriggerListener.Get(panel).onDown = function() error("no press here") end
    ClickEventTriggerListener.Get(panel).onClick = nil
    local forward = BtnTriggerListener.Get(panel)
    forward.onClick = nil
    note(forward.onClick)
    note(Kept.position.x)
end
-- Members of battle objects and views, which only a shown battle has: each refuses a missing object.
function R.WithoutObject(class, member) _G[class][member](nil) end
)lua";

class ReachableMembersTest : public Testing::HotfixTest {
protected:
    ReachableMembersTest() { Load(kLayer); }

    // The script's return value is dropped. Results come back through Trace, and a script error is
    // logged instead of thrown, so a caller has to look at both.
    void Call(std::string_view method, std::vector<std::any> args = {}) {
        m_impl.Invoke("ZHotfix.Reach", method, {}, args);
    }
};

TEST_F(ReachableMembersTest, TheLayerReachesEachMemberOfferedToIt) {
    // The three parameter rows hold different values, so that 301 302 303 in the trace proves that
    // the win, lose and dogfall ids each reach their own row.
    Testing::LoadConfig(R"(
        CfgBattleSysParamsList { Id: 20 ValueInt: 301 }
        CfgBattleSysParamsList { Id: 21 ValueInt: 302 }
        CfgBattleSysParamsList { Id: 22 ValueInt: 303 }
        CfgBattleStageList { StageId: 0 BirthPlaceLen: 400 BirthPlaceA: 0.5 BirthPlaceB: 0.2 }
    )");
    Engine::SceneObject& rig = Engine::SceneObject::Create("Rig");
    auto& mover = rig.AddComponent<BattleCameraMove>();
    mover.Init(rig.GetTransform(), Engine::Vector3(0, 0, 3), -1, 1, -10, 2, 30);
    Engine::SceneObject& ground = Engine::SceneObject::Create("Ground");
    ground.AddComponent<Engine::MeshRenderer>().sharedMaterials = {
        Engine::Object::Create<Engine::Material>()};
    auto& marker = ground.AddComponent<BrithPlaceCtrl>();
    // BirthMarker destroys the component, which leaves the reference dangling. The handle can
    // still be asked afterwards, and then reads as empty.
    const Handle<BrithPlaceCtrl> markerHandle(marker);
    // A 100 x 100 panel amid a 1280 x 720 screen, so from 590 to 690 across.
    Engine::Screen().width = 1280;
    Engine::Screen().height = 720;
    Engine::SceneObject& canvas = Engine::SceneObject::CreateWith<Engine::RectTransform>("canvas");
    canvas.AddComponent<Engine::Canvas>();
    Engine::PointerInput& input = Engine::SceneObject::Create("events").AddComponent<Engine::PointerInput>();
    Engine::SceneObject& panel = Engine::SceneObject::CreateWith<Engine::RectTransform>("panel");
    // The cast holds because CreateWith made the object with a RectTransform as its transform.
    auto& panelRect = static_cast<Engine::RectTransform&>(panel.GetTransform());
    panelRect.SetParent(canvas.GetTransform(), Engine::Transform::Keep::LocalPlacement);
    panelRect.SetSizeDelta({100, 100});
    panel.AddComponent<Engine::Image>();
    // Feeds pointer 0 at half the screen's height, which lies on the panel, so x alone decides
    // whether a touch hits it. The pointer's number comes back in the trace as scroll 0.
    const auto touch = [&input](Engine::TouchPhase phase, float x) { input.Feed({0, phase, {x, 360}}); };
    // The script gets this same object: it reads Strength as 12.0 and writes Siege, which is
    // checked after the loop. The value 2.5 is exact in binary, so that check needs no tolerance.
    auto attr = std::make_shared<HeroAttr>();
    attr->Strength = Fix64::FromLong(12);
    // One call and what it must leave behind. The trace is compared after the step in then, so it
    // also holds the lines of callbacks which that step sets off. With an empty error, nothing at
    // all may be logged.
    struct Row {
        std::string_view method;
        std::vector<std::any> args;
        std::vector<std::string> trace;
        /// What the test does after the call, such as touching the screen.
        std::function<void()> then;
        /// Part of the one error that is logged, when one is.
        std::string error;
    };
    // Keep the order of two pairs: CameraMover starts the move that CameraMoverEnd stops, and
    // Listen installs the listeners and keeps the event that FailAndClear uses. In
    // UnregisterEventByKey the 1 is the difference between two keys given out one after the other.
    // In BirthMarker the offset is set to 1.5 and read back as 1.0.
    const std::vector<Row> rows = {
        {"DispatchEvent", {}, {"seven", "7", "4242"}},
        {"UnregisterEventByCallback", {}, {}},
        {"UnregisterEventByKey", {}, {"kept", "1"}},
        {"ReleaseHandler", {}, {}},
        {"NetworkSwitches", {}, {"function"}},
        {"ScrollWheel", {}, {"false"}},
        {"TestModel", {}, {"true"}},
        {"BattleSounds", {}, {"301 302 303"}},
        {"HeroAttr", {attr}, {"12.0"}},
        {"CameraTarget",
         {Handle<BattleCameraMove>(mover)},
         {},
         [&] { EXPECT_FLOAT_EQ(mover.DestinationPos().z, 2); }},
        {"CameraMover", {Handle<BattleCameraMove>(mover)}, {}, [&] { EXPECT_TRUE(mover.IsLinearMoving()); }},
        {"CameraMoverEnd",
         {Handle<BattleCameraMove>(mover)},
         {},
         [&] {
             // The row before left the camera in a linear move, so this shows that LinerMoveEnd
             // stopped it.
             EXPECT_FALSE(mover.IsLinearMoving());
             EXPECT_FLOAT_EQ(mover.DestinationPos().z, 0);
             // A nil from the script has to arrive as no target, not as an error.
             EXPECT_FALSE(mover.IsFollowing());
         }},
        {"BirthMarker", {Handle<BrithPlaceCtrl>(marker)}, {"birth_a false 9.0", "0.45", "1.0", "false"}},
        // A tap, then a drag of 40 px to the right that ends on the panel: too far for the trigger
        // listener's click, not for the others'.
        {"Listen",
         {Handle<Engine::SceneObject>(panel)},
         {"2.0", "trigger click panel", "tap panel", "button panel", "drag panel 40.0", "tap panel",
          "button panel", "end drag at 680.0", "scroll 0"},
         [&] {
             // Press and release at one point are a plain click, which all three listeners report.
             touch(Engine::TouchPhase::Began, 640);
             touch(Engine::TouchPhase::Ended, 640);
             touch(Engine::TouchPhase::Began, 640);
             // The pointer is now 40 px from its press but still inside the panel, whose right
             // edge is at 690.
             touch(Engine::TouchPhase::Moved, 680);
             // This release brings the tap and button clicks first and the end of the drag after
             // them. The scroll line needs no wheel: the script's onSrEndDrag calls OnScroll
             // itself with the event of the drag.
             touch(Engine::TouchPhase::Ended, 680);
         }},
        // The trigger listener still takes this press as its own and clicks, 20 px from the last one. The
        // event kept from the drag outlives it.
        {"FailAndClear",
         {Handle<Engine::SceneObject>(panel)},
         {"nil", "680.0", "trigger click panel"},
         [&] {
             // The script's onDown raises its error at this press, and the error is logged. The
             // click at the release must follow all the same. The tap and button listeners add no
             // lines, because their onClick is now nil.
             touch(Engine::TouchPhase::Began, 660);
             touch(Engine::TouchPhase::Ended, 660);
         },
         "no press here"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.method);
        Call(row.method, row.args);
        // This has to come before the trace is read, since the listeners write their lines only
        // while the touches are fed.
        if (row.then)
            row.then();
        // Reading the trace also empties it, so each row is compared with its own lines alone.
        EXPECT_THAT(Trace(), ElementsAreArray(row.trace));
        if (row.error.empty())
            EXPECT_THAT(m_log.TakeErrors(), IsEmpty());
        else
            EXPECT_THAT(m_log.TakeErrors(), ElementsAre(HasSubstr(row.error)));
    }
    // Object.Destroy at the end of BirthMarker emptied the handle. The marker's own Destroy had
    // not, as the false in that row's trace shows.
    EXPECT_FALSE(markerHandle);
    // Both switches are read through the C++ instances, which proves that the script's assignments
    // reached them and did not just set fields on a Lua object.
    EXPECT_FALSE(WindowMgr::instance().canScrollWheel());
    EXPECT_TRUE(ABPath::instance().inTestModel());
    EXPECT_EQ(attr->Siege, Fix64::FromDouble(2.5));
    // The shake asked for in CameraMoverEnd has a single offset of 1 along x. The camera moves as
    // frames pass, and after thirty of them the rig must stand at x = 1.
    for (int frame = 0; frame < 30; ++frame)
        StepFrames();
    EXPECT_FLOAT_EQ(rig.GetTransform().Position().x, 1);
    // The two switches belong to shared instances and not to this test's own objects, so they are
    // turned back for whatever runs next.
    WindowMgr::instance().SetCanScrollWheel(true);
    ABPath::instance().SetInTestModel(false);
}

TEST_F(ReachableMembersTest, AHandlerRemovedByKeyHearsNoMoreMessages) {
    // Both callbacks listen to the same id on the same socket, so nothing but the key can tell
    // which one to remove.
    Call("UnregisterProtoByKey");
    // The callbacks note just the id, so the type of the message carried here does not matter to
    // the result.
    CmdFace::DispatchProto(
        CmdNetMsg(21099, std::make_shared<ZProto::PvpFrameRes>(), XConnectType::SOCKET_MAIN));
    EXPECT_THAT(Trace(), ElementsAre("kept 21099"));
}

TEST_F(ReachableMembersTest, AReportThatIsNoJsonIsRefusedUnsent) {
    // The text stops after the colon, where a value must follow. The script does not catch the
    // parse error, so it ends in the log.
    Call("Upload", {std::string("{\"level\": ")});
    EXPECT_THAT(m_log.TakeErrors(), ElementsAre(HasSubstr("parse error")));
}

TEST_F(ReachableMembersTest, AHeroWithoutRowsHasNoStatistics) {
    // No configuration is loaded and the HeroInfo is as its constructor left it. The script goes
    // on and notes nil, so the complaint about the hero is logged without ending the call.
    auto holder = std::make_shared<RootHolder>(5);
    Call("CalcuHeroAttr", {holder, std::make_shared<HeroInfo>()});
    EXPECT_THAT(Trace(), ElementsAre("nil"));
    EXPECT_THAT(m_log.TakeErrors(), ElementsAre(HasSubstr("HeroID is Null")));
}

TEST_F(ReachableMembersTest, TheMembersOfBattleObjectsAndViewsRefuseAMissingObject) {
    // Each pair is a global class of the script and one of its members. WithoutObject looks the
    // member up by name and calls it with nil where the object belongs, so no battle has to be set
    // up.
    const std::vector<std::pair<std::string, std::string>> members = {
        {"ILFightObject", "CheckSkillIsLockByIndex"},
        {"ILFightObject", "GetArmyObject"},
        {"ILArmyObject", "GetHeroObj"},
        {"ILArmyObject", "GetHeroInfo"},
        {"ILArmyObject", "GetHeroCfgUnit"},
        {"ILArmyObject", "GetHeroAngerRate"},
        {"ILArmyObject", "GetSoldierNum"},
        {"ILArmyObject", "armyType"},
        {"ILArmyObject", "GetBattleSide"},
        {"ILArmyObject", "GetInitSoldierNum"},
        {"UIFightObject", "InitShadow"},
        {"UIHeroObject", "CheckSkillAnimCondition"},
        {"UIHeroObject", "BeginSkillAnimCD"},
        {"BattleClientField", "UpdateSceneObjsAnimSpeed"},
        {"BattleClientField", "ResetCoverShine"},
    };
    for (const auto& [type, member] : members) {
        SCOPED_TRACE(type + "." + member);
        Call("WithoutObject", {type, member});
        // The class name in the message shows that the member was found and refused its argument.
        // A member that is not bound would fail too, but with Lua's error about calling nil, which
        // does not name the class.
        EXPECT_THAT(m_log.TakeErrors(), ElementsAre(HasSubstr(type)));
    }
}

}  // namespace
}  // namespace Zorlo
