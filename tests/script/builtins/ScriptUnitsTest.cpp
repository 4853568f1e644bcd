#include <gtest/gtest.h>

#include "battle/units/objects/LFightObject.h"
#include "script/builtins/ScriptUnits.h"
#include "script/builtins/ScriptWorker.h"

namespace Zorlo::Testing {
namespace {

/// The message of the NullError that `action` throws, or a note that it threw none.
std::string NullErrorOf(auto&& action) {
    try {
        action();
    } catch (const NullError& error) {
        return error.what();
    }
    return "(no NullError)";
}

TEST(ScriptUnitsTest, ArgumentsAreDescribedInTheirOrder) {
    EXPECT_EQ(ArgsDesc(7, "text", 1.5f), "7,text,1.5");
    // An empty first field leaves the description starting with its separator.
    EXPECT_EQ(ArgsDesc("", 3, -4), ",3,-4");
    EXPECT_EQ(SpacedArgsDesc("a", 2), "a, 2");
}

TEST(ScriptUnitsTest, AWrongOwnerIsReportedInTheLibrarysWords) {
    EXPECT_EQ(NullErrorOf([] { OwnerAs<LFightObject>(nullptr, "The owner is no unit: {}"); }),
              "The owner is no unit: ");
    EXPECT_EQ(NullErrorOf([] { OwnerAs<LFightObject>(nullptr, "No unit."); }), "No unit.");
    EXPECT_EQ(NullErrorOf([] { OwnerAs<LFightObject>(nullptr); }),
              " is not the kind of object that the built-in acts on.");
}

TEST(ScriptUnitsTest, ANullThatAScriptPassedIsReportedInTheLibrarysWords) {
    EXPECT_EQ(NullErrorOf([] { Present(std::shared_ptr<LFightObject>(), "A list of units holds a null."); }),
              "A list of units holds a null.");
    EXPECT_FALSE(HasUnits(nullptr));
    EXPECT_FALSE(HasUnits(std::make_shared<XTable<LFightObject>>()));
}

}  // namespace
}  // namespace Zorlo::Testing
