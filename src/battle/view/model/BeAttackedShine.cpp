/*
 * Flashes a model red or green by handing one of two templates, shared by all instances, to the
 * tinting of BaseShine; InitMaterial must run first, as it collects the renderers and requests the
 * templates.
 */
#include "battle/view/model/BeAttackedShine.h"

#include "battle/view/model/ShineTemplates.h"

namespace Zorlo {

namespace {

constexpr std::string_view kUntintedNodes = "effect,fx,particle";

Task ResetAfter(Handle<BeAttackedShine> shine, float seconds) {
    co_yield Wait::Seconds(seconds);
    // The component may be gone once the wait is over.
    if (shine)
        shine->Reset();
}

}  // namespace

Handle<Engine::Material> BeAttackedShine::selectMatR;
Handle<Engine::Material> BeAttackedShine::selectMatG;

void BeAttackedShine::InitMaterial() {
    Init(kUntintedNodes);
    ShineTemplates::Ensure(selectMatR, FightObj_Red_Path);
    ShineTemplates::Ensure(selectMatG, FightObj_Green_Path);
}

void BeAttackedShine::ModifyCoveredColor(bool bHurted) {
    ApplyTint((bHurted ? selectMatR : selectMatG).Get());
}

void BeAttackedShine::DelayReset(float time) {
    // Drops the earlier wait: with 0.5 seconds each, hits at 0 and 0.3 restore once, at 0.8.
    StopAllTasks();
    StartTask(ResetAfter(this, time));
}

}  // namespace Zorlo
