/*
 * Checks the argument readers of script calls: what they return, what they leave in the output and
 * which errors they log.
 */
#include "script/LScriptUtils.h"
#include "script/values/LRVRun.h"
#include "support/ScriptFixture.h"

namespace Zorlo::Testing {
namespace {

using namespace LScriptUtils;
using LScriptUtilsTest = ScriptTest;

TEST_F(LScriptUtilsTest, AReaderChecksThePositionAndLeavesTheKindToTheGetter) {
    LRVRun args{2.9, "a"};
    int32_t number = -1;
    EXPECT_TRUE(TryGetArg_Int(m_holder, args, 0, 2, number));
    EXPECT_EQ(number, 2);
    // The position is valid, so the reader succeeds although "a" is no number; the getter logs
    // that and gives 0 in place of the old 2.
    EXPECT_TRUE(TryGetArg_Int(m_holder, args, 1, 2, number));
    EXPECT_EQ(number, 0);
    ExpectErrors({"LRV is not number type"});

    std::optional<std::string> text;
    EXPECT_FALSE(TryGetArg_String(m_holder, args, -1, 2, text));
    EXPECT_FALSE(TryGetArg_String(m_holder, args, 0, 0, text));
    // The length passed in sets the limit, not the two values that args holds.
    EXPECT_FALSE(TryGetArg_String(m_holder, args, 1, 1, text));
    EXPECT_EQ(text, "");
    ExpectErrors({"TryGetArg error,index smaller then 0", "ValidateArg error,argsLength smaller then 0",
                  "TryGetArg error,index is out of range"});
}

TEST_F(LScriptUtilsTest, TheGenericReaderRefusesAnUndefinedValue) {
    LRVRun args{m_owner};
    std::shared_ptr<LScriptObject> object;
    EXPECT_TRUE(TryGetArg<LScriptObject>(m_holder, args, 0, 1, object));
    EXPECT_EQ(object, m_owner);

    LRV undefined[1];
    EXPECT_FALSE(TryGetArg<LScriptObject>(m_holder, std::span<LRV>(undefined), 0, 1, object));
    // A refused read clears the output, so the object found before does not linger.
    EXPECT_EQ(object, nullptr);
    ExpectErrors({"TryGetArg error,base val is undefined"});
}

}  // namespace
}  // namespace Zorlo::Testing
