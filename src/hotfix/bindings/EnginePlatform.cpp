/*
 * Gives scripts the frame clock, the quit request and key polling as tables of static functions,
 * with the key codes as an enumeration beside them.
 */
#include "engine/Loop.h"
#include "engine/platform/Input.h"
#include "engine/platform/Time.h"
#include "hotfix/bind/ClassBinder.h"
#include "hotfix/bindings/Bindings.h"

namespace Zorlo::Bindings {

namespace {

// Empty types without objects: each one only gives the binder a distinct class to hang a table on.
struct TimeFacade {};
struct LoopFacade {};
struct InputFacade {};

/// The frame's keys, as a phone's game polls them: its back key is Escape.
bool GetKeyDown(Engine::KeyCode key) { return Engine::Input().GetKeyDown(key); }

}  // namespace

void BindEnginePlatform(lua_State* L) {
    HotBind::ClassBinder<TimeFacade>(L, "Time")
        .Static<&Engine::Time::DeltaSeconds>("DeltaSeconds")
        .Static<&Engine::Time::UnscaledDeltaSeconds>("UnscaledDeltaSeconds")
        .Static<&Engine::Time::FrameCount>("FrameCount");
    HotBind::ClassBinder<LoopFacade>(L, "Loop").Static<&Engine::Loop::RequestQuit>("RequestQuit");
    HotBind::BindEnum<Engine::KeyCode>(L, "KeyCode");
    // The key parameter is a KeyCode, whose names come from the enumeration bound just above.
    HotBind::ClassBinder<InputFacade>(L, "Input").Static<&GetKeyDown>("GetKeyDown");
}

}  // namespace Zorlo::Bindings
