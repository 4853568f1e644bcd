/// Fixes the drawing order of the renderer beside it, as its template sets it: the priority order when it is
/// not 0, else the element's order.
#pragma once

#include "engine/scene/Component.h"
#include "ui/MapElementOrder.h"

namespace Zorlo {

class SortOrderCtrl final : public Engine::Component {
public:
    /// Does nothing without a renderer.
    void ApplyOrder();

    void VisitFields(Engine::FieldVisitor& visit) override;

    MapElementOrder SortOrder = MapElementOrder::Terrain;
    int32_t PriorityOrder = 0;

private:
    void OnStart() override { ApplyOrder(); }
};

}  // namespace Zorlo
