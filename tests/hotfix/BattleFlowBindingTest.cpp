/*
 * Runs interpreted Lua against battle holders and checks from C++ what the script could reach,
 * keep and change. The script declares ZHotfix.Parts, whose functions write their findings into
 * the Lua table Trace; the fixture loads it, a test calls a function by name, then matches the
 * entries that Trace() returns. Parts stored on the class table outlive the call that stored them,
 * so a test that waits for a holder to expire has to call Drop first. An error that a script does
 * not catch itself is taken from m_log instead.
 */
#include <gmock/gmock.h>

#include "battle/flow/agency/LServerAgency.h"
#include "battle/flow/holders/RootHolder.h"
#include "hotfix/HotfixFixture.h"
#include "math/XVector3.h"
#include "net/proto/Battle.pb.h"

namespace Zorlo {
namespace {

using namespace testing;

// The layer keeps the parts of a logic-only holder after it has let the holder itself go.
constexpr std::string_view kParts = R"lua(
Trace = {}
local P = class("ZHotfix.Parts")
function P.Keep(holder)
    P.agency, P.logic, P.server = holder.ServerAgency, holder.LogicHolder, holder.LocalServer
end
function P.Use()
    Trace[#Trace + 1] = tostring(P.agency:GetCurFrame())
    Trace[#Trace + 1] = tostring(P.logic:GetBattleFrame())
end
function P.Drop() P.agency, P.logic, P.server = nil, nil, nil; collectgarbage() end
-- Each part read twice, a part of another class, and the same part of another holder.
function P.Again(holder, other)
    local a, b = holder.LogicHolder, holder.LogicHolder
    Trace[#Trace + 1] = tostring(rawequal(a, b)) .. " " .. tostring(rawequal(holder.ServerAgency, a)) .. " "
        .. tostring(rawequal(other.LogicHolder, a)) .. " " .. tostring(a == b) .. " " .. tostring(a == other.LogicHolder)
    P.logic = a
end
function P.IsKept(holder) Trace[#Trace + 1] = tostring(rawequal(holder.LogicHolder, P.logic)) end
-- The state and the speed factor are the holder's to read and to set.
function P.SetState(holder)
    holder.location = PlayerState.Battling
    holder.frameSpeedTimes = 3
    Trace[#Trace + 1] = holder.location .. " " .. holder.frameSpeedTimes
    local ok, message = pcall(function() holder.location = 42 end)
    Trace[#Trace + 1] = tostring(ok) .. " " .. message
end
-- A target given as a vector, as three numbers, and as neither.
function P.AimAt(holder, target)
    local agency = holder.ServerAgency
    Trace[#Trace + 1] = tostring(agency:NotifyChiefSkill(LBattleSide.ASide, 9001, target, -1))
    Trace[#Trace + 1] = tostring(agency:NotifyChiefSkill(LBattleSide.ASide, 9001, 1, 2, 3, -1))
    local ok, message = pcall(function() agency:NotifyChiefSkill(LBattleSide.ASide, 9001, "there", -1) end)
    Trace[#Trace + 1] = message
end
function P.ReplacePart(holder) holder.ServerAgency = holder.ServerAgency end
-- The layer reuses the message that it handed over as received.
function P.Receive(holder, id)
    local input = ProtoMessage.New("ZProto.PvpSendSkillBoth")
    input:Set("SkillId", 1001)
    holder.ServerAgency:OnBinaryReceived(id, 1, input)
    input:Set("SkillId", 1003)
    holder.ServerAgency:OnBinaryReceived(id, 2, input)
end
)lua";

class BattleFlowBindingTest : public Testing::HotfixTest {
protected:
    BattleFlowBindingTest() { Load(kParts); }

    // The functions are declared with a dot, so args is their whole parameter list, in order. The
    // result of Invoke is dropped, which is why the script reports through Trace.
    void Call(const char* method, std::vector<std::any> args = {}) {
        m_impl.Invoke("ZHotfix.Parts", method, {}, args);
    }
};

TEST_F(BattleFlowBindingTest, APartThatTheLayerKeepsKeepsItsHolder) {
    auto holder = std::make_shared<RootHolder>(5);
    // A weak pointer watches the holder without counting as an owner.
    const std::weak_ptr<RootHolder> watched = holder;
    Call("Keep", {holder});
    holder.reset();
    // Keep received the holder itself as an argument. Its Lua value has to be collected first, or
    // that value could be what keeps the holder alive and the next check would prove nothing about
    // the parts.
    Run("collectgarbage()");
    // A fatal check, since Use goes on to call methods of the kept parts.
    ASSERT_FALSE(watched.expired());
    Call("Use");
    EXPECT_THAT(Trace(), ElementsAre("0", "0"));
    Call("Drop");
    EXPECT_TRUE(watched.expired());
}

// A part that the layer is handed again while it holds it is the value that it holds, where a part of
// another class or of another holder is a value of its own; what the layer let go keeps nothing alive.
TEST_F(BattleFlowBindingTest, APartHandedOverAgainWhileTheLayerHoldsItIsTheValueThatItHolds) {
    auto holder = std::make_shared<RootHolder>(5);
    auto other = std::make_shared<RootHolder>(6);
    Call("Again", {holder, other});
    // Collecting between Again, which stored the part in P.logic, and IsKept, which reads it anew,
    // shows that a value still referenced survives and is found again.
    Run("collectgarbage()");
    Call("IsKept", {holder});
    // The first entry reads in order: two reads of LogicHolder are one value, ServerAgency is
    // another, the other holder's LogicHolder is another, and == agrees with raw identity in both
    // cases.
    EXPECT_THAT(Trace(), ElementsAre("true false false true false", "true"));
    const std::weak_ptr<RootHolder> watched = holder;
    holder.reset();
    Call("Drop");
    EXPECT_TRUE(watched.expired());
}

// In a relayed battle, which takes its inputs as received.
TEST_F(BattleFlowBindingTest, AMessageThatTheLayerHandsOverAsReceivedIsQueuedAsItWasThen) {
    auto holder = std::make_shared<RootHolder>(5);
    holder->SetSyncMode(BattleMode::PVPServer);
    Call("Receive", {holder, static_cast<int32_t>(ZProto::CmdPvpSendSkill)});
    std::vector<int32_t> skills;
    // Receive sets the same message object to 1001, hands it over, then sets it to 1003 and hands
    // it over again. A queue that shared the object would show 1003 twice.
    for (const auto& queued : holder->ServerAgency().RetrieveServerSyncMessages(1))
        skills.push_back(queued.m_proto.Cast<ZProto::PvpSendSkillBoth>()->skillid());
    EXPECT_THAT(skills, ElementsAre(1001, 1003));
}

TEST_F(BattleFlowBindingTest, TheLayerSetsTheStateAndTheSpeedButNoStateThatDoesNotExist) {
    auto holder = std::make_shared<RootHolder>(5);
    Call("SetState", {holder});
    // The state reads back in Lua as a number, 5 for Battling. The refused 42 is caught by the
    // script's own pcall, so its message is in Trace and not in the log.
    EXPECT_THAT(Trace(), ElementsAre("5 3", HasSubstr("There is no battle state 42.")));
    EXPECT_EQ(holder->location(), PlayerState::Battling);
    EXPECT_EQ(holder->frameSpeedTimes(), 3);
}

// Without a chief on the field no skill is sent, whichever way the target is given.
TEST_F(BattleFlowBindingTest, AChiefSkillIsAimedAtAVectorOrAtItsThreeComponents) {
    auto holder = std::make_shared<RootHolder>(5);
    Call("AimAt", {holder, XVector3(1, 2, 3)});
    // The two calls with a usable target answer false; the string target raises an error, whose
    // text is the third entry.
    EXPECT_THAT(Trace(), ElementsAre("false", "false", HasSubstr("XVector3 expected, got string")));
    EXPECT_TRUE(holder->ServerAgency().MsgList().empty());
}

TEST_F(BattleFlowBindingTest, AHolderKeepsItsPartsWhateverTheLayerAssigns) {
    auto holder = std::make_shared<RootHolder>(5);
    // The address is taken before the script runs, so the last check can tell a replaced part from
    // the same one.
    const LServerAgency* agency = &holder->ServerAgency();
    Call("ReplacePart", {holder});
    EXPECT_THAT(m_log.TakeErrors(),
                ElementsAre(HasSubstr("RootHolder has no settable property ServerAgency")));
    EXPECT_EQ(&holder->ServerAgency(), agency);
}

}  // namespace
}  // namespace Zorlo
