/*
 * Fills configuration tables from text and lets a Lua class read them back, by plain number
 * through PBData.Get and by name through a field of CfgBattleSysParamsExtend. The Lua functions
 * add their findings to the global Trace, which each test compares in order after it has loaded
 * its rows and made its call.
 */
#include <gmock/gmock.h>

#include "hotfix/HotfixFixture.h"
#include "support/Tables.h"

namespace Zorlo {
namespace {

using namespace testing;

constexpr std::string_view kLayer = R"lua(
Trace = {}
local C = class("ZHotfix.Config")
local function note(text) Trace[#Trace + 1] = tostring(text) end
-- A relation's row by its number, every number that the enumeration gives, and one that it does not.
function C.Relations()
    for _, key in ipairs({1, 3, 8, 9, -1}) do
        local row = PBData.Get("MapRelation", key)
        note(row and row:Get("LandImage") or "nil")
    end
end
function C.MapAttr()
    local row = CfgBattleSysParamsExtend.MapAttrId
    note(row.ValueInt .. " " .. row:Get("Id"))
end
)lua";

class ConfigBindingTest : public Testing::HotfixTest {
protected:
    ConfigBindingTest() { Load(kLayer); }
    void Call(std::string_view method) { m_impl.Invoke("ZHotfix.Config", method, {}, {}); }
};

TEST_F(ConfigBindingTest, ATableKeyedByAnEnumerationFindsEveryRow) {
    Testing::LoadConfig(R"(
        CfgMapRelationList { Id: Self LandImage: "self" }
        CfgMapRelationList { Id: Enemy LandImage: "enemy" }
        CfgMapRelationList { Id: DummyAlly LandImage: "dummy" }
        CfgMapRelationList { Id: 9 LandImage: "nine" }
    )");
    Call("Relations");
    // The Lua side asks for 1, 3, 8, 9 and -1 in that order. The row written as a bare 9 is found
    // too, and only -1 gives "nil".
    EXPECT_THAT(Trace(), ElementsAre("self", "enemy", "dummy", "nine", "nil"));
}

TEST_F(ConfigBindingTest, TheMapAttributeKeyIsARowWithItsValue) {
    Testing::LoadConfig("CfgBattleSysParamsList { Id: 68 ValueInt: 7 }");
    Call("MapAttr");
    EXPECT_THAT(Trace(), ElementsAre("7 68"));
}

}  // namespace
}  // namespace Zorlo
