// Data sets that scripts build and let go of are freed, however their tables moved between them.
#include <gmock/gmock.h>

#include "hotfix/HotfixFixture.h"
#include "hotfix/bindings/Bindings.h"

namespace Zorlo::Testing {
namespace {

class DataSetBindingTest : public HotfixTest {
protected:
    DataSetBindingTest() { Load("local Nothing = class('ZHotfix.Nothing')"); }

    size_t InUseAfterCollecting() {
        Run("collectgarbage() collectgarbage()");
        return Bindings::DataHomesInUse();
    }
};

TEST_F(DataSetBindingTest, SetsThatTradeTablesBackAndForthAreFreed) {
    const size_t before = InUseAfterCollecting();
    // Tables move and are shared between sets: two sets that would come to keep each other alive are
    // refused the step that closes the circle.
    Run(R"lua(
Refused = 0
for _ = 1, 50 do
    local a, b = DataSet.New(), DataSet.New()
    a:Set("T", DataTable.New("first"))
    local first = a:Get("T")
    a:Set("T", DataTable.New("second"))
    b:Set("X", first)
    b:Set("X", DataTable.New("third"))
    -- Moving it back would make the two homes keep each other.
    if not pcall(a.Set, a, "Y", first) then Refused = Refused + 1 end
    local left, right = DataSet.DesSerialize("{L}\r\n[c]\r\n"), DataSet.DesSerialize("{R}\r\n[c]\r\n")
    left:Set("R", right:Get("R"))
    right:Set("again", right:Get("R"))
    if not pcall(right.Set, right, "L", left:Get("L")) then Refused = Refused + 1 end
    -- A shared table that a set let go of is shared again.
    local second = left:Get("R")
    left:Set("R", DataTable.New("sixth"))
    b:Set("W", second)
end
)lua");
    EXPECT_EQ(InUseAfterCollecting(), before);
    Run("assert(Refused == 100, Refused)");
}

TEST_F(DataSetBindingTest, ARowKeptByAScriptKeepsItsTableUntilItIsDropped) {
    const size_t before = InUseAfterCollecting();
    Run(R"lua(
local set = DataSet.New()
local table = DataTable.New("T")
table:NewColumn("a")
set:Set("T", table)
Kept = table:NewRow()
Kept:Set("A", "x")
-- A table shared by a second set outlives the set that read it, through the second one.
local other = DataSet.New()
other:Set("L", DataSet.DesSerialize("{L}\r\n[c]\r\n"):Get("L"))
Shared = other:Get("L"):NewRow()
)lua");
    EXPECT_GT(InUseAfterCollecting(), before);
    Run("Shared:Set('C', 'y') assert(Kept:Get(0) == 'x' and Shared:Get(0) == 'y') Kept, Shared = nil, nil");
    EXPECT_EQ(InUseAfterCollecting(), before);
}

}  // namespace
}  // namespace Zorlo::Testing
