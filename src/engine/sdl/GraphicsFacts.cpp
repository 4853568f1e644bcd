/*
 * Fills the shared device facts with the driver's own strings, so a context must be current when
 * it runs.
 */
#include "engine/sdl/GraphicsFacts.h"

#include <GLES3/gl3.h>

#include <string>

#include "engine/platform/Device.h"

namespace Zorlo::Engine::Sdl {

namespace {

std::string TextOf(GLenum name) {
    // glGetString returns null on failure, from which no string can be made.
    const GLubyte* text = glGetString(name);
    return text ? reinterpret_cast<const char*>(text) : "";
}

}  // namespace

void ReadGraphicsFacts() {
    DeviceFacts& device = Device();
    device.graphicsDeviceName = TextOf(GL_RENDERER);
    device.graphicsDeviceVendor = TextOf(GL_VENDOR);
    device.graphicsDeviceVersion = TextOf(GL_VERSION);
}

}  // namespace Zorlo::Engine::Sdl
