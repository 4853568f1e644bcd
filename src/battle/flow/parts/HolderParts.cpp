/*
 * Installs the factories that the simulation brings itself, and begins or ends lists of widgets.
 * The presentation's factories stay empty here, so Make gives null for them until a program sets
 * them.
 */
#include "battle/flow/parts/HolderParts.h"

#include "battle/flow/holders/LHolder.h"
#include "engine/base/ProcessWide.h"
#include "pathfinding/flock/XFlockMgr.h"
#include "script/compiled/LCSMgr.h"
#include "script/runtime/LScriptMgr.h"

namespace Zorlo {

HolderParts::HolderParts() {
    scriptMgr = [](LHolder& holder) -> std::shared_ptr<ILScriptMgr> {
        // Asked when the factory runs, so each holder gets its own kind; anything but Compile gets
        // LScriptMgr.
        if (holder.scriptRunning() == LScriptRunningType::Compile)
            return std::make_shared<LCSMgr>(holder);
        return std::make_shared<LScriptMgr>(holder);
    };
    flockMgr = [](RootHolder& root) { return std::make_shared<XFlockMgr>(root); };
}

HolderParts& HolderParts::Current() { return ProcessWide<HolderParts>(); }

void BeginWidgets(std::initializer_list<IHolderWidget*> widgets) {
    for (IHolderWidget* widget : widgets) {
        if (widget)
            widget->DoBegin();
    }
}

void EndWidgets(std::initializer_list<IHolderWidget*> widgets) {
    for (IHolderWidget* widget : widgets) {
        if (widget)
            widget->DoEnd();
    }
}

}  // namespace Zorlo
