/*
 * Checks the listener that guards a view's method: what the method throws is logged, and the
 * event's send goes on. The guarded listener must also equal the plain binding of the same method
 * and object, because unregistering finds a listener by comparing.
 */
#include "battle/view/ViewListener.h"
#include "framework/core/events/XEventDispatcher.h"
#include "support/Fixtures.h"

namespace Zorlo {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr ColdEventId kHit = ColdEventId::FightObj_UpdateHp;

struct BrokenView {
    void OnHit(const EventPtr&) {
        // Counted before the throw, so the count shows that the view was reached although the call
        // never completes.
        ++calls;
        throw NullError("the view has no model");
    }
    int calls = 0;
};

class ViewListenerTest : public Testing::FrameworkTest {
protected:
    XEventDispatcher m_hub;
    BrokenView m_view;
    std::vector<std::string> m_trace;
};

TEST_F(ViewListenerTest, AViewsErrorIsLoggedAndTheSendGoesOnToTheLogicsListeners) {
    m_hub.RegisterEvent(kHit, ViewListener<&BrokenView::OnHit>(m_view));
    // Registered after the view that throws, so its entry in the trace shows that the send went on
    // past the error.
    m_hub.RegisterEvent(kHit, [this](const EventPtr&) { m_trace.push_back("logic"); });

    EXPECT_NO_THROW(m_hub.SendEvent(kHit, nullptr));
    EXPECT_EQ(m_view.calls, 1);
    EXPECT_THAT(m_trace, ElementsAre("logic"));
    EXPECT_THAT(m_log.TakeErrors(), ElementsAre(HasSubstr("the view has no model")));
}

TEST_F(ViewListenerTest, TheGuardedListenerEqualsThePlainOneSoEitherUnregistersIt) {
    EXPECT_EQ(ViewListener<&BrokenView::OnHit>(m_view), Bind<&BrokenView::OnHit>(m_view));
    m_hub.RegisterEvent(kHit, ViewListener<&BrokenView::OnHit>(m_view));
    // Registered guarded and removed plain: a hit sent afterwards must reach nobody.
    m_hub.UnregisterEvent(kHit, Bind<&BrokenView::OnHit>(m_view));

    m_hub.SendEvent(kHit, nullptr);
    EXPECT_EQ(m_view.calls, 0);
    EXPECT_THAT(m_log.TakeErrors(), IsEmpty());
}

}  // namespace
}  // namespace Zorlo
