#include "ui/WindowGuide.h"

#include "battle/flow/LInterface.h"
#include "battle/flow/parts/ITriggerMgr.h"
#include "battle/flow/parts/IUIHolder.h"
#include "config/proto/WorldEnums.pb.h"
#include "script/events/LEventMgr.h"
#include "script/values/LRVRun.h"

namespace Zorlo::WindowGuide {

namespace {

void RaiseEvent(IUIHolder& holder, LEventIdEnum eventId, int32_t winId) {
    holder.EventMgr().OnEvent_AndClearArgsAtOnce(eventId, nullptr, LRVRun{winId});
}

}  // namespace

void TellOpened(int32_t winId) {
    IUIHolder* const holder = LInterface::DefaultUIHolder();
    if (!holder)
        return;
    if (ITriggerMgr* const triggers = holder->TriggerMgr()) {
        const int32_t args[] = {winId};
        triggers->DoTrigger(Config::ECTrgType::OpenWindow, {}, args);
    }
    RaiseEvent(*holder, LEventIdEnum::EVENT_GUIDE_OPEN_WINDOW, winId);
}

void TellClosed(int32_t winId) {
    if (IUIHolder* const holder = LInterface::DefaultUIHolder())
        RaiseEvent(*holder, LEventIdEnum::EVENT_GUIDE_CLOSE_WINDOW, winId);
}

}  // namespace Zorlo::WindowGuide
