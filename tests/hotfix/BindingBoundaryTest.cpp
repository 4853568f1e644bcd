// What a script that keeps or forges a native value gets: a Lua error, never a dangling object.
#include <gmock/gmock.h>

#include "config/proto/Units.pb.h"
#include "engine/scene/SceneObject.h"
#include "framework/core/proto/IMessage.h"
#include "framework/core/proto/ParseProto.h"
#include "hotfix/HotfixFixture.h"

namespace Zorlo {
namespace {

using namespace testing;

// Keeper is a message written in Lua that stores the streams it is given on its class table, where
// WriteLater and ReadLater find them after the call is over. The functions of T each build their
// own messages, take a value from them with Get, Mutable or At, and then use it after something
// has changed underneath. Get on a sub-record that was never set gives a value for reading, while
// Mutable gives one that can be written.
constexpr std::string_view kScripts = R"lua(
local Keeper = class("ZHotfix.Keeper", IMessage)
function Keeper:MergeFrom(input)
    Keeper.input = input
    local tag = CodedInputStream.ReadTag(input)
    while tag ~= 0 do CodedInputStream.SkipField(input, tag); tag = CodedInputStream.ReadTag(input) end
end
function Keeper:WriteTo(output) Keeper.output = output; CodedOutputStream.WriteInt32(output, 1, 5) end
function Keeper:CalculateSize() return CodedOutputStream.Int32Size(1, 5) end
function Keeper.WriteLater() CodedOutputStream.WriteInt32(Keeper.output, 1, 6) end
function Keeper.ReadLater() return CodedInputStream.ReadTag(Keeper.input) end

local T = class("ZHotfix.T")
function T.GetForged(go) return go:GetComponent({__classinfo = go}) end
function T.AddForged(go) return go:AddComponent({__classinfo = go}) end
function T.GetNative(go) return go:GetComponent(Transform) == go:GetTransform() end

function T.DrainOfNew()
    return ProtoMessage.New("Zorlo.Config.CfgUnit"):Get("HDrainLife"):Get("Numerator")
end
function T.ChangeAbsent()
    ProtoMessage.New("Zorlo.Config.CfgUnit"):Get("HDrainLife"):Set("Numerator", 5000)
end
-- A value that crosses as an event's argument comes back as it went: read only, or bound to its message.
function T.ChangeAbsentRelayed()
    local listener = CmdFace.RegisterEvent(4250, function(drain) drain:Set("Numerator", 5000) end)
    CmdFace.DispathchEvent(4250, ProtoMessage.New("Zorlo.Config.CfgUnit"):Get("HDrainLife"))
    listener:Release()
end
function T.ClearUnderRelayed()
    local unit = ProtoMessage.New("Zorlo.Config.CfgUnit")
    local kept
    local listener = CmdFace.RegisterEvent(4251, function(drain) kept = drain end)
    CmdFace.DispathchEvent(4251, unit:Mutable("HDrainLife"))
    listener:Release()
    unit:Clear("HDrainLife")
    kept:Set("Numerator", 30)
end
function T.ClearUnderHandle()
    local unit = ProtoMessage.New("Zorlo.Config.CfgUnit")
    local drain = unit:Mutable("HDrainLife")
    drain:Set("Numerator", 20)
    unit:Clear("HDrainLife")
    drain:Set("Numerator", 30)
end
function T.ClearUnderElement()
    local res = ProtoMessage.New("ZProto.PvpReadyRes")
    res:Add("Players", ProtoMessage.New("ZProto.PvpReady"))
    local first = res:At("Players", 0)
    res:Clear("Players")
    return first:Get("ActorId")
end
-- Setting another field of a oneof frees the sub-record of the one set before.
function T.OneofSetUnderHandle()
    local value = ProtoMessage.New("google.protobuf.Value")
    local record = value:Mutable("struct_value")
    value:Set("number_value", 5)
    return record:Count("fields")
end
function T.OneofMutableUnderHandle()
    local value = ProtoMessage.New("google.protobuf.Value")
    local list = value:Mutable("list_value")
    list:Add("values", ProtoMessage.New("google.protobuf.Value"))
    local element = list:At("values", 0)
    value:Mutable("struct_value")
    return element:Get("number_value")
end
function T.OneofThatStays()
    local value = ProtoMessage.New("google.protobuf.Value")
    local list = value:Mutable("list_value")
    value:Set("list_value", ProtoMessage.New("google.protobuf.ListValue"))
    list:Add("values", ProtoMessage.New("google.protobuf.Value"))
    return value:Get("list_value"):Count("values")
end
-- A record copied over the one that holds it, which the protocol-buffer library refuses by throwing.
function T.CopyOverItsHolder()
    local value = ProtoMessage.New("google.protobuf.Value")
    value:Mutable("list_value"):Add("values", ProtoMessage.New("google.protobuf.Value"))
    local held = value:Get("list_value"):At("values", 0):Mutable("list_value")
    local co = coroutine.wrap(function()
        local ok, message = pcall(function() value:Set("list_value", held) end)
        coroutine.yield(tostring(ok) .. " " .. tostring(string.find(message, "descendant", 1, true) ~= nil))
    end)
    return co()
end
function T.HandlesThatStay()
    local unit = ProtoMessage.New("Zorlo.Config.CfgUnit")
    local drain = unit:Mutable("HDrainLife")
    local other = ProtoMessage.New("Zorlo.Config.CfgF100")
    other:Set("Numerator", 40)
    unit:Set("HDrainLife", other)
    unit:Clear("Id")
    drain:Set("Numerator", drain:Get("Numerator") + 1)
    return unit:Get("HDrainLife"):Get("Numerator")
end
)lua";

// The script is loaded in the constructor, before a test's body runs. A test that expects failures
// makes its calls first and then takes the logged errors together, so the order of the calls is
// the order of the expected messages.
class BindingBoundaryTest : public Testing::HotfixTest {
protected:
    BindingBoundaryTest() { Load(kScripts); }

