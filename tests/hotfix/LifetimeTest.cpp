/*
 * Pins down how long Lua instances and the native adaptors that hold them live. Tests create an
 * instance through Make, drop native holders or destroy the domain in a chosen order, and then
 * look at what is left. On the Lua side a weak table counts the instances that survive a
 * collection; on the native side a weak_ptr shows whether the adaptor is gone. The last test turns
 * to modules that a script itself keeps across a logout.
 */
#include <gmock/gmock.h>

#include "framework/core/events/IEvent.h"
#include "framework/core/modules/ILogout.h"
#include "framework/core/modules/ModuleList.h"
#include "hotfix/HotfixFixture.h"

namespace Zorlo {
namespace {

using namespace testing;

// Weak holds its values weakly, so listing an instance there does not keep it alive. Alive runs
// the collector before it counts, and counts with pairs because collected entries leave holes that
// the # operator does not handle reliably.
constexpr std::string_view kHeld = R"lua(
Weak = setmetatable({}, { __mode = "v" })
local Held = class("ZHotfix.Held", ILogout)
function Held:ctor() Weak[#Weak + 1] = self end
function Held:OnLogout() self.loggedOut = true end
function Held:KillInstance() return false end

local Probe = class("ZHotfix.Probe")
function Probe.Alive()
    collectgarbage()
    collectgarbage()
    local count = 0
    for _ in pairs(Weak) do count = count + 1 end
    return count
end
)lua";

class LifetimeTest : public Testing::HotfixTest {
protected:
    LifetimeTest() { Load(kHeld); }

    int32_t Alive() { return std::any_cast<int32_t>(m_impl.Invoke("ZHotfix.Probe", "Alive", {}, {})); }
};

TEST_F(LifetimeTest, AnInstanceLivesExactlyAsLongAsNativeCodeHoldsItsAdaptor) {
    std::shared_ptr<ILogout> held = Make<ILogout>("Held");
    std::shared_ptr<ILogout> copy = held;
    EXPECT_EQ(Alive(), 1);
    held.reset();
    EXPECT_EQ(Alive(), 1);  // The copy shares the pin.
    copy->OnLogout();
    std::weak_ptr<ILogout> pin = copy;
    copy.reset();
    EXPECT_TRUE(pin.expired());
    EXPECT_EQ(Alive(), 0);
}

TEST_F(LifetimeTest, AnAdaptorThatOutlivesItsDomainDoesNothing) {
    const std::shared_ptr<ILogout> held = Make<ILogout>("Held");
    m_impl.Destroy();
    // The adaptor may still be called, but no script runs any more: KillInstance gives false and
    // ToString an empty text.
    held->OnLogout();
    EXPECT_FALSE(held->KillInstance());
    EXPECT_EQ(held->ToString(), "");
}

// An event of the layer's own class that is its own parameter: the parameter is the pin of its instance.
constexpr std::string_view kSelfEvent = R"lua(
local SelfEvent = class("ZHotfix.SelfEvent", IEvent)
function SelfEvent:ctor() self:SetParam1(self); self:SetParam2({ self }) end
)lua";

TEST_F(LifetimeTest, AnEventThatHoldsItselfLivesWithItsDomainAndGoesWithIt) {
    Run(kSelfEvent);
    std::shared_ptr<IEvent> event = Make<IEvent>("SelfEvent");
    // The script passed self, and native code gets back the very adaptor it already holds, not a
    // second one for the same instance. That is what closes the circle this test is about.
    ASSERT_EQ(std::any_cast<EventPtr>(event->param1()).get(), event.get());
    const std::weak_ptr<IEvent> watched = event;
    event.reset();
    Run("collectgarbage() collectgarbage()");
    ASSERT_FALSE(watched.expired());  // What the script handed over stays while the domain lives.
    m_impl.Destroy();
    EXPECT_TRUE(watched.expired());
}

TEST_F(LifetimeTest, AnEventThatHoldsItselfAndOutlivesItsDomainGoesWithItsLastHolder) {
    Run(kSelfEvent);
    std::shared_ptr<IEvent> event = Make<IEvent>("SelfEvent");
    const std::weak_ptr<IEvent> watched = event;
    m_impl.Destroy();
    ASSERT_FALSE(watched.expired());
    // The circle is broken by the end of the domain, so `event` is now the last holder and its
    // reset must free the adaptor.
    EXPECT_FALSE(event->param1().has_value());  // Inert: the closed domain's values are gone.
    event.reset();
    EXPECT_TRUE(watched.expired());
}

TEST_F(LifetimeTest, ReloadsStartAFreshDomainEachTime) {
    std::vector<std::shared_ptr<ILogout>> kept;
    for (int reload = 0; reload < 3; ++reload) {
        kept.push_back(Make<ILogout>("Held"));
        EXPECT_EQ(Alive(), 1);  // Only this domain's instance: the earlier ones went with their domains.
        m_impl.Destroy();
        // After Destroy this load opens a new domain with an empty Weak table, which is why Alive
        // starts again from zero in each round.
        Load(kHeld);
    }
    // These three adaptors belong to three closed domains; calling them must not touch the fourth,
    // which is now loaded.
    for (const auto& module : kept)
        module->OnLogout();
    EXPECT_EQ(Alive(), 0);
}

TEST_F(LifetimeTest, AModuleThatTheLayerKeepsPastALogoutStaysTheOldLivingInstance) {
    // Kept and Trace are globals because the second chunk reads them after the logout; locals
    // would end with this chunk.
    Run(R"lua(
        Trace = {}
        Kept = { sdk = ColdDKMgr.Instance(), guide = GuideMgr.Instance(), selection = SelectionMgr.Instance() }
        Kept.sdk.onLoginFail = function() end
        Kept.selection.CurrentClickIndex = 77
    )lua");
    ModuleList::Instance().Logout();
    Run(R"lua(
        collectgarbage()
        local function note(text) Trace[#Trace + 1] = text end
        note(tostring(Kept.sdk ~= ColdDKMgr.Instance()) .. " " .. tostring(Kept.sdk.onLoginFail ~= nil) .. " "
             .. tostring(ColdDKMgr.Instance().onLoginFail == nil))
        note(tostring(Kept.guide ~= GuideMgr.Instance()))
        note(Kept.selection.CurrentClickIndex .. " " .. SelectionMgr.Instance().CurrentClickIndex)
        Kept = nil
        collectgarbage()
    )lua");
    // The old sdk module still has its callback and the new one has none. The old selection keeps
    // 77 while the new one starts at 0.
    EXPECT_THAT(Trace(), ElementsAre("true true true", "true", "77 0"));
}

}  // namespace
}  // namespace Zorlo
