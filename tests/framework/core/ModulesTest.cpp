/*
 * Checks the order in which modules get their passes, what happens when one fails or vanishes
 * during a pass, and that a logout renews singletons. Each recorder appends its steps to a trace
 * shared by the whole test, then runs a hook through which the test interferes in the middle of a
 * pass. The tests compare the trace for order and the log for errors.
 */
#include "framework/core/facades/XInterface.h"
#include "framework/core/modules/Singleton.h"
#include "framework/core/modules/XModule.h"
#include "support/Fixtures.h"

namespace Zorlo {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;

class Recorder final : public XModule {
public:
    Recorder(std::string name, Testing::Trace& trace, bool stays)
        : m_name(std::move(name)), m_trace(trace), m_stays(stays) {}

    void OnPreload() override { Note("preload"); }
    void OnLogout() override { Note("logout"); }
    void OnBackstage() override { Note("backstage"); }
    // The answer decides whether the module is dropped: in the first test b answers true and gets
    // no backstage step, while a answers false and does.
    bool KillInstance() override {
        Note("kill");
        return !m_stays;
    }
    std::string ToString() const override {
        if (m_name.empty())
            throw std::runtime_error("no name");
        return m_name;
    }

    Action hook = [] {};

private:
    // The step is written before the hook runs, so a step that throws still shows in the trace.
    void Note(const char* step) {
        m_trace.push_back(m_name + " " + step);
        hook();
    }

    std::string m_name;
    Testing::Trace& m_trace;
    bool m_stays;
};

struct Score : Singleton<Score> {
    void OnLogout() override {}
    int points = 0;
};

class ModulesTest : public Testing::FrameworkTest {
protected:
    Testing::Trace m_trace;
};

TEST_F(ModulesTest, PassesRunInOrderAndDropTheKilled) {
    Recorder a("a", m_trace, true);
    std::optional<Recorder> b;
    // The hook runs at each step of a, hence the check that b is built only once. Although b
    // appears in the middle of the preload pass, that same pass still reaches it.
    a.hook = [&] {
        if (!b)
            b.emplace("b", m_trace, false);
    };
    // The other tests never call this and their recorders are reached all the same, so
    // construction already registers a module. Adding it again gives no second entry in the trace.
    XInterface::AddModule(a);
    XInterface::DoPreload();
    XInterface::LogoutModulesOnlyFromEngine();
    ModuleList::Instance().Backstage();

    // Preload follows the order of registration, logout and kill go backwards.
    EXPECT_THAT(m_trace, ElementsAre("a preload", "b preload", "b logout", "a logout", "b kill", "a kill",
                                     "a backstage"));
    EXPECT_THAT(m_log.TakeErrors(), ElementsAre(HasSubstr("XTimerMgr,The operation is not implemented.")));
}

TEST_F(ModulesTest, AModuleMayFailOrDestroyAnother) {
    Recorder a("a", m_trace, true);
    auto b = std::make_unique<Recorder>("b", m_trace, true);
    Recorder c("c", m_trace, false);
    c.hook = [&] {
        // c comes first in the backward pass and destroys b before its turn, so b leaves no line
        // at all.
        b.reset();
        throw std::runtime_error("boom");
    };
    XInterface::LogoutModulesOnlyFromEngine();

    EXPECT_THAT(m_trace, ElementsAre("c logout", "a logout", "c kill", "a kill"));
    // The logout error carries the type of the exception, the kill error only its message.
    EXPECT_THAT(m_log.TakeErrors(), ElementsAre(EndsWith("c,std::runtime_error: boom"), EndsWith("c,boom")));
}

TEST_F(ModulesTest, AModuleThatCannotNameItselfIsLoggedByItsTypeAndTheOthersGoOn) {
    Recorder a("a", m_trace, true);
    Recorder nameless("", m_trace, true);
    // ToString throws for the empty name too, so the log needs another name for the module and
    // takes its type.
    nameless.hook = [] { throw std::runtime_error("boom"); };
    XInterface::LogoutModulesOnlyFromEngine();

    EXPECT_THAT(m_trace, ElementsAre(" logout", "a logout", " kill", "a kill"));
    EXPECT_THAT(m_log.TakeErrors(),
                ElementsAre(HasSubstr("Recorder,std::runtime_error: boom"), HasSubstr("Recorder,boom")));
}

TEST_F(ModulesTest, ASingletonIsMadeAfreshAfterEachLogout) {
    for (int logout = 0; logout < 2; ++logout) {
        ++Score::instance().points;
        // Two increments give 2 in the second round only if the first round's instance is gone.
        EXPECT_EQ(++Score::instance().points, 2);
        XInterface::LogoutModulesOnlyFromEngine();
    }
}

}  // namespace
}  // namespace Zorlo
