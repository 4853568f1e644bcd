/*
 * Hands a volume's four settings to a field visitor, and keeps the volume in the active list of
 * its type from OnEnable until OnDisable.
 */
#include "engine/graphics/PostProcessVolume.h"

#include "engine/resources/FieldVisitor.h"
#include "engine/scene/ActiveList.h"

namespace Zorlo::Engine {

void PostProcessVolume::VisitFields(FieldVisitor& visit) {
    visit("isGlobal", isGlobal);
    visit("weight", weight);
    visit("priority", priority);
    visit("profile", profile);
}

void PostProcessVolume::OnEnable() { ActiveList<PostProcessVolume>::Join(*this); }

void PostProcessVolume::OnDisable() { ActiveList<PostProcessVolume>::Leave(*this); }

}  // namespace Zorlo::Engine
