#include <gmock/gmock.h>

#include "engine/tasks/Task.h"
#include "framework/core/events/IEvent.h"
#include "framework/core/modules/ILogout.h"
#include "framework/core/proto/IMessage.h"
#include "hotfix/HotError.h"
#include "hotfix/HotfixFixture.h"
#include "net/CmdModule2Hot.h"

namespace Zorlo {
namespace {

using namespace testing;

// Each hook notes its call in Trace, so that a test sees what ran and in which order.
constexpr std::string_view kClasses = R"lua(
Trace = {}
local function note(text) Trace[#Trace + 1] = text end

local Quiet = class("ZHotfix.QuietModule", CmdModule2Hot)

local Loud = class("ZHotfix.LoudModule", CmdModule2Hot)
function Loud:OnLogout()
    note("logout")
    CmdModule2Hot.OnLogout(self)  -- the base, which comes back to this adaptor
end
function Loud:KillInstance() note("kill"); return false end
function Loud:ToString() return "loud module" end

local Keeper = class("ZHotfix.Keeper", ILogout)
function Keeper:OnPreload() note("preload") end
function Keeper:KillInstance() return self.keep ~= true end

local Counter = class("ZHotfix.Counter", ITask)
function Counter:ctor() self.left = 2 end
function Counter:MoveNext() self.left = self.left - 1; note("step"); return self.left >= 0 end
function Counter:Current() return Wait.Seconds(0.5) end

local Evt = class("ZHotfix.Evt", IEvent)
function Evt:ctor() self.param1 = "inside"; self:SetParam2("through the interface") end
)lua";

class AdaptorTest : public Testing::HotfixTest {
protected:
    AdaptorTest() { Load(kClasses); }
};

// A chain of bases that loops back on itself is refused where it is declared, and one that a script ties
// by hand ends the walk along it instead of holding the client up.
TEST_F(AdaptorTest, AChainOfBasesThatLoopsNeverHoldsTheClientUp) {
    Run(R"(local A = class("ZHotfix.LoopA", ILogout); class("ZHotfix.LoopB", A))");
    EXPECT_THAT([this] { Run(R"(class("ZHotfix.LoopA", ZHotfix.LoopB))"); },
                ThrowsMessage<HotError>(HasSubstr("the class ZHotfix.LoopA cannot stand on itself")));
    Run(R"(rawset(ZHotfix.LoopA, "__base", ZHotfix.LoopB))");
    std::string outcome;
    try {
        outcome = Make<ILogout>("LoopB") ? "made" : "none";
    } catch (const std::exception& error) {
        outcome = error.what();
    }
    EXPECT_THAT(outcome, HasSubstr("The class ZHotfix.LoopB is no"));
}

TEST_F(AdaptorTest, AClassAdaptorFallsBackWhereTheClassHasNoHook) {
    const auto quiet = Make<CmdModule2Hot>("QuietModule");
    quiet->OnLogout();
    quiet->OnBackstage();
    EXPECT_TRUE(quiet->KillInstance());  // A module without an answer leaves the list.

    const auto loud = Make<CmdModule2Hot>("LoudModule");
    loud->OnLogout();  // Its call of the base reaches the adaptor again, which then does nothing.
    EXPECT_FALSE(loud->KillInstance());
    EXPECT_THAT(Trace(), ElementsAre("logout", "kill"));
}

TEST_F(AdaptorTest, EachObjectLooksAMethodUpOnceAndKeepsWhatItFound) {
    const auto quiet = Make<CmdModule2Hot>("QuietModule");
    const auto loud = Make<CmdModule2Hot>("LoudModule");
    quiet->OnLogout();
    loud->OnLogout();
    Run(R"lua(
        function ZHotfix.QuietModule:OnLogout() Trace[#Trace + 1] = "late quiet" end
        function ZHotfix.LoudModule:OnLogout() Trace[#Trace + 1] = "new loud" end
    )lua");
    quiet->OnLogout();  // Found missing once: never looked up again.
    loud->OnLogout();   // Found once: kept.
    EXPECT_THAT(Trace(), ElementsAre("logout", "logout"));
    // Another object of the class makes its own lookups.
    Make<CmdModule2Hot>("QuietModule")->OnLogout();
    EXPECT_THAT(Trace(), ElementsAre("late quiet"));
}

TEST_F(AdaptorTest, TheTextFormIsTheInterpretedOneOrTheClassName) {
    EXPECT_EQ(Make<CmdModule2Hot>("QuietModule")->ToString(), "ZHotfix.QuietModule");
    EXPECT_EQ(Make<CmdModule2Hot>("LoudModule")->ToString(), "loud module");
    EXPECT_EQ(Make<ILogout>("Keeper")->ToString(), "ZHotfix.Keeper");
}

TEST_F(AdaptorTest, AnInterfaceAdaptorFailsForAMissingMethod) {
    const auto keeper = Make<ILogout>("Keeper");
    keeper->OnPreload();
    EXPECT_THAT(Trace(), ElementsAre("preload"));
    EXPECT_TRUE(keeper->KillInstance());
    try {
        keeper->OnLogout();
        ADD_FAILURE() << "no failure";
    } catch (const HotError& error) {
        EXPECT_STREQ(error.what(), "can't find the method: ZHotfix.Keeper.OnLogout:ILogout, paramCount=0");
    }
}

TEST_F(AdaptorTest, AnInterpretedTaskStepsAndWaits) {
    const auto counter = Make<ITask>("Counter");
    EXPECT_TRUE(counter->MoveNext());
    EXPECT_EQ(counter->Current().GetKind(), Wait::Kind::Seconds);
    EXPECT_FLOAT_EQ(counter->Current().Duration(), 0.5f);
    EXPECT_TRUE(counter->MoveNext());
    EXPECT_FALSE(counter->MoveNext());
    counter->Dispose();  // Missing: nothing happens.
    counter->Reset();
    EXPECT_THAT(Trace(), ElementsAre("step", "step", "step"));
}

TEST_F(AdaptorTest, AnEventReadsOnlyWhatWasSetThroughTheInterface) {
    const auto event = Make<IEvent>("Evt");
    EXPECT_FALSE(event->param1().has_value());
    EXPECT_EQ(std::any_cast<std::string>(event->param2()), "through the interface");
}

}  // namespace
}  // namespace Zorlo
