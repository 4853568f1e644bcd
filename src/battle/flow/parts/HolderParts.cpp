#include "battle/flow/parts/HolderParts.h"

#include "engine/base/ProcessWide.h"

namespace Zorlo {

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
