/*
 * Returns the field's view for a key as the interface type the logic uses.
 */
#include "battle/view/field/BattleClientMgr.h"

#include "battle/view/objects/UIBaseObject.h"

namespace Zorlo {

std::shared_ptr<IUIBaseObject> BattleClientMgr::GetObjectByKey(int32_t objectKey) {
    return BattleClientField::GetObjectByKey(objectKey);
}

}  // namespace Zorlo
