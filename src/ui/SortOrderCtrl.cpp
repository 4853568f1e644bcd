/*
 * Copies one number into the renderer when the component starts or ApplyOrder is called, so a
 * later change to either field shows only after another ApplyOrder.
 */
#include "ui/SortOrderCtrl.h"

#include "engine/graphics/Renderers.h"
#include "engine/resources/FieldVisitor.h"
#include "engine/scene/SceneObject.h"

namespace Zorlo {

void SortOrderCtrl::ApplyOrder() {
    if (const Handle<Engine::Renderer> renderer = Owner().GetComponent<Engine::Renderer>())
        renderer->sortingOrder = PriorityOrder != 0 ? PriorityOrder : static_cast<int32_t>(SortOrder);
}

void SortOrderCtrl::VisitFields(Engine::FieldVisitor& visit) {
    visit("SortOrder", SortOrder);
    visit("PriorityOrder", PriorityOrder);
}

}  // namespace Zorlo
