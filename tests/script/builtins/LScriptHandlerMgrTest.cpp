/*
 * Checks how the registry of built-in functions hands out ids and answers lookups. Init fills it
 * with the fixed functions, which take the ids 0 to 205, and whatever is registered or reserved
 * later is numbered from 206 on. Stored scripts call by id, so a shift in the fixed ids would make
 * them call other functions.
 */
#include "script/builtins/BuiltinTable.h"
#include "script/builtins/LScriptHandlerMgr.h"
#include "support/Fixtures.h"

namespace Zorlo {
namespace {

using testing::ElementsAre;

class LScriptHandlerMgrTest : public Testing::FrameworkTest {
protected:
    LScriptHandlerMgrTest() { m_builtins.Init(); }

    void RegisterHot(std::string_view name, LFuncAttr flags = LFuncAttr::none) {
        // The handler does nothing, as these tests look only at the registration.
        m_builtins.RegisterHotFunc(
            name, [](auto&&...) {}, LCSType::Void, flags);
    }

    LScriptHandlerMgr m_builtins;
};

TEST_F(LScriptHandlerMgrTest, TheFixedIdsAreThoseThatStoredScriptsCall) {
    ASSERT_EQ(m_builtins.handlerDefs().size(), 206u);
    for (const BuiltinRow& row : BuiltinTable())
        EXPECT_EQ(m_builtins.GetFunctionId(row.name), row.id) << row.name;
    EXPECT_EQ(m_builtins.GetFunctionId("get_field"), 205);

    // Lists, in id order, the functions flagged as available to the dead; a changed flag shows up
    // here.
    std::vector<std::string> forTheDead;
    for (const auto& definition : m_builtins.handlerDefs()) {
        if (definition->m_bDeathAvailable)
            forTheDead.push_back(definition->m_funcName);
    }
    EXPECT_THAT(forTheDead,
                ElementsAre("next", "GetPosition", "GetUnitType", "GetUnitId", "GetBattleSide",
                            "GetEnemySide", "WillDeathByBullet", "IsDeath", "GetSkillAttackScope"));
}

TEST_F(LScriptHandlerMgrTest, UnknownNamesAndIdsAreAnsweredWithoutThrowing) {
    EXPECT_EQ(m_builtins.GetFunction(-1), nullptr);
    EXPECT_EQ(m_builtins.GetFunction(206), nullptr);
    // 0 is also the id of the first fixed function, so the logged error is what marks the name as
    // unknown.
    EXPECT_EQ(m_builtins.GetFunctionId("Wait"), 0);
    EXPECT_THAT(m_log.TakeErrors(),
                ElementsAre(testing::HasSubstr("funcName Wait is not avaliable in script")));
}

TEST_F(LScriptHandlerMgrTest, ARefusedRegistrationTakesNoIdButADuplicateOrAReservationDoes) {
    RegisterHot("");
    m_builtins.Register("NoHandler", nullptr, LCSType::Void, LFuncAttr::none);
    m_builtins.RegisterHotFunc("NoHotHandler", nullptr, LCSType::Void, LFuncAttr::none);
    EXPECT_THAT(m_log.TakeErrors(),
                ElementsAre(testing::HasSubstr("LScriptHandler:Register param error,name:"),
                            testing::HasSubstr("LScriptHandler:Register param error,name:NoHandler"),
                            testing::HasSubstr("LScriptHandler:Register param error,name:NoHotHandler")));
    EXPECT_EQ(m_builtins.handlerDefs().size(), 206u);

    RegisterHot("First", LFuncAttr::taskWait | LFuncAttr::sameFuncName);
    // The duplicate throws, yet it uses up 207. With the reservation at 208, "Second" lands on
    // 209.
    EXPECT_THROW(RegisterHot("First"), std::invalid_argument);
    m_builtins.ReserveHotFunc("Elsewhere");
    RegisterHot("Second");

    EXPECT_EQ(m_builtins.GetFunctionId("First"), 206);
    EXPECT_EQ(m_builtins.GetFunctionId("Elsewhere"), 208);
    EXPECT_EQ(m_builtins.GetFunctionId("Second"), 209);
    const LScriptHandlerDef& first = *m_builtins.GetFunction(206);
    // Flags given together are split into one bool each.
    EXPECT_TRUE(first.m_bTaskWait && first.m_bSameFuncName && !first.m_bDeathAvailable);
}

}  // namespace
}  // namespace Zorlo
