/*
 * Builds and reads protobuf messages from Lua by class and field names, and compares the results
 * with the generated C++ classes. The functions of ZHotfix.Messages make a message, hand it to C++
 * or take it back, or misuse it on purpose. A misuse raises a Lua error that ends up in m_log,
 * naming the ProtoMessage member and the argument at fault. Rows of the configuration tables are
 * reached through the same Get, but refuse Set.
 */
#include <gmock/gmock.h>

#include "config/PBData.h"
#include "config/proto/Release.pb.h"
#include "hotfix/HotfixFixture.h"
#include "net/proto/Battle.pb.h"
#include "support/Tables.h"

namespace Zorlo {
namespace {

using namespace testing;

// Indexes given to At start at 0, unlike those of Lua tables. The functions that misuse a message
// do not catch their errors, so each one ends the call and is logged.
constexpr std::string_view kMessages = R"lua(
local M = class("ZHotfix.Messages")
function M.Ready()
    local res = ProtoMessage.New("ZProto.PvpReadyRes")
    local first = ProtoMessage.New("ZProto.PvpReady")
    first:Set("ActorId", 7)
    res:Add("Players", first)
    res:Add("Players", first)
    res:At("Players", 1):Set("Online", 1)
    return res
end
function M.Describe(res)
    return res:Count("Players") .. " " .. res:At("Players", 0):Get("ActorId") .. " "
        .. res:At("Players", 1):Get("Online")
end
function M.Past(res) return res:At("Players", 2) end
function M.Wrong(res) res:At("Players", 0):Set("Online", "yes") end
function M.Unknown(res) return res:Get("Speed") end
function M.Singular(res) return res:Get("Players") end
function M.Unnamed() return ProtoMessage.New("ZProto.Nothing") end
function M.Absent()
    local resp = ProtoMessage.New("Zorlo.Proto.LoginResp")
    resp:Mutable("PlayerAttr"):Set("UserId", 5)
    local held = resp:Has("PlayerAttr")
    resp:Set("PlayerAttr", nil)
    return tostring(held) .. " " .. tostring(resp:Has("PlayerAttr")) .. " " .. resp:Get("PlayerAttr"):Get("UserId")
end
function M.NilText() ProtoMessage.New("Zorlo.Proto.LoginReq"):Set("AcctName", nil) end
function M.Constant(id)
    local row = PBData.Get("Constant", id)
    return row and row:Get("Number")
end
function M.Change(id) PBData.Get("Constant", id):Set("Number", "changed") end
)lua";

class ProtoFieldsTest : public Testing::HotfixTest {
protected:
    ProtoFieldsTest() { Load(kMessages); }

    // The result is empty when the script returns nil or fails; only the log tells these apart.
    std::any Call(const char* method, std::vector<std::any> args = {}) {
        return m_impl.Invoke("ZHotfix.Messages", method, {}, args);
    }
};

TEST_F(ProtoFieldsTest, MessagesAreMadeByFullNameAndFilledByFieldName) {
    const std::any made = Call("Ready");
    // The cast must name exactly the type stored in the any, the shared pointer to the base class;
    // any other type makes it throw. The concrete class is then checked by dynamic_cast.
    const auto message = std::any_cast<std::shared_ptr<google::protobuf::Message>>(made);
    const auto& res = dynamic_cast<const ZProto::PvpReadyRes&>(*message);
    ASSERT_EQ(res.players_size(), 2);
    EXPECT_EQ(res.players(0).actorid(), 7);
    EXPECT_EQ(res.players(1).actorid(), 7);  // Added as a copy, so the second change stays its own.
    EXPECT_EQ(res.players(0).online(), 0);
    EXPECT_EQ(res.players(1).online(), 1);
    // The same message goes back to the script: 2 players, ActorId 7 for the first, Online 1 for
    // the second.
    EXPECT_EQ(std::any_cast<std::string>(Call("Describe", {made})), "2 7 1");
    // A class that no schema declares is an error of the script's, named after the member.
    EXPECT_FALSE(Call("Unnamed").has_value());
    EXPECT_THAT(m_log.TakeErrors(),
                ElementsAre(HasSubstr("ProtoMessage.New: No message class is named ZProto.Nothing.")));
}

TEST_F(ProtoFieldsTest, FieldsAreCheckedByNameTypeAndIndex) {
    const std::any made = Call("Ready");
    // The calls run in the order of the errors expected below, one error each. The message has two
    // players, so index 2 is the first out of range. Arguments are counted with the object as #1,
    // which makes the value given to Set #3.
    for (const char* misuse : {"Past", "Wrong", "Unknown", "Singular"})
        Call(misuse, {made});
    EXPECT_THAT(
        m_log.TakeErrors(),
        ElementsAre(
            HasSubstr("bad argument #3 to 'ProtoMessage.At' (index 2 out of range for Players, which has 2)"),
            HasSubstr("bad argument #3 to 'ProtoMessage.Set' (integer expected, got string)"),
            HasSubstr("bad argument #2 to 'ProtoMessage.Get' (ZProto.PvpReadyRes has no field Speed)"),
            HasSubstr("bad argument #2 to 'ProtoMessage.Get' (the field Players is repeated)")));
}

// As a generated message's setter does: a sub-record set to nil is absent again, a text refuses nil.
TEST_F(ProtoFieldsTest, ASubRecordSetToNilIsAbsentAndATextRefusesNil) {
    // Mutable creates the sub-record, so Has is true at first. Once it is absent, Get still
    // answers with a record of defaults, whose UserId is 0 and not the 5 set before.
    EXPECT_EQ(std::any_cast<std::string>(Call("Absent")), "true false 0");
    Call("NilText");
    EXPECT_THAT(m_log.TakeErrors(),
                ElementsAre(HasSubstr("bad argument #3 to 'ProtoMessage.Set' (string expected, got nil)")));
}

TEST_F(ProtoFieldsTest, RowsOfTheTablesAreReadOnly) {
    Testing::LoadConfig(R"(CfgConstantList { Id: 3 Number: "three" })");
    EXPECT_EQ(std::any_cast<std::string>(Call("Constant", {3})), "three");
    // A missing row is nil to the script and no error, so the log stays empty until Change.
    EXPECT_FALSE(Call("Constant", {4}).has_value());
    Call("Change", {3});
    EXPECT_THAT(m_log.TakeErrors(), ElementsAre(HasSubstr("is read only")));
    // Read again in C++, to show that the refused Set left the shared row as it was.
    EXPECT_EQ(Config::PBData::ConstantDic()[3]->number(), "three");
}

}  // namespace
}  // namespace Zorlo
