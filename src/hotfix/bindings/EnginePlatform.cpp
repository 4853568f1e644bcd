#include "engine/Loop.h"
#include "engine/platform/Time.h"
#include "hotfix/bind/ClassBinder.h"
#include "hotfix/bindings/Bindings.h"

namespace Zorlo::Bindings {

namespace {

struct TimeFacade {};
struct LoopFacade {};

}  // namespace

void BindEnginePlatform(lua_State* L) {
    HotBind::ClassBinder<TimeFacade>(L, "Time")
        .Static<&Engine::Time::DeltaSeconds>("DeltaSeconds")
        .Static<&Engine::Time::UnscaledDeltaSeconds>("UnscaledDeltaSeconds")
        .Static<&Engine::Time::FrameCount>("FrameCount");
    HotBind::ClassBinder<LoopFacade>(L, "Loop").Static<&Engine::Loop::RequestQuit>("RequestQuit");
}

}  // namespace Zorlo::Bindings
