/*
 * Ties each spring component's type to the name that templates use for it, so a string changed
 * here must change in the templates too.
 */
#include "battle/view/spring/SpringTypes.h"

#include "battle/view/spring/SpringBone.h"
#include "battle/view/spring/SpringCollider.h"
#include "battle/view/spring/SpringManager.h"
#include "engine/resources/ResourceTypes.h"

namespace Zorlo {

void RegisterSpringTypes() {
    Engine::ResourceTypes& types = Engine::ResourceTypes::Instance();
    types.AddType<SpringBone>("SpringBone");
    types.AddType<SpringCollider>("SpringCollider");
    types.AddType<SpringManager>("SpringManager");
}

}  // namespace Zorlo
