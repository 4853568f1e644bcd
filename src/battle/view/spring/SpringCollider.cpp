/*
 * Exposes the collider's radius to the engine's field visitor as "radius".
 */
#include "battle/view/spring/SpringCollider.h"

#include "engine/resources/FieldVisitor.h"

namespace Zorlo {

void SpringCollider::VisitFields(Engine::FieldVisitor& visit) { visit("radius", radius); }

}  // namespace Zorlo
