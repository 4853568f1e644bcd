/*
 * Gives scripts four ways to build a Wait, each forwarding to the factory of the same name, and
 * lets them step a task by hand.
 */
#include "engine/tasks/Task.h"
#include "hotfix/bind/ClassBinder.h"
#include "hotfix/bindings/Bindings.h"

namespace Zorlo::Bindings {

namespace {

Wait NextFrame() { return Wait::NextFrame(); }
Wait EndOfFrame() { return Wait::EndOfFrame(); }
Wait Seconds(float seconds) { return Wait::Seconds(seconds); }
Wait RealSeconds(float seconds) { return Wait::RealSeconds(seconds); }

}  // namespace

void BindEngineTasks(lua_State* L) {
    using HotBind::ClassBinder;
    // No property is bound, so a script cannot read back which kind of wait it holds.
    ClassBinder<Wait>(L, "Wait")
        .Static<&NextFrame>("NextFrame")
        .Static<&EndOfFrame>("EndOfFrame")
        .Static<&Seconds>("Seconds")
        .Static<&RealSeconds>("RealSeconds");
    ClassBinder<ITask>(L, "ITask").Method<&ITask::MoveNext>("MoveNext");
}

}  // namespace Zorlo::Bindings
