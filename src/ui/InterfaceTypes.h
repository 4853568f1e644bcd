/// Lets templates and scenes name the interface's own components.
#pragma once

namespace Zorlo::UI {

/// "TextExt", "UIImage", "ImageRaycastFilter" and the three input listeners. Call before loading interface
/// assets; calling again changes nothing.
void RegisterInterfaceTypes();

}  // namespace Zorlo::UI
