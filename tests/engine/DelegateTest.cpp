/*
 * Checks when two delegates count as equal, and what a delegate withstands: being cleared in the
 * middle of its own call, and outliving the engine object it calls. Counter is a plain target,
 * Bell a component the engine can destroy.
 */
#include "engine/base/Delegate.h"
#include "engine/scene/SceneObject.h"
#include "support/Fixtures.h"

namespace Zorlo {
namespace {

struct Counter {
    void Add(int amount) { total += amount; }
    void AddToo(int amount) { total += amount; }
    int total = 0;
};

struct Bell : Engine::Component {
    explicit Bell(int& rings) : m_rings(rings) {}
    void Ring() { ++m_rings; }
    int& m_rings;
};

TEST(Delegate, IsEqualByTargetAndFunction) {
    const auto first = std::make_shared<Counter>();
    Counter second;
    EXPECT_EQ(Bind<&Counter::Add>(*first), Bind<&Counter::Add>(first));
    EXPECT_NE(Bind<&Counter::Add>(*first), Bind<&Counter::Add>(second));
    EXPECT_NE(Bind<&Counter::Add>(second), Bind<&Counter::AddToo>(second));

    const auto closure = [] {};
    const Action action = closure;
    // Closures compare by the wrapped instance: a copy equals its source, a second wrapping of the
    // same lambda does not.
    EXPECT_EQ(action, Action(action));
    EXPECT_NE(action, Action(closure));

    const DelegateIdentity identity = Bind<&Counter::Add>(second).Identity();
    EXPECT_THAT(identity.TargetText(), testing::EndsWith("::Counter"));
    EXPECT_THAT(identity.FunctionText(), testing::EndsWith("::Counter::Add"));
}

TEST(Delegate, OutlivesItsOwnRemovalDuringTheCall) {
    Action action;
    std::string seen;
    // The closure clears the action that holds it and then still reads its capture; 100 characters
    // do not fit a string's in-place buffer.
    action = [&action, &seen, text = std::string(100, 'x')] {
        action = nullptr;
        seen = text;
    };
    action();
    EXPECT_EQ(seen, std::string(100, 'x'));
    EXPECT_THROW(action(), NullError);
}

TEST(Delegate, GoesInertWithItsEngineObject) {
    int rings = 0;
    Bell& bell = Engine::SceneObject::Create().AddComponent<Bell>(rings);
    const Action ring = Bind<&Bell::Ring>(bell);
    ring();
    bell.DestroyNow();
    Engine::Object::FreeDestroyed();
    // The call on the freed bell does nothing, so the count stays 1.
    ring();
    EXPECT_EQ(rings, 1);
}

}  // namespace
}  // namespace Zorlo
