/*
 * Checks how an object starts, replaces and stops its scripts, and how it reads as a script value.
 * Each stop shows in the trace with the script's key, and keys on the strict axis count up from 1,
 * so expected traces follow from the order of starts. During runs code inside one such stop, to
 * change the owner midway.
 */
#include "script/values/IXData.h"
#include "script/values/XTable.h"
#include "support/TracedScripts.h"

namespace Zorlo {
namespace {

using enum LScriptType;
using testing::ElementsAre;
using testing::FieldsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class LScriptObjectTest : public Testing::TracedBattleTest {
protected:
    LScriptObjectTest() {
        Testing::TracedScriptMgr::PlugIn();
        m_owner = std::make_shared<Testing::TestOwner>(BeginLogicOnly().LogicHolder(), 7);
    }

    ScriptStart Start(LScriptType type, std::string_view name = "lasting") {
        return m_owner->StartScript(type, TimeAxis::StrictAxis, name);
    }

    std::shared_ptr<LScriptObject> m_owner;
};

TEST_F(LScriptObjectTest, AStartIsToldApartFromAFailureWithTheSameKey) {
    // A lazy start can have the key -1, which a failed start returns too, so only the second field
    // tells them apart.
    EXPECT_THAT(m_owner->StartScript(SCRIPT_TYPE_AI, TimeAxis::LazyAxis, "lasting"), FieldsAre(-1, true));
    EXPECT_THAT(Start(SCRIPT_TYPE_AI, "broken"), FieldsAre(-1, false));
    EXPECT_THAT(m_log.TakeErrors(), ElementsAre(HasSubstr("failed to StartScript broken,1")));
    EXPECT_THAT(Start(SCRIPT_TYPE_AI, "missing"), FieldsAre(0, false));
    EXPECT_THAT(Start(SCRIPT_TYPE_AI, "instant"), FieldsAre(1, true));

    // None of those replaced the first script.
    EXPECT_THAT(TakeTrace(), IsEmpty());
    m_owner->StopAllScript();
    EXPECT_THAT(TakeTrace(), ElementsAre("scripts.Stop -1"));
}

TEST_F(LScriptObjectTest, OnlyMultiInstanceTypesRunSideBySide) {
    // The keys are AI 1, buffs 2 and 3, AI 4, hurts 5 and 6; the second AI start stops 1, while
    // buffs and hurts pile up.
    for (const LScriptType type : {SCRIPT_TYPE_AI, SCRIPT_TYPE_BUFF, SCRIPT_TYPE_BUFF, SCRIPT_TYPE_AI,
                                   SCRIPT_TYPE_SKILL_HURT, SCRIPT_TYPE_SKILL_HURT})
        Start(type);
    EXPECT_THAT(TakeTrace(), ElementsAre("scripts.Stop 1"));
    m_owner->StopScriptByType(SCRIPT_TYPE_BUFF);
    EXPECT_THAT(TakeTrace(), ElementsAre("scripts.Stop 2", "scripts.Stop 3"));

    // The owner counts as dead only after its scripts have stopped; the second Destroy stops
    // nothing more.
    During("scripts.Stop 4", [&] { EXPECT_FALSE(m_owner->IsDeath()); });
    m_owner->Destroy();
    m_owner->Destroy();
    EXPECT_THAT(TakeTrace(), ElementsAre("scripts.Stop 4", "scripts.Stop 5", "scripts.Stop 6"));
    EXPECT_TRUE(m_owner->IsDeath());
    m_owner->DoBegin();
    EXPECT_FALSE(m_owner->IsDeath());
}

TEST_F(LScriptObjectTest, AStoppingScriptMayStartAnotherOrLetGoOfItsOwner) {
    Start(SCRIPT_TYPE_BUFF);
    Start(SCRIPT_TYPE_AI);
    // The new buff gets key 3 and outlives StopAllScript, since its type is already being stopped.
    During("scripts.Stop 1", [&] { Start(SCRIPT_TYPE_BUFF); });
    m_owner->StopAllScript();
    EXPECT_THAT(TakeTrace(), ElementsAre("scripts.Stop 1", "scripts.Stop 2"));

    Start(SCRIPT_TYPE_BUFF);
    // Drops the fixture's reference during Destroy, which must still go on to stop 4.
    During("scripts.Stop 3", [&] { m_owner.reset(); });
    m_owner->Destroy();
    EXPECT_THAT(TakeTrace(), ElementsAre("scripts.Stop 3", "scripts.Stop 4"));
}

TEST_F(LScriptObjectTest, WhileAllAreStoppedTheTypesStillToComeStayWithinReach) {
    Start(SCRIPT_TYPE_SKILL_HURT);
    Start(SCRIPT_TYPE_BUFF);
    Start(SCRIPT_TYPE_AI);
    Start(SCRIPT_TYPE_AI_PURSUE);
    // The hook stops 4 at once, and its new AI script 5 replaces 3. The outer loop then stops buff
    // 2, and also 5, because the turn of the AI type was still to come.
    During("scripts.Stop 1", [&] {
        m_owner->StopScriptByType(SCRIPT_TYPE_AI_PURSUE);
        Start(SCRIPT_TYPE_AI);
    });
    m_owner->StopAllScript();
    EXPECT_THAT(TakeTrace(), ElementsAre("scripts.Stop 1", "scripts.Stop 4", "scripts.Stop 3",
                                         "scripts.Stop 2", "scripts.Stop 5"));

    // The order of the types starts afresh.
    Start(SCRIPT_TYPE_AI);
    Start(SCRIPT_TYPE_BUFF);
    m_owner->StopAllScript();
    EXPECT_THAT(TakeTrace(), ElementsAre("scripts.Stop 6", "scripts.Stop 7"));
}

TEST_F(LScriptObjectTest, ItStandsInForATableOfItselfButForNoPlainValue) {
    const LRObj value(m_owner);
    EXPECT_THAT(value.GetValue<XTable<LScriptObject>>()->GetAll(), ElementsAre(m_owner));
    EXPECT_EQ(value.GetValue<XTable<IXData>>()->GetFirst()->GetObject(), m_owner);
    EXPECT_THROW(value.GetValue<std::string>(), CastError);
}

}  // namespace
}  // namespace Zorlo
