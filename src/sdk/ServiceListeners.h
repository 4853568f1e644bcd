/// Connects the client to the platform services that report to it: the voice listener on the boot object,
/// the analytics' provider of properties and the crash reports' provider of extras.
#pragma once

namespace Zorlo {

namespace Engine {
class SceneObject;
}

namespace ServiceListeners {

/// Once, as the boot object starts.
void Attach(Engine::SceneObject& boot);

}  // namespace ServiceListeners

}  // namespace Zorlo
