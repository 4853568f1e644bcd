/*
 * Drives the state machine one run at a time and compares the exact sequence of start, run and end
 * steps. GotoState only notes a request, which later runs carry out, so each expected text shows
 * in which run a step falls.
 */
#include <gtest/gtest.h>

#include "framework/core/XFSMMgr.h"

namespace Zorlo {
namespace {

class XFSMMgrTest : public testing::Test {
protected:
    /// A state's steps write "<a", "a" and "a>".
    void Add(
        char id, Action onStart = [] {}) {
        m_machine.AddState(
            id,
            [this, id, onStart] {
                m_steps += {'<', id, ' '};
                onStart();
            },
            [this, id] {
                m_steps += {id, ' '};
            },
            [this, id] {
                m_steps += {id, '>', ' '};
            });
    }

    /// Each run ends in a bar.
    std::string Run(int times) {
        for (int i = 0; i < times; ++i) {
            m_machine.OnRun();
            m_steps += '|';
        }
        // Taking the text also empties it, so the next call reports new steps only.
        return std::exchange(m_steps, {});
    }

    XFSMMgr<char> m_machine;
    std::string m_steps;
};

TEST_F(XFSMMgrTest, StartStepsRunOneRunLate) {
    Add('a');
    Add('b', [this] { m_machine.GotoState('c'); });
    Add('c');
    m_machine.GotoState('a');
    EXPECT_EQ(Run(3), "|<a a |a |");

    m_machine.GotoState('c');
    // This request replaces the one for c. As b's start step asks for c in turn, b ends in the run
    // in which it started, without a run step of its own.
    m_machine.GotoState('b');
    EXPECT_EQ(Run(3), "a> |<b b> |<c c |");
    EXPECT_EQ(m_machine.GetLeftStateId(), 'b');

    // No state has this id: the end step of c comes in each run and nothing starts.
    m_machine.GotoState('?');
    EXPECT_EQ(Run(2), "c> |c> |");
}

TEST_F(XFSMMgrTest, AStartStepMayFailOrEndTheMachine) {
    Add('a', [] { throw std::runtime_error("boom"); });
    Add('b', [this] { m_machine.Destroy(); });
    m_machine.GotoState('a');
    m_machine.OnRun();
    // The first run after the request starts nothing, so the exception comes out of the second.
    // The state counts as started even so: the next run goes on with its run step and does not
    // repeat the start.
    EXPECT_THROW(m_machine.OnRun(), std::runtime_error);
    EXPECT_EQ(Run(1), "<a a |");

    m_machine.GotoState('b');
    EXPECT_EQ(Run(3), "a> |<b ||");
    EXPECT_EQ(m_machine.GetRightStateID(), '\0');
}

}  // namespace
}  // namespace Zorlo
