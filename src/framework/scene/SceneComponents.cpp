/*
 * Enters the scene behaviours into the engine's resource types, each under a fixed name, in one
 * call.
 */
#include "framework/scene/SceneComponents.h"

#include "engine/resources/ResourceTypes.h"
#include "framework/scene/AlphaGradient.h"
#include "framework/scene/AreaRenderer.h"
#include "framework/scene/LookAtCamera.h"
#include "framework/scene/PanlCamera.h"
#include "framework/scene/SequenceDirectorHelper.h"
#include "framework/scene/SequenceFlow.h"
#include "framework/scene/UvOffsetAnimation.h"

namespace Zorlo {

void RegisterSceneComponents() {
    Engine::ResourceTypes& types = Engine::ResourceTypes::Instance();
    // The string is what scenes and templates refer to, so renaming a class must leave its string
    // alone, or content that names it no longer finds the type.
    types.AddType<AlphaGradient>("AlphaGradient");
    types.AddType<AreaRenderer>("AreaRenderer");
    types.AddType<LookAtCamera>("LookAtCamera");
    types.AddType<PanlCamera>("PanlCamera");
    types.AddType<SequenceDirectorHelper>("SequenceDirectorHelper");
    types.AddType<SequenceFlow>("SequenceFlow");
    types.AddType<UvOffsetAnimation>("UvOffsetAnimation");
}

}  // namespace Zorlo
