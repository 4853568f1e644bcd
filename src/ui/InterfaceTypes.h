/// Lets templates and scenes name the interface's own components.
#pragma once

namespace Zorlo::UI {

/// "TextExt", "UIImage", "ImageRaycastFilter", the three input listeners, "SortOrderCtrl", "EmptyRaycast",
/// the small widgets (RegisterWidgetTypes), the rich text's components and its emoji atlases ("SpriteAsset").
/// Call before loading interface assets; calling again changes nothing.
void RegisterInterfaceTypes();

}  // namespace Zorlo::UI
