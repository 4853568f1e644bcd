/*
 * Attaches a debug PathFindRange component to a fight view's model and takes it off again, and
 * both methods do nothing while IsShowRangeGizmos is off.
 */
#include "battle/view/debug/PathFindRange.h"
#include "battle/view/objects/UIFightObject.h"
#include "engine/scene/SceneObject.h"
#include "framework/core/facades/GameConst.h"
#include "framework/core/facades/XObject.h"

namespace Zorlo {

void UIFightObject::AddRangeGizmo() {
    if (!GameConst::Current().IsShowRangeGizmos || !m_sceneNode)
        return;
    // shared_from_this needs a shared_ptr that already owns this view, so this cannot run from a
    // constructor.
    if (const Handle<PathFindRange> range = XBehaviour::Add<PathFindRange>(m_sceneNode->Owner()))
        range->SetUiFightObj(std::static_pointer_cast<UIFightObject>(shared_from_this()));
}

void UIFightObject::RemoveRangeGizmo() {
    if (!GameConst::Current().IsShowRangeGizmos || !m_sceneObject)
        return;
    if (const Handle<PathFindRange> range = m_sceneObject->GetComponent<PathFindRange>())
        XObject::Destroy(range);
}

}  // namespace Zorlo
