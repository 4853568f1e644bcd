/*
 * Chooses the holder anew on each call: the default view holder if one exists, else the default
 * battle's logic holder.
 */
#include "battle/view/camera/CameraHolder.h"

#include "battle/flow/LInterface.h"
#include "battle/flow/holders/LHolder.h"
#include "battle/flow/holders/RootHolder.h"
#include "battle/flow/parts/IUIHolder.h"

namespace Zorlo {

GHolder& CameraHolder() {
    if (IUIHolder* view = LInterface::DefaultUIHolder())
        return *view;
    return LInterface::DefaultBattle().LogicHolder();
}

}  // namespace Zorlo
