/// What the device facts say of the graphics device, read from the current OpenGL ES context.
#pragma once

namespace Zorlo::Engine::Sdl {

/// The name, vendor and version of the context's driver. OpenGL ES tells no numeric ids and no memory
/// size, so those stay as they are.
void ReadGraphicsFacts();

}  // namespace Zorlo::Engine::Sdl
