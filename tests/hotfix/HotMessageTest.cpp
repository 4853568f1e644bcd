/*
 * Checks that a message class written in Lua works as an IMessage for native code, both when it is
 * serialized and when the network path delivers it. The first test parses and writes bytes through
 * an instance. The second registers the class and a handler from Lua, decodes a body by its
 * protocol id and dispatches the result to that handler.
 */
#include <gmock/gmock.h>

#include "framework/core/proto/ParseProto.h"
#include "hotfix/HotfixFixture.h"
#include "net/CmdFace.h"
#include "net/XProto.h"

namespace Zorlo {
namespace {

using namespace testing;

constexpr int32_t kPing = 9001;

// A message of one int32 field, Value = 1, written by hand as the hot-update layer writes its protocol.
constexpr std::string_view kPingClass = R"lua(
local Ping = class("ZHotfix.Ping", IMessage)
function Ping:ctor() self.value = 0 end
function Ping:MergeFrom(input)
    local tag = CodedInputStream.ReadTag(input)
    while tag ~= 0 do
        if CodedInputStream.FieldOf(tag) == 1 then self.value = CodedInputStream.ReadInt32(input)
        else CodedInputStream.SkipField(input, tag) end
        tag = CodedInputStream.ReadTag(input)
    end
end
function Ping:WriteTo(output)
    if self.value ~= 0 then CodedOutputStream.WriteInt32(output, 1, self.value) end
end
function Ping:CalculateSize() return self.value ~= 0 and CodedOutputStream.Int32Size(1, self.value) or 0 end

local Net = class("ZHotfix.Net")
function Net.Listen(id)
    XProto.PrepareProto(id, "ZHotfix.Ping")
    CmdFace.RegisterProto(id, function(cmd, ping) Net.heard = cmd .. ":" .. ping.value end, XConnectType.SOCKET_MAIN)
end
function Net.Heard() return Net.heard end
)lua";

class HotMessageTest : public Testing::HotfixTest {
protected:
    HotMessageTest() { Load(kPingClass); }
};

TEST_F(HotMessageTest, AnInterpretedMessageIsWrittenAndReadInTheWireFormat) {
    const auto ping = Make<IMessage>("Ping");
    EXPECT_EQ(ping->Class().fullName, "ZHotfix.Ping");
    // A fresh instance has value 0, which WriteTo leaves out, so nothing is written.
    EXPECT_THAT(SerializeProto(*ping), IsEmpty());
    ParseProto(std::vector<uint8_t>{0x08, 0x96, 0x01}, *ping);  // field 1, varint 150
    // One tag byte, 1 << 3 | 0 = 0x08, and two varint bytes: 0x96 0x01 is 22 + (1 << 7) = 150.
    EXPECT_EQ(ping->CalculateSize(), 3);
    EXPECT_THAT(SerializeProto(*ping), ElementsAre(0x08, 0x96, 0x01));
}

TEST_F(HotMessageTest, ABodyDecodedOffTheMainThreadReachesItsLuaHandlerAsAnInstance) {
    m_impl.Invoke("ZHotfix.Net", "Listen", {}, std::vector<std::any>{kPing});
    EXPECT_EQ(XProto::GetProtoId(MessageClass{"ZHotfix.Ping"}), kPing);
    // What a network thread does: the parser keeps the bytes and leaves the interpreter alone.
    const AnyMessage decoded = XProto::DecodeProto(kPing, std::vector<uint8_t>{0x10, 0x05, 0x08, 0x07});
    CmdFace::DispatchProto(CmdNetMsg(kPing, decoded, XConnectType::SOCKET_MAIN));
    // The body opens with field 2 = 5 (0x10 0x05), which MergeFrom must skip to reach field 1 = 7.
    EXPECT_EQ(std::any_cast<std::string>(m_impl.Invoke("ZHotfix.Net", "Heard", {}, {})), "9001:7");
}

}  // namespace
}  // namespace Zorlo
