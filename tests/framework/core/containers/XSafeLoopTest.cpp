/*
 * Checks containers that let items be added and removed while they are being run, by holding those
 * changes back until the run is over. Items write to a shared trace when they run and when they
 * are released, so one string shows the order of both. Actions hooked into an item's run or
 * release change the loop, or even free it, from inside its own calls. RunLoop returns the trace
 * since the last reading, which includes what was written before the run.
 */
#include "framework/core/containers/XSafeDictionary.h"
#include "framework/core/containers/XSafeLoop.h"
#include "support/BareHolder.h"
#include "support/Fixtures.h"

namespace Zorlo {
namespace {

using testing::ElementsAre;

/// Writes its key for a step, and "-" and its key for a release.
struct Item : IXSafeLoopItem<char> {
    Item(char name, std::string& trace) : name(name), trace(trace) {}

    char key() const override { return name; }
    bool IsPauseLoop() const override { return isPaused; }
    bool OnRun(int32_t) override {
        // The action is taken out before it is called, so it happens once even if it leads back to
        // this item. It also comes before the name is written, so an action that throws leaves no
        // trace of the step.
        if (const Action action = std::exchange(onRun, nullptr))
            action();
        trace += name;
        return !isFinished;
    }
    void Release() override {
        if (const Action action = std::exchange(onRelease, nullptr))
            action();
        trace += {'-', name};
    }

    char name;
    std::string& trace;
    bool isPaused = false;
    bool isFinished = false;
    Action onRun;
    Action onRelease;
};

using Loop = XSafeLoop<char, Item>;

class XSafeLoopTest : public Testing::FrameworkTest {
protected:
    XSafeLoopTest() { Restart(); }

    /// Only the loop owns the items.
    void Restart() {
        m_loop = std::make_unique<Loop>(m_holder);
        for (const char key : {'a', 'b', 'c'})
            Register(key);
        // The new items are still pending here, so this run calls none of them and only lets them
        // join. Tests therefore begin with an empty trace and three joined items.
        m_loop->DoLoopOnRun(100);
    }

    void Register(char key) { m_loop->RegisterItem(std::make_shared<Item>(key, m_trace)); }
    Item& At(char key) { return *m_loop->GetItem(key); }
    std::string TakeTrace() { return std::exchange(m_trace, {}); }

    /// The trace, with a "!" when the run reported a change.
    std::string RunLoop() {
        const bool changed = m_loop->DoLoopOnRun(100);
        return TakeTrace() + (changed ? "!" : "");
    }

