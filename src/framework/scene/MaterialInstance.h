/// A renderer's own copy of its first material, which it can change without changing what others share.
#pragma once

namespace Zorlo::Engine {
struct Material;
struct Renderer;
}  // namespace Zorlo::Engine

namespace Zorlo {

/// Copies the first shared material (a blank one when there is none) and puts the copy in its place. The
/// copy belongs to the caller, who destroys it.
Engine::Material& InstanceMaterial(Engine::Renderer& renderer);

}  // namespace Zorlo