    // Takes the class name as well, since the script declares two classes. When the script
    // function fails, the result is an empty any, which the tests check with has_value().
    std::any Call(const char* type, const char* method, std::vector<std::any> args = {}) {
        return m_impl.Invoke(type, method, {}, args);
    }
};

TEST_F(BindingBoundaryTest, StreamsThatAScriptKeptGoInertWhenTheCallReturns) {
    const auto message = Make<IMessage>("Keeper");
    // Keeper writes field 1 with the value 5. The tag is the field number shifted left by three
    // plus the wire type, (1 << 3) | 0 = 0x08, and the value follows as one byte, which gives two
    // bytes in all.
    EXPECT_THAT(SerializeProto(*message), ElementsAre(0x08, 0x05));
    // Two varint fields: 0x08 0x07 is field 1 with 7, and 0x10 0x01 is field 2 with 1. MergeFrom
    // reads the tags 8 and 16, skips each value, and stops at the tag 0 that marks the end of the
    // input.
    ParseProto(std::vector<uint8_t>{0x08, 0x07, 0x10, 0x01}, *message);
    // Both calls come after the streams' own calls have returned, and each must end as an error in
    // the log.
    Call("ZHotfix.Keeper", "WriteLater");
    EXPECT_FALSE(Call("ZHotfix.Keeper", "ReadLater").has_value());
    EXPECT_THAT(m_log.TakeErrors(),
                ElementsAre(HasSubstr("the CodedOutputStream lived only for the call that handed it over"),
                            HasSubstr("the CodedInputStream lived only for the call that handed it over")));
}

TEST_F(BindingBoundaryTest, ATableThatOnlyClaimsToBeANativeClassIsRefused) {
    const Handle<Engine::SceneObject> go = &Engine::SceneObject::Create("holder");
    // The forged table carries the key __classinfo with a native object as its value, so the key's
    // presence and a native value under it must not be enough to pass for a class.
    Call("ZHotfix.T", "GetForged", {go});
    Call("ZHotfix.T", "AddForged", {go});
    EXPECT_THAT(m_log.TakeErrors(), ElementsAre(HasSubstr("bad argument #2 (class expected"),
                                                HasSubstr("bad argument #2 (class expected")));
    // The genuine class table is still accepted, and gives the same component as GetTransform.
    EXPECT_EQ(std::any_cast<bool>(Call("ZHotfix.T", "GetNative", {go})), true);
}

TEST_F(BindingBoundaryTest, AnAbsentSubRecordReadsAsItsDefaultsAndOnlyReads) {
    EXPECT_EQ(std::any_cast<int32_t>(Call("ZHotfix.T", "DrainOfNew")), 0);
    Call("ZHotfix.T", "ChangeAbsent");
    EXPECT_THAT(
        m_log.TakeErrors(),
        ElementsAre(HasSubstr("bad argument #1 to 'ProtoMessage.Set' (the ProtoMessage is read only)")));
    // In C++, reading an absent sub-record gives the default instance, which is shared by the
    // whole process. A write that got through would change the defaults of every such message, so
    // both default instances are checked, and then a newly made message.
    EXPECT_EQ(Config::CfgUnit::default_instance().hdrainlife().numerator(), 0);
    EXPECT_EQ(Config::CfgF100::default_instance().numerator(), 0);
    EXPECT_EQ(std::any_cast<int32_t>(Call("ZHotfix.T", "DrainOfNew")), 0);
    // Here the value reaches the failing Set as the argument of an event listener. The trip
    // through the dispatcher must not turn a read-only value into a writable one.
    Call("ZHotfix.T", "ChangeAbsentRelayed");
    EXPECT_THAT(
        m_log.TakeErrors(),
        ElementsAre(HasSubstr("bad argument #1 to 'ProtoMessage.Set' (the ProtoMessage is read only)")));
    EXPECT_EQ(Config::CfgUnit::default_instance().hdrainlife().numerator(), 0);
    EXPECT_EQ(Config::CfgF100::default_instance().numerator(), 0);
}

// Thrown through the interpreter, it would pass by a pcall in a coroutine and leave the coroutine broken.
TEST_F(BindingBoundaryTest, ANativeFailureInAFunctionThatWorksTheStackIsALuaErrorThatAPcallCatches) {
    // "false" is the pcall's status and "true" says that the message contains the word
    // "descendant". The script yields the text after the failure was caught, so the coroutine must
    // still work for it to arrive.
    EXPECT_EQ(std::any_cast<std::string>(Call("ZHotfix.T", "CopyOverItsHolder")), "false true");
    // The library's own report is logged as well, although the script caught the error.
    EXPECT_THAT(m_log.TakeErrors(), ElementsAre(HasSubstr("Source of CopyFrom cannot be a descendant")));
}

// Covers values whose sub-record is cleared, or freed by a oneof, and then those that must go on
// working. In HandlesThatStay the sub-record is overwritten with a Numerator of 40; the older
// handle reads that 40, writes 41, and the message shows 41.
TEST_F(BindingBoundaryTest, AHandleOnAClearedSubRecordGoesInert) {
    Call("ZHotfix.T", "ClearUnderHandle");
    EXPECT_FALSE(Call("ZHotfix.T", "ClearUnderElement").has_value());
    Call("ZHotfix.T", "ClearUnderRelayed");
    // One error for each call, in order: Set on a cleared sub-record, Get on an element of a
    // cleared list, and Set on a value kept from an event. The Set of 20 before the clearing
    // succeeds and logs nothing.
    EXPECT_THAT(
        m_log.TakeErrors(),
        ElementsAre(
            HasSubstr(
                "bad argument #1 to 'ProtoMessage.Set' (the ProtoMessage was cleared from its message)"),
            HasSubstr(
                "bad argument #1 to 'ProtoMessage.Get' (the ProtoMessage was cleared from its message)"),
            HasSubstr(
                "bad argument #1 to 'ProtoMessage.Set' (the ProtoMessage was cleared from its message)")));
    // So does one on a oneof's sub-record, or one under it, once another field of the oneof is set.
    EXPECT_FALSE(Call("ZHotfix.T", "OneofSetUnderHandle").has_value());
    // The element lies one level below the list_value that is freed when struct_value is made, so
    // a handle has to notice the loss of any record above its own.
    EXPECT_FALSE(Call("ZHotfix.T", "OneofMutableUnderHandle").has_value());
    EXPECT_THAT(
        m_log.TakeErrors(),
        ElementsAre(
            HasSubstr(
                "bad argument #1 to 'ProtoMessage.Count' (the ProtoMessage was cleared from its message)"),
            HasSubstr(
                "bad argument #1 to 'ProtoMessage.Get' (the ProtoMessage was cleared from its message)")));
    // Setting the oneof field that is already set replaces its contents and keeps the sub-record.
    // The list assigned is empty, so the count of 1 is the element added afterwards through the
    // older handle.
    EXPECT_EQ(std::any_cast<int32_t>(Call("ZHotfix.T", "OneofThatStays")), 1);
    // Overwriting a sub-record or clearing a plain field leaves the handle on it working.
    EXPECT_EQ(std::any_cast<int32_t>(Call("ZHotfix.T", "HandlesThatStay")), 41);
}

}  // namespace
}  // namespace Zorlo
