/// Lets model templates name the spring-bone components.
#pragma once

namespace Zorlo {

/// "SpringBone", "SpringCollider" and "SpringManager". Call before loading models; calling again changes
/// nothing.
void RegisterSpringTypes();

}  // namespace Zorlo