    Testing::BareHolder m_holder;
    std::string m_trace;
    std::unique_ptr<Loop> m_loop;
};

TEST_F(XSafeLoopTest, AdditionsComeBeforeRemovalsAndFillTheLastFreedPlace) {
    At('a').onRun = [&] { Register('d'); };
    At('b').isFinished = true;
    At('c').isFinished = true;
    // Here d joins at place 3 before b and c leave places 1 and 2, so those two stay free and the
    // next run gives "ad".
    EXPECT_EQ(RunLoop(), "ab-bc-c!");
    EXPECT_EQ(RunLoop(), "ad");

    Register('e');
    Register('f');
    EXPECT_EQ(m_loop->Count(), 2);
    EXPECT_EQ(RunLoop(), "ad!");
    // The place freed last is filled first: e takes place 2 and f takes place 1, which gives the
    // order a, f, e, d.
    EXPECT_EQ(RunLoop(), "afed");
    EXPECT_EQ(m_loop->GetValues()->at(1)->name, 'f');
}

TEST_F(XSafeLoopTest, AnUnregisteredItemIsReleasedAtOnceAndLeavesAfterTheNextRun) {
    At('c').isPaused = true;
    EXPECT_TRUE(m_loop->UnregisterItem('b'));
    EXPECT_TRUE(m_loop->UnregisterItem('c'));
    EXPECT_NE(m_loop->GetItem('b'), nullptr);
    // The two releases were written by UnregisterItem, before the run. In the run b is still
    // called once more, and c is passed over because it is paused.
    EXPECT_EQ(RunLoop(), "-b-cab!");
    EXPECT_THAT(m_loop->GetKeys(), ElementsAre('a'));

    // The queued key also takes an item that only comes later, without releasing it.
    EXPECT_FALSE(m_loop->UnregisterItem('x'));
    Register('x');
    // The item x joins after the run and is removed by the queued key at once, so it is neither
    // run nor released.
    EXPECT_EQ(RunLoop(), "a!");
    EXPECT_EQ(RunLoop(), "a");
}

TEST_F(XSafeLoopTest, APendingItemIsStillFoundDuringItsReleaseAndMayUnregisterItself) {
    Register('d');
    At('d').onRelease = [&] {
        // The item is still found, so this inner call releases it a second time. The hook has
        // already been taken out, which ends the recursion and leaves "-d-d" in the trace.
        EXPECT_TRUE(m_loop->UnregisterItem('d'));
        Register('e');  // Takes the node that 'd' has just given back.
    };
    EXPECT_TRUE(m_loop->UnregisterItem('d'));
    EXPECT_EQ(m_loop->GetItem('d'), nullptr);
    EXPECT_EQ(RunLoop(), "-d-dabc!");
    EXPECT_EQ(RunLoop(), "abce");
}

TEST_F(XSafeLoopTest, ClearReleasesEveryJoinedItemWhateverTheyDoMeanwhile) {
    Register('d');
    At('a').onRelease = [&] {
        EXPECT_NE(m_loop->GetItem('a'), nullptr);
        m_loop->Destroy();
    };
    m_loop->Clear();
    // The pending d is neither released nor run, and calling Destroy in the middle does not
    // release a joined item twice.
    EXPECT_EQ(RunLoop(), "-a-b-c");
    EXPECT_EQ(m_loop->GetValues(), std::nullopt);

    Restart();
    // The loop is freed while its own Clear is running, and c must still be released. The trace is
    // read directly because there is no loop left to run.
    At('b').onRelease = [&] { m_loop.reset(); };
    m_loop->Clear();
    EXPECT_EQ(TakeTrace(), "-a-b-c");
}

TEST_F(XSafeLoopTest, AnItemThatEndsTheLoopEndsTheRun) {
    Loop target(m_holder);
    // The item b ends the loop from within its step and then reports that it has finished, so it
    // is released even though the loop is gone, and c is not run. With Clear the trace has
    // "-a-b-c" from the clearing, then the "b" of the step and a second "-b".
    const std::pair<Action, const char*> cases[] = {
        {[&] { m_loop->Clear(); }, "a-a-b-cb-b"},
        {[&] { m_loop->Destroy(); }, "ab-b"},
        {[&] { m_loop->MoveToNormalHolder(target); }, "ab-b"},
        {[&] { m_loop.reset(); }, "ab-b"},
    };
    for (const auto& [end, expected] : cases) {
        Restart();
        At('b').onRun = end;
        At('b').isFinished = true;
        EXPECT_EQ(RunLoop(), expected);
    }

    // The key of the item that finished does not take its successor with it.
    Restart();
    At('a').isFinished = true;
    // The successor is registered under the same key while the old item is being released. It
    // joins after the run, and b and c are gone.
    At('a').onRelease = [&] { m_loop->Destroy(), Register('a'); };
    EXPECT_EQ(RunLoop(), "a-a!");
    EXPECT_EQ(RunLoop(), "a");
}

TEST_F(XSafeLoopTest, TheLoopGoesOnAfterAnError) {
    At('b').onRun = [] { throw std::runtime_error("broken"); };
    // The exception skips TakeTrace, so the "a" of this run stays in the trace and is read further
    // down.
    EXPECT_THROW(RunLoop(), std::runtime_error);
    for (const char key : {'d', 'a', 'e'})
        Register(key);
    EXPECT_THROW(RunLoop(), std::invalid_argument);
    // The first "a" is left from the failed run and "abc" is from this one. Then d joined, and the
    // second a was refused as a duplicate and dropped, so the next run can still let e join.
    EXPECT_EQ(TakeTrace(), "aabc");
    EXPECT_EQ(RunLoop(), "abcd!");
    EXPECT_EQ(RunLoop(), "abcde");
}

TEST_F(XSafeLoopTest, MovingHandsOverPendingChangesToo) {
    Register('d');
    m_loop->UnregisterItem('b');
    const auto solo = std::exchange(m_loop, std::make_unique<Loop>(m_holder));
    Register('x');
    EXPECT_EQ(RunLoop(), "-b!");
    Register('y');

    solo->MoveToNormalHolder(*m_loop);
    EXPECT_FALSE(solo->DoLoopOnRun(100));
    // The joined items move over at once and b runs one last time. After the run the pending y and
    // d join, in that order, and the handed-over removal takes b out.
    EXPECT_EQ(RunLoop(), "xabc!");
    EXPECT_EQ(RunLoop(), "xacyd");
}

TEST(XSafeDictionary, ChangesWaitForTheEndOfALoop) {
    Testing::BareHolder holder;
    XSafeDictionary<int, std::string> dictionary(holder);
    dictionary.RegisterItem(1, "one");
    dictionary.RegisterItem(2, "two");
    dictionary.RegisterItem(3, "three");
    EXPECT_EQ(dictionary.GetItem(2), "two");
    EXPECT_TRUE(dictionary.UnregisterItem(2));
    EXPECT_FALSE(dictionary.UnregisterItem(2));
    EXPECT_EQ(dictionary.GetItem(2), "");
    EXPECT_EQ(dictionary.GetValues(), std::nullopt);

    std::string visited;
    const auto visit = [&](int key, const std::string& value) {
        visited += value;
        dictionary.UnregisterItem(3);
        dictionary.RegisterItem(key + 10, "new");
    };
    // Nothing has joined yet, so the first loop visits nobody and only lets 1 and 3 in. The second
    // visits both, although 3 is unregistered during the visit to 1, and then adds 11 and 13.
    EXPECT_TRUE(dictionary.DoLoop(visit));
    EXPECT_TRUE(dictionary.DoLoop(visit));
    EXPECT_EQ(visited, "onethree");
    EXPECT_THAT(dictionary.GetKeys(), ElementsAre(1, 11, 13));
}

}  // namespace
}  // namespace Zorlo
