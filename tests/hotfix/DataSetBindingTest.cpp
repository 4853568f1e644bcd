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
    // Two sets each take a table that the other let go of: the second move would make them keep each
    // other alive, and is refused.
    Run(R"lua(
Refused = 0
for _ = 1, 50 do
    local a, b = DataSet.New(), DataSet.New()
    a:Set("T", DataTable.New("first"))
    local first = a:Get("T")
    a:Set("T", DataTable.New("second"))
    b:Set("X", first)
    b:Set("X", DataTable.New("third"))
    -- Within one set a let-go table goes back in, and may be let go again.
    b:Set("Z", first)
    assert(b:Get("Z").TableName == "first")
    b:Set("Z", DataTable.New("fourth"))
    if not pcall(a.Set, a, "Y", first) then Refused = Refused + 1 end
end
)lua");
    EXPECT_EQ(InUseAfterCollecting(), before);
    Run("assert(Refused == 50, Refused)");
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
)lua");
    EXPECT_GT(InUseAfterCollecting(), before);
    Run("assert(Kept:Get(0) == 'x') Kept = nil");
    EXPECT_EQ(InUseAfterCollecting(), before);
}

}  // namespace
}  // namespace Zorlo::Testing
