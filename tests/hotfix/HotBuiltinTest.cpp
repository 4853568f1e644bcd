// Built-ins and script events of the hot-update layer, in a running battle script.
#include <gmock/gmock.h>

#include "hotfix/HotfixFixture.h"
#include "support/ScriptFixture.h"

namespace Zorlo::Testing {
namespace {

using testing::ElementsAre;

constexpr std::string_view kLayer = R"lua(
Trace = {}
local function note(text) Trace[#Trace + 1] = tostring(text) end
local HotScript = class("ZHotfix.HotScript")

function HotScript.Init()
    local registry = LInterface.ScriptHandlerMgr()
    -- The sum of its two numbers; it notes where it was called from.
    registry:RegisterHotFunc("hot_sum", function(script, owner, lco, rc, count, args)
        note(script:GetScriptName() .. " " .. lco:GetTagName() .. " " .. count .. " " .. owner:GetObjectKey())
        rc:Finish(args:Get(0) + args:Get(1))
    end, LCSType.Double, LFuncAttr.none)
    -- The tag that it names starts with the arguments of its owner's next attack.
    registry:RegisterHotFunc("hot_listen", function(script, owner, lco, rc, count, args)
        local tag = args:Get(0)
        local heard = function(eventArgs)
            note("heard " .. eventArgs:Length())
            script:StartTaskTag(tag, eventArgs, false)
        end
        script:AddRegEvent(LEvent.CreateHotfixEvent(script, 0, LEventIdEnum.EVENT_UNIT_ATTACK, owner, 1, heard))
        rc:Finish()
    end, LCSType.Void, LFuncAttr.none)
    registry:RegisterHotFunc("hot_refuse", function(script, owner, lco, rc)
        rc:Error(script, "", owner, lco, "hot_refuse says no")
    end, LCSType.Void, LFuncAttr.none)
    registry:RegisterHotFunc("hot_throw", function() error("hot_throw fell over") end, LCSType.Void,
                             LFuncAttr.none)
end

-- As the layer raises a script event on an object of a battle.
function HotScript.Raise(holderKey, owner, eventName, value)
    local events = GHolder.EventMgr(RootHolder.LogicHolder(LInterface.FindHolder(holderKey)))
    events:OnEvent(LEventIdEnum[eventName], owner, {value})
end
)lua";

class HotBuiltinTest : public ScriptTest {
protected:
    HotBuiltinTest() {
        EXPECT_TRUE(m_impl.LoadAssembly(AsBytes(kLayer)));
        m_impl.Invoke("ZHotfix.HotScript", "Init", {}, {});
    }

    void Raise(std::string eventName, int32_t value) {
        const std::vector<std::any> args = {m_root.HolderKey(), m_owner, std::move(eventName), value};
        m_impl.Invoke("ZHotfix.HotScript", "Raise", {}, args);
    }

    std::vector<std::string> LayerTrace() { return TakeLayerTrace(*m_impl.Domain()); }

    HotfixImpl_Interpreter m_impl;
};

TEST_F(HotBuiltinTest, AScriptCallsTheLayersBuiltInsAndItsEventsWakeTheScript) {
    Play({{"init",
           {Set("s", Call("hot_sum", {2, 3.5})), Call("trace", {"s"}), Call("hot_listen", {Text("OnAttack")}),
            Call("wait_event_tag", {0, Text("EVENT_UNIT_BEHURT"), Text("OnHurt"), "self"}),
            Call("trace", {Text("never")})}},
          {"OnAttack", {Call("trace", {Text("attack"), "power"})}, {"power"}},
          {"OnHurt", {Call("trace", {Text("hurt"), "amount"})}, {"amount"}}});
    EXPECT_EQ(RunFrames(2), Trace{"0: 5.5"});
    EXPECT_THAT(LayerTrace(), ElementsAre("test init 2 " + std::to_string(m_owner->GetObjectKey())));

    Raise("EVENT_UNIT_ATTACK", 4);
    Raise("EVENT_UNIT_ATTACK", 5);
    EXPECT_EQ(RunFrames(1), Trace{"3: attack 4"});
    Raise("EVENT_UNIT_BEHURT", 7);
    EXPECT_EQ(RunFrames(1), Trace{"4: hurt 7"});
    EXPECT_THAT(LayerTrace(), ElementsAre("heard 1"));
    ExpectErrors({});
}

TEST_F(HotBuiltinTest, ABuiltInOfTheLayerThatRefusesOrFailsStopsTheScriptWithItsReason) {
    Play({{"init", {Call("hot_refuse"), Call("trace", {Text("never")})}}});
    EXPECT_EQ(RunFrames(1), Trace{});
    Play({{"init", {Call("hot_throw"), Call("trace", {Text("never")})}}});
    EXPECT_EQ(RunFrames(1), Trace{});
    ExpectErrors({"hot_refuse says no", "hot_throw fell over"});
}

}  // namespace
}  // namespace Zorlo::Testing
